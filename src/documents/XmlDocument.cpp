// The XML document around the root element: the prolog, the root's name and
// what follows it.

#include "DocumentParts.h"

#include <VANTEL/Exceptions.h>
#include <VANTEL/IVTObject.h>
#include <VANTEL/Logger.h>
#include <orvex/XmlCharacters.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvex::documents {
namespace {

constexpr int kIndent = 4;

// A logger that wants to know where findings stand in the document sees the
// reader while it reads.
class ReaderShown
{
public:
    ReaderShown(const VANTEL::IVTObject& root, const QXmlStreamReader& reader)
        : m_logger(dynamic_cast<VANTEL::SourceLogger*>(root.GetLogger().get()))
    {
        if (m_logger)
            m_logger->setReader(&reader);
    }
    ~ReaderShown()
    {
        if (m_logger)
            m_logger->setReader(nullptr);
    }
    ReaderShown(const ReaderShown&) = delete;
    ReaderShown& operator=(const ReaderShown&) = delete;

private:
    VANTEL::SourceLogger* m_logger;
};

DocumentError xmlError(const QXmlStreamReader& reader)
{
    return {QStringLiteral("XML error: %1").arg(reader.errorString()), reader.lineNumber(), reader.columnNumber()};
}

} // namespace

DocumentError readXml(VANTEL::IVTObject& root, QXmlStreamReader& reader)
{
    const ReaderShown shown(root, reader);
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

bool writeXml(const VANTEL::IVTObject& root, QXmlStreamWriter& writer)
{
    // XML 1.0 has no form for most control characters or an unpaired
    // surrogate: a document holding one is reported by the field's path and
    // not written, rather than written so that no reader takes it back.
    if (const auto* element = dynamic_cast<const detail::ElementBase*>(&root)) {
        const QVector<UncarriableText> found = findUncarriableText(*element);
        for (const UncarriableText& text : found) {
            VANTEL::InvalidXmlException e(describe(text));
            root.TraceOrThrow(VANTEL::ERROR, e, root.GetValidate(), true);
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
