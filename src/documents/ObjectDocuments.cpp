// The whole-document slots of the base layer's IVTObject, which the base
// layer declares and the document layer defines: the library's document
// functions, with what they could not read reported through the object
// (logged, or thrown when it validates).

#include <VANTEL/IVTObject.h>

#include "DocumentParts.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace VANTEL {
namespace {

// Reports a document that could not be read: logged, or thrown when the
// object validates.
template <typename Exception>
bool reportUnread(const IVTObject& object, const orvex::DocumentError& error, const QString& text)
{
    // An error that did not fail reports nothing and returns true, so callers can chain reading
    // steps with &&.
    if (!error.failed())
        return true;
    Exception e(text);
    object.TraceOrThrow(ERROR, e, object.GetValidate(), true);
    return false;
}

// Opens `file` for reading, or reports why it cannot be read.
template <typename Exception> bool openOrReport(const IVTObject& object, QFile& file)
{
    const orvex::DocumentError error = orvex::openDocumentFile(file);
    // The message names the file, so the log or exception tells which document could not be
    // opened.
    return reportUnread<Exception>(object, error, error.describe(file.fileName()));
}

bool readXml(IVTObject& object, QXmlStreamReader& reader, const QString& source)
{
    const orvex::DocumentError error = orvex::documents::readXml(object, reader);
    return reportUnread<InvalidXmlException>(object, error, error.describe(source));
}

} // namespace

bool IVTObject::SetXmlString(const QString& xml)
{
    QXmlStreamReader reader(xml);
    return readXml(*this, reader, QStringLiteral("<string>"));
}

QString IVTObject::GetXmlString() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    orvex::documents::writeXml(*this, writer);
    return text;
}

bool IVTObject::LoadXml(QFile* file)
{
    // A missing, closed or unreadable file is reported through the same path as unreadable XML
    // instead of being given to the reader; without a file, "<no file>" stands as its name.
    if (!file || !file->isOpen() || !file->isReadable()) {
        const orvex::DocumentError error{QStringLiteral("the file is not open for reading")};
        return reportUnread<InvalidXmlException>(*this, error,
                                                 error.describe(file ? file->fileName() : QStringLiteral("<no file>")));
    }
    QXmlStreamReader reader(file);
    return readXml(*this, reader, file->fileName());
}

bool IVTObject::LoadXml(const QString& fileName)
{
    QFile file(fileName);
    // Because of the &&, LoadXml(&file) runs only when opening succeeded, and the QFile closes
    // when it leaves scope.
    return openOrReport<InvalidXmlException>(*this, file) && LoadXml(&file);
}

bool IVTObject::SaveXml(const QString& fileName) const
{
    // The callback writes into the device that saveAtomically hands it; any writer error turns
    // into a failed DocumentError.
    const orvex::DocumentError error = orvex::documents::saveAtomically(fileName, [&](QIODevice& device) {
        QXmlStreamWriter writer(&device);
        const bool written = orvex::documents::writeXml(*this, writer) && !writer.hasError();
        return written
                   ? orvex::DocumentError()
                   : orvex::DocumentError{QStringLiteral("cannot write the file: the document could not be written")};
    });
    // Save failures are only logged, never thrown, unlike reading failures.
    if (error.failed())
        Log(ERROR, error.describe(fileName));
    return !error.failed();
}

QByteArray IVTObject::GetBinaryRepresentation() const
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    // On failure the data is cleared, so an empty array means failure; both compressed variants
    // rely on this.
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
    // An empty result stays empty instead of being compressed, so the failure stays visible to the
    // caller.
    return data.isEmpty() ? QByteArray() : qCompress(data);
}

bool IVTObject::GetCompressedBinaryRepresentation(QDataStream& stream) const
{
    const QByteArray data = GetCompressedBinaryRepresentation();
    if (data.isEmpty())
        return false;
    // QDataStream writes a QByteArray with its length in front, so a reader can take it back as
    // one value.
    stream << data;
    return stream.status() == QDataStream::Ok;
}

bool IVTObject::SetBinaryRepresentation(QDataStream& stream)
{
    const orvex::DocumentError error = orvex::documents::readBinary(*this, stream);
    // Binary errors are described by their message alone, without a file name.
    return reportUnread<BinaryParsingException>(*this, error, error.message);
}

bool IVTObject::SetBinaryRepresentation(QByteArray& data)
{
    QDataStream stream(&data, QIODevice::ReadOnly);
    return SetBinaryRepresentation(stream);
}

bool IVTObject::LoadBinary(const QString& fileName)
{
    QFile file(fileName);
    if (!openOrReport<BinaryParsingException>(*this, file))
        return false;
    QDataStream stream(&file);
    return SetBinaryRepresentation(stream);
}

bool IVTObject::MergeVTObject(const IVTObject& other)
{
    // Merging is refused unless both objects have the same class id.
    if (other.m_ClassId != m_ClassId)
        return false;
    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        if (!other.GetBinary(out, other.GetVersion(), false))
            return false;
    }
    QDataStream in(data);
    // The leading qint32 of the serialised form is read off and given to SetBinary as the length.
    // The result of SetBinary is not checked, so the merge reports true once serialising
    // succeeded.
    qint32 length = 0;
    in >> length;
    SetBinary(in, length);
    return true;
}

} // namespace VANTEL
