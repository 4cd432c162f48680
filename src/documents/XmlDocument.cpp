// The XML document around the root element: the prolog, the root's name and
// what follows it.

#include "DocumentParts.h"

#include <VANTEL/IVTObject.h>
#include <VANTEL/Logger.h>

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

void writeXml(const VANTEL::IVTObject& root, QXmlStreamWriter& writer)
{
    useDocumentLayout(writer);
    writer.writeStartDocument();
    root.GetXml(writer);
    writer.writeEndDocument();
}

} // namespace orvex::documents

namespace orvex {

void useDocumentLayout(QXmlStreamWriter& writer)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(documents::kIndent);
}

} // namespace orvex
