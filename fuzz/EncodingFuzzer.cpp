// Recognising and decoding a document's encoding on arbitrary bytes: what
// decodes gives back the same bytes when encoded, and decoding those again
// gives the same text in the same encoding.

#include "../src/editing/TextEncoding.h"
#include "FuzzSupport.h"

#include <orvex/DocumentEncoding.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const orvex::DocumentEncoding detected = orvex::detectDocumentEncoding(bytes);
    fuzz::require(bytes.startsWith(detected.byteOrderMark), "the mark is the bytes' beginning");
    fuzz::require(!detected.name.isEmpty(), "every document has an encoding");

    orvex::editing::TextEncoding encoding;
    QString text;
    QString error;
    if (!orvex::editing::TextEncoding::decode(bytes, &encoding, &text, &error)) {
        fuzz::require(!error.isEmpty(), "a refusal says why");
        return 0;
    }
    fuzz::require(encoding.encode(text) == bytes, "decoded and encoded again gives the same bytes");
    orvex::editing::TextEncoding again;
    QString textAgain;
    fuzz::require(orvex::editing::TextEncoding::decode(encoding.encode(text), &again, &textAgain, &error),
                  "encoded text decodes");
    fuzz::require(textAgain == text && again.name() == encoding.name(), "decoding is the same the second time");
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            fuzz::require(encoding.carries(c.unicode()), "the encoding carries what it decoded");
    }
    return 0;
}
