#pragma once

#include <QString>
#include <QStringList>

namespace orvexcfg {

// What a plain walk of an XML document learns that the element tree does not
// keep: the elements the schema does not know.
struct XmlOutline
{
    QStringList unknownElements; // paths
};
XmlOutline outlineXml(const QString& path);

} // namespace orvexcfg
