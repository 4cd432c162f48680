#pragma once

// An element's XML text and tagged record, for tests that compare them.

#include <VANTEL/IVTObject.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QXmlStreamWriter>

inline QString xmlOf(const VANTEL::IVTObject& element)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    element.GetXml(writer);
    return xml;
}

inline QByteArray recordOf(const VANTEL::IVTObject& element)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    element.GetBinary(stream, 1, false);
    return data;
}
