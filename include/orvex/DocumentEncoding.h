#pragma once

// Which encoding a document's bytes are in, as an XML reader recognises it:
// a byte-order mark, else the XML declaration, else UTF-8.

#include <orvex/Export.h>

#include <QByteArray>

namespace orvex {

struct DocumentEncoding
{
    QByteArray byteOrderMark; // the mark the bytes start with; empty without one
    QByteArray name;          // "UTF-8", "UTF-16LE", "ISO-8859-1", as marked or declared
    bool declared = false;    // the name is the XML declaration's
};

ORVEX_EXPORT DocumentEncoding detectDocumentEncoding(const QByteArray& bytes);

} // namespace orvex
