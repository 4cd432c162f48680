// The compact file: the compact record carries no schema version of its own,
// so the file puts a magic and a fingerprint of the schema in front, and a
// file of another schema is refused instead of misread.

#include "DocumentParts.h"

#include <orvex/Descriptors.h>
#include <orvex/Element.h>
#include <runtime/Descriptors.h>

#include <QCryptographicHash>
#include <QDataStream>

namespace orvex::documents {
namespace {

// The first four header bytes; readCompact takes them raw, and writeCompact writes exactly these
// four bytes in front of the fingerprint.
const QByteArray kCompactMagic("OXC1");

// Changes whenever a class, a field's name, kind, tag or use changes.
quint32 computeSchemaFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const ClassInfo* info : allClasses()) {
        hash.addData(info->name.toUtf8());
        for (int i = 0; i < info->fieldCount; ++i) {
            const FieldInfo& field = info->fields[i];
            hash.addData(field.xmlName.toUtf8());
            // Kind, tag and required flag are added as decimal digits, so changing any of them for
            // a field changes the digest.
            hash.addData(QByteArray::number(int(field.kind)) + QByteArray::number(field.tag) +
                         QByteArray::number(field.required));
        }
    }
    const QByteArray digest = hash.result();
    // The fingerprint is the digest's first four bytes, read big-endian: digest bytes 12 34 56 78
    // give 0x12345678.
    return quint32(uchar(digest[0])) << 24 | quint32(uchar(digest[1])) << 16 | quint32(uchar(digest[2])) << 8 |
           quint32(uchar(digest[3]));
}

quint32 schemaFingerprint()
{
    // Computed once per process on first use; the schema's classes do not change while it runs.
    static const quint32 fingerprint = computeSchemaFingerprint();
    return fingerprint;
}

} // namespace

bool startsLikeCompact(const QByteArray& head)
{
    // A head that is a prefix of the magic counts, so "OXC" from a cut file still starts like
    // compact and gets the cut-file message instead of "not a compact document"; an empty head
    // never does.
    return !head.isEmpty() && kCompactMagic.startsWith(head.left(kCompactMagic.size()));
}

DocumentError readCompact(Element& root, QDataStream& stream, qint64 size)
{
    constexpr int kHeaderBytes = 8; // the magic and the fingerprint
    // peek leaves the device's position alone, so the checks below consume nothing until the
    // header is known to be complete.
    const QByteArray head = stream.device()->peek(kHeaderBytes);
    if (!startsLikeCompact(head))
        return {QStringLiteral("not a compact document")};
    if (head.size() < kHeaderBytes)
        return {QStringLiteral("the file is cut: the compact form ends at byte %1 of its %2-byte header")
                    .arg(head.size())
                    .arg(kHeaderBytes)};
    char magic[4] = {};
    quint32 fingerprint = 0;
    stream.readRawData(magic, sizeof magic);
    stream >> fingerprint;
    if (fingerprint != schemaFingerprint())
        return {QStringLiteral("the compact form's fingerprint is not this schema's: it was written for another "
                               "version of the schema")};
    // The header's first byte, so that every byte number reported below counts the eight header
    // bytes too.
    const qint64 start = stream.device()->pos() - kHeaderBytes;
    root.SetVersionSpecificBinaryWithoutValidation(stream);
    const qint64 end = stream.device()->pos() - start;
    if (stream.status() == QDataStream::ReadPastEnd)
        return {QStringLiteral("the file is cut: it ends at byte %1, inside the compact record").arg(end)};
    if (stream.status() != QDataStream::Ok)
        return {QStringLiteral("the compact record is damaged: it does not read past byte %1").arg(end)};
    // Bytes left after the record are refused; with a size of -1 their count is not known and goes
    // unsaid.
    if (!stream.atEnd())
        return {size < 0 ? QStringLiteral("the compact record ends at byte %1, and more bytes follow it").arg(end)
                         : QStringLiteral("the compact record ends at byte %1, and %2 more byte(s) follow it")
                               .arg(end)
                               .arg(size - end)};
    return {};
}

void writeCompact(const Element& root, QDataStream& stream)
{
    // The same order readCompact expects: magic, fingerprint in the stream's byte order, then the
    // record.
    stream.writeRawData(kCompactMagic.constData(), kCompactMagic.size());
    stream << schemaFingerprint();
    root.GetVersionSpecificBinaryWithoutValidation(stream);
}

} // namespace orvex::documents
