#include "TextEncoding.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <memory>

namespace orvex::editing {
namespace {

struct ByteOrderMark
{
    const char* bytes;
    int size;
    const char* codec;
};

const ByteOrderMark kByteOrderMarks[] = {
    {"\xEF\xBB\xBF", 3, "UTF-8"},
    {"\xFF\xFE", 2, "UTF-16LE"},
    {"\xFE\xFF", 2, "UTF-16BE"},
};

// The encoding a document without a byte-order mark declares; its
// declaration is ASCII in every encoding a configuration uses.
QByteArray declaredEncoding(const QByteArray& bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml[^>]*\\sencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    const auto match = declaration.match(QString::fromLatin1(bytes.left(256)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray("UTF-8");
}

} // namespace

bool TextEncoding::decode(const QByteArray& bytes, TextEncoding* encoding, QString* text, QString* error)
{
    QByteArray body = bytes;
    QByteArray codecName;
    for (const ByteOrderMark& mark : kByteOrderMarks) {
        if (bytes.startsWith(QByteArray(mark.bytes, mark.size))) {
            encoding->m_byteOrderMark = bytes.left(mark.size);
            body = bytes.mid(mark.size);
            codecName = mark.codec;
            break;
        }
    }
    if (codecName.isEmpty())
        codecName = declaredEncoding(bytes);
    encoding->m_codec = QTextCodec::codecForName(codecName);
    if (!encoding->m_codec) {
        *error = QStringLiteral("the document's encoding '%1' is not known").arg(QString::fromLatin1(codecName));
        return false;
    }
    std::unique_ptr<QTextDecoder> decoder(encoding->m_codec->makeDecoder(QTextCodec::IgnoreHeader));
    *text = decoder->toUnicode(body);
    if (decoder->hasFailure() || encoding->encode(*text) != bytes) {
        *error = QStringLiteral("the document's bytes are not valid %1").arg(encoding->name());
        return false;
    }
    return true;
}

QByteArray TextEncoding::encode(const QString& text) const
{
    std::unique_ptr<QTextEncoder> encoder(m_codec->makeEncoder(QTextCodec::IgnoreHeader));
    return m_byteOrderMark + encoder->fromUnicode(text);
}

bool TextEncoding::carries(uint codePoint) const
{
    if (QChar::requiresSurrogates(codePoint)) {
        const QChar pair[] = {QChar(QChar::highSurrogate(codePoint)), QChar(QChar::lowSurrogate(codePoint))};
        return m_codec->canEncode(QString(pair, 2));
    }
    return m_codec->canEncode(QChar(codePoint));
}

QString TextEncoding::name() const
{
    return QString::fromLatin1(m_codec->name());
}

} // namespace orvex::editing
