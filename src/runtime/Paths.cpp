/*
 * Parses and builds the slash-separated paths that name places in an element tree. Each step is a
 * field's XML name, an attribute's name with a leading '@', or a list item with a 1-based index in
 * brackets. parsePath turns text into steps; the other helpers build the same text from fields and
 * tree positions. forEachElementWithPath hands each element the text of its position.
 */
#include <orvex/Paths.h>
#include <runtime/Descriptors.h>

#include <QRegularExpression>

namespace orvex {

bool parsePath(const QString& text, QVector<PathStep>* path, QString* error)
{
    // Captures an optional '@', the name, and an optional bracketed decimal index.
    static const QRegularExpression pattern(QStringLiteral("^(@?)([A-Za-z_][A-Za-z0-9_.-]*)(?:\\[([0-9]+)\\])?$"));
    // Empty parts are skipped, so "/a//b" reads as "a/b".
    for (const QString& part : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const auto match = pattern.match(part);
        PathStep step;
        step.attribute = match.hasMatch() && !match.captured(1).isEmpty();
        step.name = match.captured(2);
        // With no bracket, the empty capture converts to 0, which stands for no index.
        step.index = match.captured(3).toInt();
        // "Items[0]" is refused because indices start at 1. On failure, the steps already appended
        // stay in `path`.
        if (!match.hasMatch() || (!match.captured(3).isEmpty() && step.index < 1)) {
            *error = QStringLiteral("'%1' is not a path step (Name, Name[i] from 1, or @name)").arg(part);
            return false;
        }
        path->append(step);
    }
    return true;
}

QString joinPath(const QString& parent, const QString& step)
{
    return parent.isEmpty() ? step : parent + QLatin1Char('/') + step;
}

QString itemStep(const QString& step, int index)
{
    return step + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

QString fieldStep(const FieldInfo& field)
{
    return field.attribute ? QLatin1Char('@') + field.xmlName : field.xmlName;
}

QString pathOf(const TreePosition& position)
{
    QString path;
    for (const ChildPosition& step : position) {
        // Item positions are 0-based but are written 1-based. For example, field Items at item 0,
        // then field Name at item -1, gives "Items[1]/Name".
        path = joinPath(path, step.item >= 0 ? itemStep(step.field->xmlName, step.item + 1) : step.field->xmlName);
    }
    return path;
}

void forEachElementWithPath(const Element& root, WalkChildren which,
                            const std::function<void(const Element&, const QString&)>& visit)
{
    forEachElement(root, which, [&visit](const Element& element, const TreePosition& position) {
        visit(element, pathOf(position));
    });
}

} // namespace orvex
