// The compact, version-specific form: the set-flag bytes, then the present
// values without tags or lengths. Only a reader of the same schema can read it.

#include <orvex/detail/CarriedFields.h>
#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "ByteBuffer.h"

#include <QBuffer>
#include <QDataStream>

namespace orvex::detail {
namespace {

int flagBytes(const ClassInfo& info)
{
    return (info.fieldCount + 7) / 8;
}

bool readOk(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

// A QString serialization read without trusting its byte count: when the
// device knows that the bytes are there the text is read in place, otherwise
// in pieces, so a count beyond the data ends the read, not the memory.
QString readString(QDataStream& stream)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (!readOk(stream) || bytes == 0xFFFFFFFFu)
        return QString();
    if (bytes % 2 != 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return QString();
    }
    QString text;
    QIODevice* device = stream.device();
    if (device && !device->isSequential() && qint64(bytes) <= device->bytesAvailable()) {
        text.resize(int(bytes / 2));
        if (stream.readRawData(reinterpret_cast<char*>(text.data()), int(bytes)) != int(bytes)) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return QString();
        }
    } else {
        const QByteArray data = readAtMost(stream, bytes);
        if (quint32(data.size()) != bytes) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return QString();
        }
        text.resize(int(bytes / 2));
        memcpy(text.data(), data.constData(), bytes);
    }
    // UTF-16 code units in the stream's byte order.
    ushort* units = reinterpret_cast<ushort*>(text.data());
    if (stream.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<ushort>(units, text.size(), units);
    else
        qFromLittleEndian<ushort>(units, text.size(), units);
    return text;
}

qint32 readCount(QDataStream& stream)
{
    qint32 count = 0;
    stream >> count;
    if (readOk(stream) && count < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return 0;
    }
    return readOk(stream) ? count : 0;
}

} // namespace

// The compact form is built in memory, in the stream's byte order, and handed
// to the stream in pieces of about kPiece bytes: few calls into the stream, and
// a buffer that stays small whatever the size of the tree.
class CompactWriter
{
public:
    explicit CompactWriter(QDataStream& stream) : m_stream(stream), m_out(stream.byteOrder())
    {
        m_out.reserve(2 * kPiece);
    }

    void write(const ElementBase& element)
    {
        element.InitData();
        const ClassInfo& info = element.classInfo();
        const RecordBase& rec = *element.m_record;
        char flags[8];
        qToLittleEndian(rec.flags, flags);
        m_out.writeRaw(flags, flagBytes(info));
        if (info.choice)
            m_out.writeByte(rec.choice);
        for (quint64 written = carriedFields(info, rec); written != 0; written &= written - 1) {
            const FieldInfo& field = info.fields[qCountTrailingZeroBits(written)];
            writeValue(field, field.address(*element.m_record));
        }
        if (m_out.position() >= kPiece)
            flush();
    }

    void flush()
    {
        m_stream.writeRawData(m_out.data().constData(), m_out.position());
        m_out.clear();
    }

private:
    static constexpr int kPiece = 64 * 1024;

    void writeValue(const FieldInfo& field, const void* value)
    {
        switch (field.kind) {
        case FieldKind::Bool:
            m_out.writeByte(*static_cast<const bool*>(value) ? 1 : 0);
            break;
        case FieldKind::Int:
            m_out.writeInt64(*static_cast<const int*>(value));
            break;
        case FieldKind::UInt:
            m_out.writeInt64(*static_cast<const uint*>(value));
            break;
        case FieldKind::String:
            m_out.writeUtf16(*static_cast<const QString*>(value));
            break;
        case FieldKind::Enum:
            m_out.writeByte(*static_cast<const quint8*>(value));
            break;
        case FieldKind::StringList: {
            const auto& items = *static_cast<const QVector<QString>*>(value);
            m_out.writeInt32(items.size());
            for (const QString& item : items)
                m_out.writeUtf16(item);
            break;
        }
        case FieldKind::Element:
            write(*static_cast<const ElementBase*>(value));
            break;
        case FieldKind::ElementList: {
            const int count = field.listOps->size(value);
            m_out.writeInt32(count);
            for (int i = 0; i < count; ++i)
                write(field.listOps->constAt(value, i));
            break;
        }
        }
    }

