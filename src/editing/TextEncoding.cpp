/*
 * Decodes a document's bytes with the codec that its detected encoding names, keeping the
 * byte-order mark apart, and encodes edited text back with that mark in front. decode must succeed
 * first, since encode, carries and name all use the codec it sets.
 */
#include "TextEncoding.h"

#include <orvex/DocumentEncoding.h>

#include <QTextCodec>

#include <memory>

namespace orvex::editing {

bool TextEncoding::decode(const QByteArray& bytes, TextEncoding* encoding, QString* text, QString* error)
{
    const DocumentEncoding detected = detectDocumentEncoding(bytes);
    encoding->m_byteOrderMark = detected.byteOrderMark;
    const QByteArray body = bytes.mid(detected.byteOrderMark.size());
    const QByteArray& codecName = detected.name;
    encoding->m_codec = QTextCodec::codecForName(codecName);
    if (!encoding->m_codec) {
        *error = QStringLiteral("the document's encoding '%1' is not known").arg(QString::fromLatin1(codecName));
        return false;
    }
    // IgnoreHeader makes the codec neither strip nor write a byte-order mark itself; the kept mark
    // is handled here.
    std::unique_ptr<QTextDecoder> decoder(encoding->m_codec->makeDecoder(QTextCodec::IgnoreHeader));
    *text = decoder->toUnicode(body);
    // The round trip must reproduce the input bytes exactly, mark included, so that encoding an
    // edited text changes only the edited characters.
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
    // A code point above U+FFFF is tested as its surrogate pair, because canEncode takes UTF-16
    // text.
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
