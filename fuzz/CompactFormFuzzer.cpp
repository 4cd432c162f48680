// The compact form reader on arbitrary bytes.

#include "FuzzSupport.h"

#include <QDataStream>

namespace {

QByteArray written(const orvex::MachineConfiguration& root)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    root.GetVersionSpecificBinaryWithoutValidation(stream);
    return data;
}

// A read counts only when the stream had no error and every byte was consumed, so trailing bytes
// fail it.
bool readInto(orvex::MachineConfiguration& root, const QByteArray& data)
{
    QDataStream stream(data);
    root.SetVersionSpecificBinaryWithoutValidation(stream);
    return stream.status() == QDataStream::Ok && stream.atEnd();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fromRawData does not copy, which is enough because the fuzzer's bytes outlive this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    orvex::MachineConfiguration first;
    // Arbitrary bytes may fail to read; whatever tree is left must still write.
    readInto(first, bytes);

    const QByteArray once = written(first);
    orvex::MachineConfiguration second;
    fuzz::require(readInto(second, once), "a written compact form reads back whole");
    const QByteArray twice = written(second);
    // A second write of the read-back tree must match the first byte for byte.
    fuzz::require(once == twice, "writing what was read gives the same bytes");

    orvex::MachineConfiguration third;
    readInto(third, twice);
    fuzz::require(second == third, "a compact form read twice gives equal trees");
    return 0;
}