    QDataStream& m_stream;
    ByteWriter m_out;
};

void ElementBase::GetVersionSpecificBinaryWithoutValidation(QDataStream& stream) const
{
    CompactWriter writer(stream);
    writer.write(*this);
    writer.flush();
}

namespace {

// The compact form read through a QDataStream, value by value.
class StreamSource
{
public:
    explicit StreamSource(QDataStream& stream) : m_stream(stream) {}

    bool ok() const { return readOk(m_stream); }
    bool raw(char* out, int count)
    {
        if (m_stream.readRawData(out, count) == count)
            return true;
        m_stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    template <class T> T number()
    {
        T value = 0;
        m_stream >> value;
        return value;
    }
    qint32 count() { return readCount(m_stream); }
    QString string() { return readString(m_stream); }
    // How many bytes are known to remain; a stream does not say.
    qint64 remaining() const { return 0; }

private:
    QDataStream& m_stream;
};

// The compact form read straight from bytes in memory: the same values, without
// a call into the stream per value. A short or corrupt read gives zeros and
// null strings from there on, as a failed stream does.
class BytesSource
{
public:
    BytesSource(const char* begin, qint64 size, QDataStream::ByteOrder order)
        : m_begin(begin), m_pos(begin), m_end(begin + size), m_bigEndian(order == QDataStream::BigEndian)
    {}

    bool ok() const { return m_status == QDataStream::Ok; }
    QDataStream::Status status() const { return m_status; }
    qint64 consumed() const { return m_pos - m_begin; }
    qint64 remaining() const { return m_end - m_pos; }

    bool raw(char* out, int count)
    {
        if (!take(count))
            return false;
        memcpy(out, m_pos - count, size_t(count));
        return true;
    }
    template <class T> T number()
    {
        if (!take(sizeof(T)))
            return 0;
        return m_bigEndian ? qFromBigEndian<T>(m_pos - sizeof(T)) : qFromLittleEndian<T>(m_pos - sizeof(T));
    }
    qint32 count()
    {
        const qint32 value = number<qint32>();
        if (ok() && value < 0) {
            m_status = QDataStream::ReadCorruptData;
            return 0;
        }
        return value;
    }
    QString string()
    {
        const quint32 bytes = number<quint32>();
        if (!ok() || bytes == 0xFFFFFFFFu)
            return QString();
        if (bytes % 2 != 0) {
            m_status = QDataStream::ReadCorruptData;
            return QString();
        }
        if (!take(bytes))
            return QString();
        QString text(int(bytes / 2), Qt::Uninitialized);
        ushort* units = reinterpret_cast<ushort*>(text.data());
        if (m_bigEndian)
            qFromBigEndian<ushort>(m_pos - bytes, text.size(), units);
        else
            qFromLittleEndian<ushort>(m_pos - bytes, text.size(), units);
        return text;
    }

private:
    bool take(qint64 count)
    {
        if (!ok())
            return false;
        if (count > m_end - m_pos) {
            m_pos = m_end;
            m_status = QDataStream::ReadPastEnd;
            return false;
        }
        m_pos += count;
        return true;
    }

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
    bool m_bigEndian;
    QDataStream::Status m_status = QDataStream::Ok;
};

} // namespace

// One reading of the compact form for both sources.
class CompactReader
{
public:
    template <class Source> static void read(ElementBase& element, Source& in)
    {
        const bool fresh = !element.IsInitialized();
        element.InitData();
        const ClassInfo& info = element.classInfo();
        char flags[8] = {};
        if (!in.raw(flags, flagBytes(info)))
            return;
        RecordBase& rec = *element.m_record;
        const quint64 mask = info.fieldCount == 64 ? ~quint64(0) : (quint64(1) << info.fieldCount) - 1;
        rec.flags = qFromLittleEndian<quint64>(flags) & mask;
        // A field whose flag arrives clear holds its unset value (a record made
        // just now holds nothing else).
        for (int i = 0; i < info.fieldCount && !fresh; ++i) {
            if (!flagOf(&rec, i))
                writeUnsetValue(info.fields[i], rec);
        }
        if (info.choice) {
            const qint8 selector = in.template number<qint8>();
            if (!in.ok())
                return;
            rec.choice = quint8(selector);
        }
        // A field carried only because it is written even while unset holds
        // its unset value; its value is read past.
        const quint64 present = carriedFields(info, rec);
        const quint64 stored = present & (rec.flags | ~info.writtenWhenUnset);
        for (quint64 left = present; left != 0 && in.ok(); left &= left - 1) {
            const int i = qCountTrailingZeroBits(left);
            readField(element, rec, i, (stored >> i) & 1, in);
        }
    }

private:
    // Room for the items that follow, in one allocation. Every item takes at
    // least its flag bytes, so the bytes that remain bound how many can
    // follow, whatever count the input claims; past a fixed number the list
    // grows as it fills.
    static void reserveItems(const FieldInfo& field, void* list, qint32 count, qint64 remaining)
    {
        constexpr qint64 kMostReserved = 1 << 16;
        const qint64 possible = remaining / flagBytes(field.childClass());
        const qint64 items = qMin(qMin<qint64>(count, possible), kMostReserved);
        const int size = field.listOps->size(list);
        if (items > 1 && size == 0)
            field.listOps->reserve(list, int(items));
    }

