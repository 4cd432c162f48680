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

DocumentError openForReading(QFile& file)
{
    const bool isDirectory = QFileInfo(file.fileName()).isDir();
    if (!isDirectory && file.open(QIODevice::ReadOnly))
        return {};
    return {QStringLiteral("cannot open the file for reading: %1")
                .arg(isDirectory ? QStringLiteral("is a directory") : file.errorString())};
}

DocumentError saveAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // The whole document first, so that a failed write (or one that throws)
    // never touches the file; then a replacement that keeps its mode.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        return {QStringLiteral("cannot write the file: the document could not be written")};
    QString error;
    if (!replaceFile(path, data, &error))
        return {error};
    return {};
}

} // namespace documents

DocumentError readDocument(detail::ElementBase& root, QIODevice& device, DocumentForm form)
{
    if (form == DocumentForm::Xml) {
        QXmlStreamReader reader(&device);
        try {
            return documents::readXml(root, reader);
        } catch (const VANTEL::VTException& e) {
            return {e.GetMessage(), reader.lineNumber(), reader.columnNumber()};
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
    } catch (const VANTEL::VTException& e) {
        return {form == DocumentForm::Binary ? QStringLiteral("the tagged record is damaged: ") + e.GetMessage()
                                             : e.GetMessage()};
    }
}

DocumentError readDocument(detail::ElementBase& root, const QByteArray& data, DocumentForm form)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readDocument(root, buffer, form);
}

DocumentError readDocumentFile(detail::ElementBase& root, const QString& path, DocumentForm* form)
{
    QFile file(path);
    const DocumentError error = documents::openForReading(file);
    if (error.failed())
        return error;
    const DocumentForm detected = detectDocumentForm(file);
    if (form)
        *form = detected;
    return readDocument(root, file, detected);
}

bool writeDocument(const detail::ElementBase& root, QIODevice& device, DocumentForm form)
{
    if (form == DocumentForm::Xml) {
        QXmlStreamWriter writer(&device);
        return documents::writeXml(root, writer) && !writer.hasError();
    }
    // A device that takes only part of the bytes (a full disk, a file-size
    // limit) shows in the stream's status.
    QDataStream stream(&device);
    bool written = true;
    if (form == DocumentForm::Binary)
        written = root.GetBinaryRepresentation(stream);
    else
        documents::writeCompact(root, stream);
    return written && stream.status() == QDataStream::Ok;
}

QByteArray writeDocument(const detail::ElementBase& root, DocumentForm form)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!writeDocument(root, buffer, form))
        data.clear();
    return data;
}

DocumentError saveDocumentFile(const detail::ElementBase& root, const QString& path, DocumentForm form)
{
    return documents::saveAtomically(path, [&](QIODevice& device) { return writeDocument(root, device, form); });
}

} // namespace orvex
