#pragma once

// A document's text in its own encoding: the byte-order mark and the
// encoding are kept, so that text decoded here and encoded again gives back
// the same bytes.

#include <QByteArray>
#include <QString>

class QTextCodec;

namespace orvex::editing {

class TextEncoding
{
public:
    // Recognises the encoding from a byte-order mark, else from the XML
    // declaration, else UTF-8. Fails (with `error`) on an unknown encoding or
    // on bytes that do not decode to text and back unchanged.
    static bool decode(const QByteArray& bytes, TextEncoding* encoding, QString* text, QString* error);

    QByteArray encode(const QString& text) const;
    // Whether the encoding carries `codePoint` as a character (else the text
    // needs a character reference).
    bool carries(uint codePoint) const;
    QString name() const;

private:
    QByteArray m_byteOrderMark;
    QTextCodec* m_codec = nullptr;
};

} // namespace orvex::editing
