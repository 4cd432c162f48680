// The XML document around the root element: the prolog, the root's name and
// what follows it.

#include "DocumentParts.h"

#include "../runtime/Findings.h"

#include <VANTEL/Exceptions.h>
#include <VANTEL/IVTObject.h>
#include <VANTEL/Logger.h>
#include <orvex/XmlCharacters.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvex::documents {
namespace {

constexpr int kIndent = 4;

DocumentError xmlError(const QXmlStreamReader& reader)
{
    return {QStringLiteral("XML error: %1").arg(reader.errorString()), reader.lineNumber(), reader.columnNumber()};
}

// The prolog, the root element and what follows it.
DocumentError readDocumentXml(VANTEL::IVTObject& root, QXmlStreamReader& reader)
{
    // The prolog. A document that declares entities is refused before any is
    // expanded: a few declarations can expand to gigabytes of text.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        if (reader.tokenType() == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty())
            return {QStringLiteral("the document declares entities, which a configuration does not accept"),
                    reader.lineNumber()};
    }
    if (!reader.isStartElement())
        return reader.hasError() ? xmlError(reader) : DocumentError{QStringLiteral("the document has no root element")};
    if (reader.name() != root.GetObjectName())
        return {QStringLiteral("the root element is '%1', expected '%2'")
                    .arg(reader.name().toString(), root.GetObjectName())};
    root.ProcessXml(reader);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? xmlError(reader) : DocumentError();
}

} // namespace

DocumentError readXml(VANTEL::IVTObject& root, QXmlStreamReader& reader)
{
    DocumentError error = readDocumentXml(root, reader);
    if (error.failed()) {
        if (FindingSink* sink = detail::findingSinkOf(root)) {
            Finding finding;
            finding.rule = Rule::NotWellFormed;
            finding.className = root.GetObjectName();
            finding.line = error.line;
            finding.column = error.line > 0 ? error.column + 1 : 0;
            finding.message = error.message;
            sink->found(finding);
        }
    }
    return error;
}

bool writeXml(const VANTEL::IVTObject& root, QXmlStreamWriter& writer, DocumentError* error)
{
    // XML 1.0 has no form for most control characters or an unpaired
    // surrogate: a document holding one is reported by the field's path and
    // not written, rather than written so that no reader takes it back.
    if (const auto* element = dynamic_cast<const Element*>(&root)) {
        const QVector<UncarriableText> found = findUncarriableText(*element);
        if (error && !found.isEmpty())
            *error = {describe(found.first()), 0, -1, found.first().path};
        for (const UncarriableText& text : found) {
            VANTEL::InvalidXmlException e(describe(text));
            detail::reportError(root, e, root.GetValidate(), [&] {
                Finding finding;
                finding.rule = Rule::TextNotCarried;
                finding.className = root.GetObjectName();
                const int slash = text.path.lastIndexOf(QLatin1Char('/'));
                finding.path = text.path.left(qMax(slash, 0));
                finding.field = text.path.mid(slash + 1);
                finding.readsAs =
                    QStringLiteral("U+%1").arg(QString::number(text.codePoint, 16).toUpper(), 4, QLatin1Char('0'));
                return finding;
            });
        }
        if (!found.isEmpty())
            return false;
    }
    useDocumentLayout(writer);
    writer.writeStartDocument();
    root.GetXml(writer);
    writer.writeEndDocument();
    return true;
}

} // namespace orvex::documents

namespace orvex {

void useDocumentLayout(QXmlStreamWriter& writer)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(documents::kIndent);
}

} // namespace orvex
