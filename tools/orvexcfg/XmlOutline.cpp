// A plain walk of an XML document for what the element tree does not keep.

#include "XmlOutline.h"

#include "FieldPath.h"

#include <orvex/MachineConfiguration.h>
#include <orvex/detail/Descriptors.h>

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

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
        int span;                 // index in outline.spans, or -1
    };
    QVector<Level> stack;
    outline.spans.append({reader.characterOffset(), -1, QString(), orvex::MachineConfiguration::GetStaticObjectName()});
    stack.append({&orvex::MachineConfiguration::StaticClassInfo(), QString(), {}, 0});
    outline.lineOfPath.insert(QString(), reader.lineNumber());
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (stack.last().span >= 0)
                outline.spans[stack.last().span].end = reader.characterOffset();
            stack.removeLast();
            if (stack.isEmpty())
                break;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        Level& parent = stack.last();
        const QString name = reader.name().toString();
        if (!parent.info) {
            stack.append({nullptr, parent.path, {}, -1});
            continue;
        }
        const int index = parent.info->fieldByXmlName(name);
        if (index < 0) {
            outline.unknownElements << joinPath(parent.path, name);
            stack.append({nullptr, parent.path, {}, -1});
            continue;
        }
        const orvex::detail::FieldInfo& field = parent.info->fields[index];
        QString childPath = joinPath(parent.path, name);
        if (field.kind == orvex::detail::FieldKind::ElementList)
            childPath += QStringLiteral("[%1]").arg(++parent.seen[name]);
        const bool isClass =
            field.kind == orvex::detail::FieldKind::Element || field.kind == orvex::detail::FieldKind::ElementList;
        if (!outline.lineOfPath.contains(childPath))
            outline.lineOfPath.insert(childPath, reader.lineNumber());
        int span = -1;
        if (isClass) {
            span = outline.spans.size();
            outline.spans.append({reader.characterOffset(), -1, childPath, field.childClass().name});
        }
        stack.append({isClass ? &field.childClass() : nullptr, childPath, {}, span});
    }
    return outline;
}

const XmlOutline::Span* XmlOutline::spanAt(qint64 offset, const QString& className) const
{
    // Spans are in order of their start; the innermost one around `offset`
    // is the last that starts before it and has not ended.
    auto it = std::upper_bound(spans.begin(), spans.end(), offset,
                               [](qint64 value, const Span& span) { return value < span.start; });
    while (it != spans.begin()) {
        --it;
        if ((it->end < 0 || offset <= it->end) && it->className == className)
            return &*it;
    }
    return nullptr;
}

} // namespace orvexcfg
