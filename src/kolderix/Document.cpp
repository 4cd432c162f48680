// Whole-document operations, built on the element's own readers and writers.
//
// XML documents: an XML 1.0 declaration, UTF-8, the root element, indented by
// four spaces. Binary representation: the version (qint32), the record length
// (qint32) and the tagged record, big-endian.

#include <VANTEL/IVTObject.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace VANTEL {
namespace {

// The number of spaces per nesting level in written documents.
constexpr int kIndent = 4;

void writeDocument(const IVTObject& object, QXmlStreamWriter& writer)
{
    // Auto-formatting puts each element on its own line, indented by kIndent spaces per level.
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(kIndent);
    writer.writeStartDocument();
    object.GetXml(writer);
    writer.writeEndDocument();
}

} // namespace

// Reads one document whose root element is this object; false (with a report)
// when the text is not XML, is not well formed, or has another root.
static bool readDocument(IVTObject& object, QXmlStreamReader& reader, const QString& source)
{
    // A logger that wants to know where findings stand in the document sees
    // the reader while it reads.
    struct ReaderShown
    {
        // Null when the object's logger is not a SourceLogger.
        SourceLogger* logger;
        // Clears the reader on every return path, including a throw, so the logger never keeps a
        // pointer to a reader that has gone out of scope.
        ~ReaderShown()
        {
            if (logger)
                logger->setReader(nullptr);
        }
    } shown{dynamic_cast<SourceLogger*>(object.GetLogger().get())};
    if (shown.logger)
        shown.logger->setReader(&reader);

    // Every failure goes through the object's TraceOrThrow with its validation setting, then
    // yields false.
    const auto fail = [&](const QString& text) {
        InvalidXmlException e(text);
        object.TraceOrThrow(ERROR, e, object.GetValidate(), true);
        return false;
    };
    // The position is where the reader stopped, written as source:line:column.
    const auto xmlError = [&] {
        return fail(QStringLiteral("%1:%2:%3: XML error: %4")
                        .arg(source)
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber())
                        .arg(reader.errorString()));
    };
    // The prolog. A document that declares entities is refused before any is
    // expanded: a few declarations can expand to gigabytes of text.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        // Checked at the DTD token, which comes before any content that could use the declared
        // entities.
        if (reader.tokenType() == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty())
            return fail(QStringLiteral("%1:%2: the document declares entities, which a configuration does not accept")
                            .arg(source)
                            .arg(reader.lineNumber()));
    }
    // Reaching the end without a start element means either a reader error or a document with no
    // root element.
    if (!reader.isStartElement())
        return reader.hasError() ? xmlError()
                                 : fail(QStringLiteral("%1: the document has no root element").arg(source));
    // reader.name() is the local name, so a namespace prefix is not compared.
    if (reader.name() != object.GetObjectName())
        return fail(QStringLiteral("%1: the root element is '%2', expected '%3'")
                        .arg(source, reader.name().toString(), object.GetObjectName()));
    object.ProcessXml(reader);
    // Reads on past the object's element, so that malformed text after the root still fails the
    // load.
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? xmlError() : true;
}

bool IVTObject::SetXmlString(const QString& xml)
{
    QXmlStreamReader reader(xml);
    return readDocument(*this, reader, QStringLiteral("<string>"));
}

QString IVTObject::GetXmlString() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writeDocument(*this, writer);
    return text;
}

bool IVTObject::LoadXml(QFile* file)
{
    // The file must already be open for reading; this overload neither opens nor closes it.
    if (!file || !file->isOpen() || !file->isReadable()) {
        InvalidXmlException e(QStringLiteral("%1: the file is not open for reading")
                                  .arg(file ? file->fileName() : QStringLiteral("<no file>")));
        TraceOrThrow(ERROR, e, GetValidate(), true);
        return false;
    }
    QXmlStreamReader reader(file);
    return readDocument(*this, reader, file->fileName());
}

