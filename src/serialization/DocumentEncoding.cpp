/*
 * Works out a document's encoding from its first bytes. A byte order mark, tried in table order,
 * gives the encoding and is kept as read. Without one, the encoding name of an XML declaration
 * within the first 256 bytes is used. Failing both, the result is UTF-8 with declared left false.
 */
#include <orvex/DocumentEncoding.h>

#include <QRegularExpression>
#include <QString>

namespace orvex {
namespace {

struct ByteOrderMark
{
    const char* bytes;
    int size;
    const char* name;
};

const ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", 3, "UTF-8"},
    {"\xFF\xFE", 2, "UTF-16LE"},
    {"\xFE\xFF", 2, "UTF-16BE"},
};

} // namespace

DocumentEncoding detectDocumentEncoding(const QByteArray& bytes)
{
    DocumentEncoding encoding;
    for (const ByteOrderMark& mark : kByteOrderMarks) {
        if (bytes.startsWith(QByteArray::fromRawData(mark.bytes, mark.size))) {
            encoding.byteOrderMark = bytes.left(mark.size);
            encoding.name = mark.name;
            return encoding;
        }
    }
    // The declaration is ASCII in every encoding a configuration uses.
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml[^>]*\\sencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    // Latin-1 turns each byte into one character, so an ASCII declaration reads unchanged whatever
    // bytes follow it.
    const auto match = declaration.match(QString::fromLatin1(bytes.left(256)));
    encoding.declared = match.hasMatch();
    encoding.name = encoding.declared ? match.captured(1).toLatin1() : QByteArray("UTF-8");
    return encoding;
}

} // namespace orvex
