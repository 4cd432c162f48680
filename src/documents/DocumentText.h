#pragma once

// What the bytes of an XML document say about a mistake the XML reader
// reports far from where it stands, or without what a person needs: a byte
// that is not UTF-8 in a document that declares no other encoding, the
// element an end tag does not match, a tag left unfinished.

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvex::documents {

struct TextPosition
{
    qint64 line = 0;
    qint64 column = 0;
    uchar byte = 0;
    bool declared = false; // the document declares UTF-8 rather than leaving it implied
};

// Where a document read as UTF-8 (declared so, or declaring nothing) holds
// its first byte that is not UTF-8.
std::optional<TextPosition> undeclaredByte(const QByteArray& data);

struct OpenElement
{
    QString name;
    qint64 line = 0;
};

// When an end tag of `data` does not match the element open there (a
// misspelt end tag, or one left out before it), that element.
std::optional<OpenElement> elementAtMismatch(const QByteArray& data);

// When an XML reader stopped at `line` and `column` (characters from 0, past
// the character it stopped at) on a '<' because the tag before it was left
// unfinished (a quote or its '>' missing), where that tag starts.
std::optional<TextPosition> unfinishedTag(const QByteArray& data, qint64 line, qint64 column);

// The line of the first start tag of an XML document (the root element's),
// or 1 when it has none.
qint64 lineOfFirstStartTag(const QByteArray& data);

} // namespace orvex::documents
