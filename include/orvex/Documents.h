#pragma once

// Whole configuration documents in each of their three forms:
// - Xml: an XML 1.0 document, UTF-8, the root element, four spaces of indentation;
// - Binary: the tagged record with its version and length in front;
// - Compact: the compact record behind the magic "OXC1" and a fingerprint of
//   the schema, since the compact record carries no schema version of its own.
//
// None of these functions throws, whatever the root's validation flag: each
// returns what made a document unusable, and where. What the elements report
// while they are read or written goes through the root's logger as always; a
// report that ends the read or the write (with the root's validation on, a
// record that does not add up, a text XML cannot carry) is returned as well.

#include <orvex/Export.h>

#include <QByteArray>
#include <QString>

class QFile;
class QIODevice;
class QXmlStreamWriter;

namespace orvex {

class Element;

enum class DocumentForm { Xml, Binary, Compact };

// Why a document could not be read or written, and where.
struct ORVEX_EXPORT DocumentError
{
    QString message;    // empty when nothing went wrong
    qint64 line = 0;    // from 1; 0 when the failure has no line
    qint64 column = -1; // from 0, as the XML reader counts; -1 when it has none
    QString path{};     // the field that is the reason (a text XML cannot carry); empty when none is

    bool failed() const { return !message.isEmpty(); }
    // "SOURCE:LINE:COLUMN: message", with only the parts that are known.
    QString describe(const QString& source) const;
};

// The form of a document from its first bytes and its whole size (-1 when
// unknown). Anything that is neither binary form is taken for XML.
ORVEX_EXPORT DocumentForm detectDocumentForm(const QByteArray& head, qint64 size);
// The same from an open device, without consuming anything.
ORVEX_EXPORT DocumentForm detectDocumentForm(QIODevice& device);

ORVEX_EXPORT DocumentError readDocument(Element& root, QIODevice& device, DocumentForm form);
ORVEX_EXPORT DocumentError readDocument(Element& root, const QByteArray& data, DocumentForm form);
// Opens `file` (named already) for reading; the error says why it cannot be
// read (a directory cannot).
ORVEX_EXPORT DocumentError openDocumentFile(QFile& file);
// Opens the file, detects its form (stored in `form` when given) and reads it.
ORVEX_EXPORT DocumentError readDocumentFile(Element& root, const QString& path, DocumentForm* form = nullptr);

// False when the tree cannot be written (with validation on, a finding of
// its check; in XML, a text XML cannot carry) or the device fails; empty
// bytes on failure. `error`, when given, receives why.
ORVEX_EXPORT bool writeDocument(const Element& root, QIODevice& device, DocumentForm form,
                                DocumentError* error = nullptr);
ORVEX_EXPORT QByteArray writeDocument(const Element& root, DocumentForm form, DocumentError* error = nullptr);
// Writes beside the target and renames over it: a failure leaves the target
// as it was and no file behind.
ORVEX_EXPORT DocumentError saveDocumentFile(const Element& root, const QString& path, DocumentForm form);

// Gives a writer the layout of whole documents, for writing parts of one.
ORVEX_EXPORT void useDocumentLayout(QXmlStreamWriter& writer);

} // namespace orvex
