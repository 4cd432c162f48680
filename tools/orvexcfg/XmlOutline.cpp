// A plain walk of an XML document for what the element tree does not keep.

#include "XmlOutline.h"

#include "FieldPath.h"

#include <orvex/MachineConfiguration.h>
#include <orvex/detail/Descriptors.h>

#include <QFile>
#include <QHash>
#include <QVector>
#include <QXmlStreamReader>

namespace orvexcfg {
namespace {

// Reads up to the root's start tag. A document that declares entities is
// not walked: expanding them is what the library's reader refuses to do.
bool readToRoot(QXmlStreamReader& reader)
{
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        if (reader.tokenType() == QXmlStreamReader::DTD && !reader.entityDeclarations().isEmpty())
            return false;
    }
    return reader.isStartElement();
}

} // namespace

XmlOutline outlineXml(const QString& path)
{
    XmlOutline outline;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return outline;
    QXmlStreamReader reader(&file);
    if (!readToRoot(reader))
        return outline;
    struct Level
    {
        const orvex::detail::ClassInfo* info; // null inside a scalar or unknown element
        QString path;
        QHash<QString, int> seen; // items of each list so far
    };
    QVector<Level> stack;
    stack.append({&orvex::MachineConfiguration::StaticClassInfo(), QString(), {}});
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            stack.removeLast();
            if (stack.isEmpty())
                break;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        Level& parent = stack.last();
        const QString name = reader.name().toString();
        const int index = parent.info ? parent.info->fieldByXmlName(name) : -1;
        if (index < 0) {
            if (parent.info)
                outline.unknownElements << joinPath(parent.path, name);
            stack.append({nullptr, parent.path, {}});
            continue;
        }
        const orvex::detail::FieldInfo& field = parent.info->fields[index];
        QString childPath = joinPath(parent.path, name);
        if (field.kind == orvex::detail::FieldKind::ElementList)
            childPath += QStringLiteral("[%1]").arg(++parent.seen[name]);
        const bool isClass =
            field.kind == orvex::detail::FieldKind::Element || field.kind == orvex::detail::FieldKind::ElementList;
        stack.append({isClass ? &field.childClass() : nullptr, childPath, {}});
    }
    return outline;
}

} // namespace orvexcfg
