#include "DocumentText.h"

#include <orvex/DocumentEncoding.h>

#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>

#include <utility>

namespace orvex::documents {
namespace {

// The length of the UTF-8 sequence at `at`, or 0 when it is not one.
int utf8SequenceAt(const QByteArray& data, int at)
{
    const uchar lead = uchar(data[at]);
    int length = 0;
    uint lowest = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > data.size())
        return 0;
    uint code = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(data[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

// Where the line holding byte `at` of `text` starts, and its number from 1.
// Line ends count as XML counts them: CR LF, a CR alone or an LF alone.
std::pair<int, qint64> lineAt(const QByteArray& text, int at)
{
    int start = 0;
    qint64 line = 1;
    for (int i = 0; i < at; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            start = i + 1;
        }
    }
    return {start, line};
}

// The offset of the first byte of `data` that does not belong to a UTF-8
// sequence, or -1.
int firstNonUtf8Byte(const QByteArray& data)
{
    const char* bytes = data.constData();
    for (int at = 0; at < data.size();) {
        // A configuration is mostly ASCII: those bytes are passed over at once.
        if (uchar(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const int length = utf8SequenceAt(data, at);
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

} // namespace

int offsetOf(const QByteArray& text, qint64 line, qint64 column);

std::optional<TextPosition> undeclaredByte(const QByteArray& data)
{
    const orvex::DocumentEncoding detected = orvex::detectDocumentEncoding(data);
    const QByteArray encoding = detected.name.toLower();
    if (encoding != "utf-8" && encoding != "utf8")
        return std::nullopt; // another encoding, which the reader decodes itself
    const QByteArray text = data.mid(detected.byteOrderMark.size());
    const int bad = firstNonUtf8Byte(text);
    if (bad < 0)
        return std::nullopt;
    const auto [lineStart, line] = lineAt(text, bad);
    TextPosition position;
    position.line = line;
    position.column = QString::fromUtf8(text.mid(lineStart, bad - lineStart)).size() + 1;
    position.byte = uchar(text[bad]);
    position.declared = detected.declared;
    return position;
}

std::optional<OpenElement> elementAtMismatch(const QByteArray& data)
{
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
        return std::nullopt;
    QXmlStreamReader reader(data);
    QVector<OpenElement> open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            open.append({reader.name().toString(), reader.lineNumber()});
        else if (token == QXmlStreamReader::EndElement && !open.isEmpty())
            open.removeLast();
    }
    if (open.isEmpty() || reader.error() != QXmlStreamReader::NotWellFormedError)
        return std::nullopt;
    // The reader stops just past the end tag it could not match: the tag
    // that ends there names another element than the one open.
    const int stop = offsetOf(data, reader.lineNumber(), reader.columnNumber());
    const int tag = stop > 0 ? data.lastIndexOf("</", stop - 1) : -1;
    if (tag < 0 || data.indexOf('>', tag) != stop - 1)
        return std::nullopt;
    const QString name = QString::fromUtf8(data.mid(tag + 2, stop - 1 - (tag + 2))).trimmed();
    if (name == open.last().name)
        return std::nullopt;
    return open.last();
}

// The offset of the character at `line` (from 1) and `column` (characters
// from 0) of UTF-8 `text`, or -1 past its end.
int offsetOf(const QByteArray& text, qint64 line, qint64 column)
{
    int at = 0;
    for (qint64 l = 1; l < line; ++l) {
        const int end = text.indexOf('\n', at);
        const int cr = text.indexOf('\r', at);
        if (end < 0 && cr < 0)
            return -1;
        // CR LF, a CR alone or an LF alone ends the line.
        at = cr >= 0 && (end < 0 || cr < end) ? cr + 1 + (cr + 1 == end) : end + 1;
    }
    for (qint64 c = 0; c < column && at < text.size(); ++c)
        at += qMax(1, utf8SequenceAt(text, at));
    return at <= text.size() ? at : -1;
}

std::optional<TextPosition> unfinishedTag(const QByteArray& data, qint64 line, qint64 column)
{
    if (orvex::detectDocumentEncoding(data).name.startsWith("UTF-16"))
        return std::nullopt;
    const int stop = offsetOf(data, line, column) - 1; // the character the reader stopped at
    if (stop < 1 || data[stop] != '<')
        return std::nullopt;
    const int start = data.lastIndexOf('<', stop - 1);
    if (start < 0)
        return std::nullopt;
    char quote = 0;
    for (int i = start + 1; i < stop; ++i) {
        const char c = data[i];
        if (quote == 0 && c == '>')
            return std::nullopt; // finished: the reader stopped for another reason
        if (c == '"' || c == '\'')
            quote = quote == 0 ? c : quote == c ? 0 : quote;
    }
    const auto [lineStart, startLine] = lineAt(data, start);
    if (startLine == line)
        return std::nullopt;
    TextPosition position;
    position.line = startLine;
    position.column = QString::fromUtf8(data.mid(lineStart, start - lineStart)).size() + 1;
    return position;
}

qint64 lineOfFirstStartTag(const QByteArray& data)
{
    for (int at = data.indexOf('<'); at >= 0 && at + 1 < data.size(); at = data.indexOf('<', at + 1)) {
        const char next = data[at + 1];
        if (next != '?' && next != '!')
            return lineAt(data, at).second;
    }
    return 1;
}

} // namespace orvex::documents
