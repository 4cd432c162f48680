#pragma once

// An element in each of its forms (XML text, tagged record, compact form) and
// back, for tests that compare them.

#include <VANTEL/IVTObject.h>
#include <orvex/Element.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

inline QString xmlOf(const VANTEL::IVTObject& element)
{
    QString text;
    QXmlStreamWriter writer(&text);
    element.GetXml(writer);
    return text;
}

// Reads `xml`, whose first element is `element`'s own; returns whether the
// reader stood on that element's end tag afterwards.
inline bool readXml(VANTEL::IVTObject& element, const QString& xml)
{
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return false;
    element.ProcessXml(reader);
    return reader.isEndElement() && reader.name() == element.GetObjectName();
}

// The tagged record; by default with its version in front.
inline QByteArray taggedOf(const VANTEL::IVTObject& element, int version = 1, bool writeVersion = true,
                           bool* result = nullptr)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    const bool ok = element.GetBinary(stream, version, writeVersion);
    if (result)
        *result = ok;
    return data;
}

// The tagged record without version: its length, then the record.
inline QByteArray recordOf(const VANTEL::IVTObject& element)
{
    return taggedOf(element, 1, false);
}

// Reads a record written without version: its record length, then SetBinary.
inline void readTagged(VANTEL::IVTObject& element, const QByteArray& record)
{
    QDataStream in(record);
    qint32 length = 0;
    in >> length;
    element.SetBinary(in, length);
}

inline QByteArray compactOf(const orvex::Element& element)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    element.GetVersionSpecificBinaryWithoutValidation(stream);
    return data;
}

// Reads the compact form; returns the stream's status.
inline QDataStream::Status readCompact(orvex::Element& element, const QByteArray& data, int* consumed = nullptr)
{
    QDataStream in(data);
    element.SetVersionSpecificBinaryWithoutValidation(in);
    if (consumed)
        *consumed = int(in.device()->pos());
    return in.status();
}
