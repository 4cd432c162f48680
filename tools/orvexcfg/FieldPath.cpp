/*
 * Turns slash-separated path text into steps and follows those steps through a reflected element
 * tree. It also builds the same path text back from a walk's tree positions. parsePath checks the
 * shape of each step. resolve then walks the steps from a root using each class's field
 * descriptors, and stops at an element, at one field, or at one string-list item; it creates
 * children or appends list items only when asked to. pathOf and forEachElementWithPath render walk
 * positions with 1-based item indexes. joinPath is shared, so error text and printed paths read
 * alike.
 */
#include "FieldPath.h"

#include "Cli.h"

#include <QRegularExpression>

namespace orvexcfg {

using namespace orvex::reflect;

// An empty parent stands for the root, so ("", "A") gives "A" and ("A", "B") gives "A/B".
QString joinPath(const QString& parent, const QString& name)
{
    return parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
}

QVector<PathStep> parsePath(const QString& text)
{
    // A step is an optional '@' for an attribute, a name that starts with a letter or underscore,
    // and an optional bracketed decimal index; the expression is static so it is compiled once.
    static const QRegularExpression step(QStringLiteral("^(@?)([A-Za-z_][A-Za-z0-9_.-]*)(?:\\[([0-9]+)\\])?$"));
    QVector<PathStep> path;
    // Empty parts are dropped, so "/A//B/" yields the same steps as "A/B".
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const auto match = step.match(parts.at(i));
        if (!match.hasMatch())
            throw UsageError{QStringLiteral("'%1' is not a path step (Name, Name[2] or @name)").arg(parts.at(i))};
        PathStep parsed;
        parsed.attribute = !match.captured(1).isEmpty();
        parsed.name = match.captured(2);
        // No index gives 0, so "Port[3]" gives 3 and "Port" gives 0; "Port[0]" passes the
        // expression but fails the check below, because items count from 1.
        parsed.index = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
        if (!match.captured(3).isEmpty() && parsed.index < 1)
            throw UsageError{QStringLiteral("'%1': list items count from 1").arg(parts.at(i))};
        path.append(parsed);
    }
    return path;
}

Target resolve(ElementBase& root, const QVector<PathStep>& path, bool create)
{
    // The walk starts at the root as an element, with field and item both -1.
    Target target{&root, -1, -1};
    int first = 0;
    // A leading non-attribute step that names the root itself is skipped, so "Root/A" and "A"
    // resolve the same way.
    if (!path.isEmpty() && !path[0].attribute && path[0].name == root.GetObjectName())
        first = 1;
    QString walked;
    for (int i = first; i < path.size(); ++i) {
        const PathStep& step = path[i];
        // Once a step has landed on a field, which is a value, no further step can go below it.
        if (target.field >= 0)
            throw UsageError{QStringLiteral("%1 is a value, not an element").arg(walked)};
        ElementBase& element = *target.element;
        const ClassInfo& info = classOf(element);
        const int field = info.fieldByXmlName(step.name);
        walked = joinPath(walked, (step.attribute ? QStringLiteral("@") : QString()) + step.name);
        // A name that matches a field of the other kind (attribute versus element) is reported as
        // absent.
        if (field < 0 || info.fields[field].attribute != step.attribute)
            throw UsageError{QStringLiteral("%1 has no %2 '%3'")
                                 .arg(info.name,
                                      step.attribute ? QStringLiteral("attribute") : QStringLiteral("element"),
                                      step.name)};
        const FieldInfo& descriptor = info.fields[field];
        const bool last = i == path.size() - 1;
        switch (descriptor.kind) {
        case FieldKind::Element:
            if (step.index > 1)
                throw UsageError{QStringLiteral("%1 is not a list").arg(walked)};
            if (!isSet(element, field) && !create)
                throw UsageError{QStringLiteral("%1 is not present").arg(walked)};
            // Without create, the const child accessor is used, and only for a child that the
            // isSet check above has already found present.
            target.element =
                create ? &child(element, field) : const_cast<ElementBase*>(&child(std::as_const(element), field));
            break;
        case FieldKind::ElementList: {
            const int count = itemCount(element, field);
            // No index means item 1. An index up to the count takes an existing item; exactly
            // count + 1 appends, but only with create. For example, with 2 items, [3] appends when
            // creating and [4] always fails.
            const int index = step.index == 0 ? 1 : step.index;
            if (index <= count)
                target.element = &item(element, field, index - 1);
            else if (create && index == count + 1)
                target.element = &appendItem(element, field);
            else
                throw UsageError{
                    QStringLiteral("%1 has %2 item(s); there is no item %3").arg(walked).arg(count).arg(index)};
            break;
        }
        case FieldKind::StringList: {
            const int count = itemCount(element, field);
            // A string list without an index may only be the last step, where it means the whole
            // list.
            if (step.index == 0 && !last)
                throw UsageError{QStringLiteral("%1 is a value, not an element").arg(walked)};
            target.field = field;
            // item is 0-based, and -1 means the whole list. One past the end is accepted only with
            // create: with 2 items, [3] gives item 2 and is allowed only when creating.
            target.item = step.index == 0 ? -1 : step.index - 1;
            if (target.item > count || (target.item == count && !create))
                throw UsageError{QStringLiteral("%1 has %2 item(s)").arg(walked).arg(count)};
            break;
        }
        default:
            // Scalar fields and attributes take no index.
            if (step.index > 0)
                throw UsageError{QStringLiteral("%1 is not a list").arg(walked)};
            target.field = field;
            break;
        }
        // Only element steps add their index to the walked text, because a value step ends the
        // walk anyway.
        if (descriptor.kind == FieldKind::Element || descriptor.kind == FieldKind::ElementList)
            walked = walked + (step.index > 0 ? QStringLiteral("[%1]").arg(step.index) : QString());
    }
    return target;
}

// Positions hold 0-based items, while the path shows them from 1: item 1 of LocateClient reads
// "LocateClient[2]". An empty position gives "".
QString pathOf(const orvex::TreePosition& position)
{
    QString path;
    for (const orvex::ChildPosition& step : position) {
        path = joinPath(path, step.field->xmlName);
        if (step.item >= 0)
            path += QStringLiteral("[%1]").arg(step.item + 1);
    }
    return path;
}

void forEachElementWithPath(const ElementBase& root, orvex::WalkChildren which,
                            const std::function<void(const ElementBase&, const QString&)>& visit)
{
    // Wraps the caller's visitor so it receives the path text instead of the tree position.
    orvex::forEachElement(root, which, [&visit](const ElementBase& element, const orvex::TreePosition& position) {
        visit(element, pathOf(position));
    });
}

} // namespace orvexcfg
