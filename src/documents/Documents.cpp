// Whole documents: which form a document is in, and reading and writing it in
// that form from and to bytes, devices and files.

#include "DocumentParts.h"

#include <VANTEL/Exceptions.h>
#include <VANTEL/IVTObject.h>
#include <orvex/FileReplacement.h>
#include <orvex/MachineConfiguration.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvex {

QString DocumentError::describe(const QString& source) const
{
    QString text = source;
    if (line > 0)
        text += QStringLiteral(":%1").arg(line);
    if (line > 0 && column >= 0)
        text += QStringLiteral(":%1").arg(column);
    return text + QStringLiteral(": ") + message;
}

namespace documents {

DocumentError readBinary(VANTEL::IVTObject& root, QDataStream& stream)
{
    qint32 version = 0;
    qint32 length = 0;
    stream >> version >> length;
    if (stream.status() != QDataStream::Ok)
        return {root.GetObjectName() + QStringLiteral(": the binary representation is truncated")};
    if (version < 1 || version > root.GetVersion())
        return {root.GetObjectName() + QStringLiteral(": unsupported binary representation version %1").arg(version)};
    root.SetBinary(stream, length);
    return {};
}


DocumentError saveAtomically(const QString& path, const std::function<DocumentError(QIODevice&)>& write)
{
    // The whole document first, so that a failed write (or one that throws)
    // never touches the file; then a replacement that keeps its mode.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const DocumentError written = write(buffer);
    if (written.failed())
        return written;
    QString error;
    if (!replaceFile(path, data, &error))
        return {error};
    return {};
}

} // namespace documents

namespace {

// What a report thrown out of the tree says, as the logger got it.
QString thrownMessage(const std::exception& e)
{
    if (const auto* reported = dynamic_cast<const VANTEL::VTException*>(&e))
        return reported->GetMessage();
    return QString::fromUtf8(e.what());
}

} // namespace

DocumentError readDocument(Element& root, QIODevice& device, DocumentForm form)
{
    if (form == DocumentForm::Xml) {
        QXmlStreamReader reader(&device);
        try {
            return documents::readXml(root, reader);
        } catch (const std::exception& e) {
            return {thrownMessage(e), reader.lineNumber(), reader.columnNumber()};
        }
    }
    // A binary form fills its device: a file cut short or with bytes after
    // the record is damaged, and said so before anything is read.
    const qint64 size = device.isSequential() ? -1 : device.size() - device.pos();
    if (form == DocumentForm::Binary) {
        const DocumentError framing = documents::taggedFraming(device.peek(8), size);
        if (framing.failed())
            return framing;
    }
    QDataStream stream(&device);
    try {
        return form == DocumentForm::Binary ? documents::readBinary(root, stream)
                                            : documents::readCompact(root, stream, size);
    } catch (const std::exception& e) {
        return {form == DocumentForm::Binary ? QStringLiteral("the tagged record is damaged: ") + thrownMessage(e)
                                             : thrownMessage(e)};
    }
}

DocumentError readDocument(Element& root, const QByteArray& data, DocumentForm form)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readDocument(root, buffer, form);
}

DocumentError openDocumentFile(QFile& file)
{
    const bool isDirectory = QFileInfo(file.fileName()).isDir();
    if (!isDirectory && file.open(QIODevice::ReadOnly))
        return {};
    return {QStringLiteral("cannot open the file for reading: %1")
                .arg(isDirectory ? QStringLiteral("is a directory") : file.errorString())};
}

DocumentError readDocumentFile(Element& root, const QString& path, DocumentForm* form)
{
    QFile file(path);
    const DocumentError error = openDocumentFile(file);
    if (error.failed())
        return error;
    const DocumentForm detected = detectDocumentForm(file);
    if (form)
        *form = detected;
    return readDocument(root, file, detected);
}

namespace {

DocumentError writeTo(const Element& root, QIODevice& device, DocumentForm form)
{
    DocumentError error;
    try {
        if (form == DocumentForm::Xml) {
            QXmlStreamWriter writer(&device);
            if (!documents::writeXml(root, writer, &error))
                return error;
            if (!writer.hasError())
                return {};
        } else {
            // A device that takes only part of the bytes (a full disk, a
            // file-size limit) shows in the stream's status.
            QDataStream stream(&device);
            if (form == DocumentForm::Binary) {
                if (!root.GetBinaryRepresentation(stream))
                    return {root.GetObjectName() + QStringLiteral(": the tree is not complete")};
            } else {
                documents::writeCompact(root, stream);
            }
            if (stream.status() == QDataStream::Ok)
                return {};
        }
    } catch (const std::exception& e) {
        // With validation on, the first finding ends the write; a text XML
        // cannot carry is already in `error`, with its path.
        if (!error.failed())
            error.message = thrownMessage(e);
        return error;
    }
    return {QStringLiteral("the device took only part of the document: %1").arg(device.errorString())};
}

} // namespace

bool writeDocument(const Element& root, QIODevice& device, DocumentForm form, DocumentError* error)
{
    const DocumentError written = writeTo(root, device, form);
    if (error)
        *error = written;
    return !written.failed();
}

QByteArray writeDocument(const Element& root, DocumentForm form, DocumentError* error)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!writeDocument(root, buffer, form, error))
        data.clear();
    return data;
}

DocumentError saveDocumentFile(const Element& root, const QString& path, DocumentForm form)
{
    return documents::saveAtomically(path, [&](QIODevice& device) { return writeTo(root, device, form); });
}

} // namespace orvex