    template <class Source> static void readField(ElementBase& element, RecordBase& rec, int i, bool store, Source& in)
    {
        const FieldInfo& field = element.classInfo().fields[i];
        void* value = field.address(rec);
        switch (field.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(value) = in.template number<quint8>() != 0;
            break;
        case FieldKind::Int:
        case FieldKind::UInt: {
            const qint64 number = in.template number<qint64>();
            if (!store)
                break;
            if (field.kind == FieldKind::Int)
                *static_cast<int*>(value) = int(number);
            else
                *static_cast<uint*>(value) = uint(number);
            break;
        }
        case FieldKind::String: {
            QString text = in.string();
            if (store)
                *static_cast<QString*>(value) = std::move(text);
            break;
        }
        case FieldKind::Enum: {
            const qint8 number = in.template number<qint8>();
            if (store)
                *static_cast<qint8*>(value) = number;
            break;
        }
        case FieldKind::StringList: {
            const qint32 count = in.count();
            for (qint32 item = 0; item < count && in.ok(); ++item) {
                const QString text = in.string();
                if (in.ok())
                    element.appendString(i, text);
            }
            break;
        }
        case FieldKind::Element:
            read(*static_cast<ElementBase*>(value), in);
            break;
        case FieldKind::ElementList: {
            const qint32 count = in.count();
            reserveItems(field, value, count, in.remaining());
            for (qint32 item = 0; item < count && in.ok(); ++item) {
                ElementBase& member = element.beginListItem(i);
                read(member, in);
                if (in.ok())
                    element.endListItem(i);
                else
                    element.dropListItem(i);
            }
            break;
        }
        }
    }
};

void ElementBase::SetVersionSpecificBinaryWithoutValidation(QDataStream& stream)
{
    // A stream over a buffer in memory is read from its bytes directly; any
    // other stream value by value.
    auto* buffer = qobject_cast<QBuffer*>(stream.device());
    if (buffer && buffer->isReadable() && readOk(stream)) {
        const QByteArray& data = buffer->data();
        const qint64 start = buffer->pos();
        BytesSource in(data.constData() + start, data.size() - start, stream.byteOrder());
        CompactReader::read(*this, in);
        buffer->seek(start + in.consumed());
        if (!in.ok())
            stream.setStatus(in.status());
        return;
    }
    StreamSource in(stream);
    CompactReader::read(*this, in);
}

} // namespace orvex::detail
