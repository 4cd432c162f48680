// The compact file: the compact record carries no schema version of its own,
// so the file puts a magic and a fingerprint of the schema in front, and a
// file of another schema is refused instead of misread.

#include "DocumentParts.h"

#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>
#include <orvex/detail/Registry.h>

#include <QCryptographicHash>
#include <QDataStream>

namespace orvex::documents {
namespace {

const QByteArray kCompactMagic("OXC1");

// Changes whenever a class, a field's name, kind, tag or use changes.
quint32 computeSchemaFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const detail::ClassInfo* info : detail::allClasses()) {
        hash.addData(info->name.toUtf8());
        for (int i = 0; i < info->fieldCount; ++i) {
            const detail::FieldInfo& field = info->fields[i];
            hash.addData(field.xmlName.toUtf8());
            hash.addData(QByteArray::number(int(field.kind)) + QByteArray::number(field.tag) +
                         QByteArray::number(field.required));
        }
    }
    const QByteArray digest = hash.result();
    return quint32(uchar(digest[0])) << 24 | quint32(uchar(digest[1])) << 16 | quint32(uchar(digest[2])) << 8 |
           quint32(uchar(digest[3]));
}

quint32 schemaFingerprint()
{
    static const quint32 fingerprint = computeSchemaFingerprint();
    return fingerprint;
}

} // namespace

bool startsLikeCompact(const QByteArray& head)
{
    return head.startsWith(kCompactMagic);
}

DocumentError readCompact(detail::ElementBase& root, QDataStream& stream)
{
    char magic[4] = {};
    quint32 fingerprint = 0;
    if (stream.readRawData(magic, sizeof magic) != int(sizeof magic) ||
        QByteArray(magic, sizeof magic) != kCompactMagic)
        return {QStringLiteral("not a compact document")};
    stream >> fingerprint;
    if (stream.status() != QDataStream::Ok)
        return {QStringLiteral("the compact document is truncated or corrupt")};
    if (fingerprint != schemaFingerprint())
        return {QStringLiteral("a compact document of another schema version")};
    root.SetVersionSpecificBinaryWithoutValidation(stream);
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return {QStringLiteral("the compact document is truncated or corrupt")};
    return {};
}

void writeCompact(const detail::ElementBase& root, QDataStream& stream)
{
    stream.writeRawData(kCompactMagic.constData(), kCompactMagic.size());
    stream << schemaFingerprint();
    root.GetVersionSpecificBinaryWithoutValidation(stream);
}

} // namespace orvex::documents
