#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orvexcfg {

// What a plain walk of an XML document learns that the element tree does not
// keep: the line of every element, by path, and the elements the schema does
// not know.
struct XmlOutline
{
    // Where an element stands: from its start tag to its end tag, in characters.
    struct Span
    {
        qint64 start;
        qint64 end;
        QString path;
        QString className;
    };
    // The innermost element of class `className` around character `offset`.
    const Span* spanAt(qint64 offset, const QString& className) const;

    QVector<Span> spans; // elements of a schema class, in document order
    QHash<QString, qint64> lineOfPath;
    QStringList unknownElements; // paths
};
XmlOutline outlineXml(const QString& path);

} // namespace orvexcfg