bool IVTObject::LoadXml(const QString& fileName)
{
    QFile file(fileName);
    // A directory is refused before any attempt to open it.
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        InvalidXmlException e(QStringLiteral("%1: cannot open the file for reading").arg(fileName));
        TraceOrThrow(ERROR, e, GetValidate(), true);
        return false;
    }
    return LoadXml(&file);
}

bool IVTObject::SaveXml(const QString& fileName) const
{
    // Written beside the target and renamed over it: a failure never leaves a
    // half-written file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        Log(ERROR, QStringLiteral("%1: cannot open the file for writing: %2").arg(fileName, file.errorString()));
        return false;
    }
    QXmlStreamWriter writer(&file);
    writeDocument(*this, writer);
    // A writer error is checked before commit, so the target file is replaced only after a
    // complete write. An uncommitted QSaveFile discards its temporary file.
    if (writer.hasError() || !file.commit()) {
        Log(ERROR, QStringLiteral("%1: cannot write the file: %2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

QByteArray IVTObject::GetBinaryRepresentation() const
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    // On failure the partly written bytes are dropped, and an empty array stands for failure in
    // the compressed forms too.
    if (!GetBinary(stream, GetVersion(), true))
        data.clear();
    return data;
}

bool IVTObject::GetBinaryRepresentation(QDataStream& stream) const
{
    return GetBinary(stream, GetVersion(), true);
}

QByteArray IVTObject::GetCompressedBinaryRepresentation() const
{
    const QByteArray data = GetBinaryRepresentation();
    return data.isEmpty() ? QByteArray() : qCompress(data);
}

bool IVTObject::GetCompressedBinaryRepresentation(QDataStream& stream) const
{
    const QByteArray data = GetCompressedBinaryRepresentation();
    if (data.isEmpty())
        return false;
    // Streamed as a QByteArray, so a length prefix precedes the compressed bytes.
    stream << data;
    return stream.status() == QDataStream::Ok;
}

bool IVTObject::SetBinaryRepresentation(QDataStream& stream)
{
    qint32 version = 0;
    qint32 length = 0;
    // Both fields are read before the status is checked; a stream too short for them reports a
    // status other than Ok.
    stream >> version >> length;
    if (stream.status() != QDataStream::Ok) {
        BinaryParsingException e(GetObjectName() + QStringLiteral(": the binary representation is truncated"));
        TraceOrThrow(ERROR, e, GetValidate(), true);
        return false;
    }
    // Only versions from 1 up to this object's own version are accepted.
    if (version < 1 || version > GetVersion()) {
        BinaryParsingException e(GetObjectName() +
                                 QStringLiteral(": unsupported binary representation version %1").arg(version));
        TraceOrThrow(ERROR, e, GetValidate(), true);
        return false;
    }
    // The record length from the header is handed on to SetBinary.
    SetBinary(stream, length);
    return true;
}

bool IVTObject::SetBinaryRepresentation(QByteArray& data)
{
    QDataStream stream(&data, QIODevice::ReadOnly);
    return SetBinaryRepresentation(stream);
}

bool IVTObject::LoadBinary(const QString& fileName)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly)) {
        BinaryParsingException e(QStringLiteral("%1: cannot open the file for reading").arg(fileName));
        TraceOrThrow(ERROR, e, GetValidate(), true);
        return false;
    }
    QDataStream stream(&file);
    return SetBinaryRepresentation(stream);
}

bool IVTObject::MergeVTObject(const IVTObject& other)
{
    // Only objects of one class id merge; on a mismatch this object is left unchanged.
    if (other.m_ClassId != m_ClassId)
        return false;
    QByteArray data;
    {
        // The inner block ends the writing stream and buffer before the data is read back.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        // The data is read back below as a length followed by the record, with no version field.
        if (!other.GetBinary(out, other.GetVersion(), false))
            return false;
    }
    QDataStream in(data);
    qint32 length = 0;
    in >> length;
    // Reads the other object's record into this object with the length from the data.
    SetBinary(in, length);
    return true;
}

} // namespace VANTEL
