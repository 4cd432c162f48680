// Which form a document is in, told by its first bytes, and whether the
// tagged record's header fits the bytes that follow it. A file in a binary
// form that is cut or damaged is still recognised by its beginning, so that
// its damage is named instead of its bytes being read as XML.

#include "DocumentParts.h"

#include <QDataStream>
#include <QIODevice>

namespace orvex {
namespace {

constexpr int kHeaderBytes = 8; // the version and the record length, each a qint32

// The tagged form starts with its version, a small big-endian number: three
// zero bytes and one below 0x20. No XML document starts so, in any encoding
// (UTF-16 and UTF-32 XML starts with '<' or a byte order mark). A file cut
// within those four bytes still shows their beginning.
bool startsLikeTagged(const QByteArray& head)
{
    const int shown = qMin(head.size(), 4);
    if (shown == 0)
        return false;
    for (int i = 0; i < qMin(shown, 3); ++i) {
        if (head.at(i) != '\0')
            return false;
    }
    return shown < 4 || (uchar(head.at(3)) >= 1 && uchar(head.at(3)) < 0x20);
}

} // namespace

namespace documents {

DocumentError taggedFraming(const QByteArray& head, qint64 size)
{
    if (size < 0)
        return {};
    if (size < kHeaderBytes)
        return {QStringLiteral("the file is cut: the tagged record ends at byte %1 of its %2-byte header")
                    .arg(size)
                    .arg(kHeaderBytes)};
    QDataStream header(head);
    qint32 version = 0;
    qint32 length = 0;
    header >> version >> length;
    if (length < 0)
        return {QStringLiteral("the tagged record's header gives the length %1, which no record has").arg(length)};
    const qint64 end = kHeaderBytes + qint64(length);
    if (size < end)
        return {QStringLiteral("the file is cut: the tagged record ends at byte %1 of %2").arg(size).arg(end)};
    if (size > end)
        return {QStringLiteral("the tagged record ends at byte %1, and %2 more byte(s) follow it")
                    .arg(end)
                    .arg(size - end)};
    return {};
}

} // namespace documents

DocumentForm detectDocumentForm(const QByteArray& head, qint64)
{
    if (documents::startsLikeCompact(head))
        return DocumentForm::Compact;
    if (startsLikeTagged(head))
        return DocumentForm::Binary;
    return DocumentForm::Xml;
}

DocumentForm detectDocumentForm(QIODevice& device)
{
    return detectDocumentForm(device.peek(kHeaderBytes), device.isSequential() ? -1 : device.size() - device.pos());
}

} // namespace orvex
