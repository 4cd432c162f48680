#include "Completion.h"

#include "CommandLine.h"

#include <orvex/Descriptors.h>
#include <orvex/Documents.h>
#include <orvex/MachineConfiguration.h>
#include <orvex/Paths.h>
#include <orvex/Reflection.h>

namespace orvexcfg {
namespace {

const QString kFiles = QStringLiteral(":files");

QStringList matching(const QStringList& candidates, const QString& prefix)
{
    QStringList found;
    for (const QString& candidate : candidates)
        if (candidate.startsWith(prefix))
            found << candidate;
    return found;
}

QStringList optionNames(const Command& command)
{
    QStringList names;
    for (const Option& option : command.options)
        names << QLatin1String(option.name);
    return names << QStringLiteral("--help") << QStringLiteral("--version");
}

const Option* optionNamed(const Command& command, const QString& word)
{
    for (const Option& option : command.options)
        if (word == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// The paths that go on from `typed`; a list's items are those of `file`,
// for `command` (set adds one, remove ends at the item).
QStringList pathCandidates(const QString& typed, const Command* command = nullptr, const QString& file = QString());

// An option's value that starts with `typed`: a file, or one of the keys its
// value name lists ("text|json").
QStringList optionValues(const Option& option, const QString& typed)
{
    const QString valueName = QLatin1String(option.valueName);
    if (valueName == QLatin1String("FILE"))
        return {kFiles};
    if (valueName == QLatin1String("PATH") || valueName == QLatin1String("PATTERN"))
        return pathCandidates(typed);
    return valueName.contains(QLatin1Char('|')) ? matching(valueName.split(QLatin1Char('|')), typed) : QStringList();
}

// The name of positional argument `index` in the command's synopsis ("FILE",
// "PATH[i]"); the last one repeats when it ends in "...".
QString positionalName(const Command& command, int index)
{
    const QStringList names = QString::fromLatin1(command.arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (index < names.size())
        return names.at(index);
    return !names.isEmpty() && names.last().endsWith(QLatin1String("...")) ? names.last() : QString();
}

// The class of the element that `parent` ("", "Applications/Ombrel/Tracker[2]/")
// leads to in the schema, or null.
const ClassInfo* classAt(const QString& parent)
{
    const ClassInfo* info = orvex::classByName(orvex::MachineConfiguration::GetStaticObjectName());
    QVector<orvex::PathStep> steps;
    QString error;
    if (!orvex::parsePath(parent, &steps, &error))
        return nullptr;
    for (int i = 0; i < steps.size() && info; ++i) {
        if (i == 0 && !steps[i].attribute && steps[i].name == orvex::className(*info))
            continue;
        const int field = steps[i].attribute ? -1 : orvex::fieldByXmlName(*info, steps[i].name);
        const FieldKind kind = field < 0 ? FieldKind::Bool : orvex::fieldKind(orvex::fieldAt(*info, field));
        info = kind == FieldKind::Element || kind == FieldKind::ElementList
                   ? orvex::fieldChildClass(orvex::fieldAt(*info, field))
                   : nullptr;
    }
    return info;
}

// How a field continues a path: into an element ("Basic/"), to an item of a
// list of elements ("Tracker["), or ending at a value or attribute.
QString pathStep(const FieldInfo& field)
{
    if (orvex::fieldKind(field) == FieldKind::Element)
        return orvex::fieldXmlName(field) + QLatin1Char('/');
    if (orvex::fieldKind(field) == FieldKind::ElementList)
        return orvex::fieldXmlName(field) + QLatin1Char('[');
    return orvex::fieldStep(field);
}

// The field that `step` names in `info`, or -1.
int fieldOfStep(const ClassInfo& info, const orvex::PathStep& step)
{
    const int field = orvex::fieldByXmlName(info, step.name);
    return field >= 0 && orvex::fieldIsAttribute(orvex::fieldAt(info, field)) == step.attribute ? field : -1;
}

// How many items the list `field` (of kind `kind`) holds in `file`'s element
// at `parent`: 0 when the document does not hold that element, -1 when it
// cannot be read.
int itemsInDocument(const QString& file, const QString& parent, int field, FieldKind kind)
{
    orvex::MachineConfiguration root;
    if (file.isEmpty() || orvex::readDocumentFile(root, file).failed())
        return -1;
    orvex::PathTarget target;
    QString error;
    const QString at = parent.endsWith(QLatin1Char('/')) ? parent.chopped(1) : parent;
    if (!at.isEmpty() && (!orvex::findPath(root, at, &target, &error) || target.field >= 0))
        return 0;
    const orvex::Element& element = at.isEmpty() ? root : *target.element;
    return kind == FieldKind::ElementList ? orvex::reflect::itemCount(element, field)
                                          : orvex::reflect::stringItems(element, field).size();
}

// The items of the list that the last step of `typed` names up to its "[":
// each index the document holds, and for set one past the end (a new item);
// the first index when the document cannot be read.
QStringList itemCandidates(const Command* command, const QString& file, const QString& parent, const QString& step,
                           const QString& typed)
{
    const ClassInfo* info = classAt(parent);
    const QString name = step.left(step.indexOf(QLatin1Char('[')));
    const int field = info ? orvex::fieldByXmlName(*info, name) : -1;
    const FieldKind kind = field < 0 ? FieldKind::Bool : orvex::fieldKind(orvex::fieldAt(*info, field));
    if (kind != FieldKind::ElementList && kind != FieldKind::StringList)
        return {};
    const QString commandName = command ? QLatin1String(command->name) : QString();
    const int held = itemsInDocument(file, parent, field, kind);
    const int count = held < 0 ? 1 : held + (commandName == QLatin1String("set") ? 1 : 0);
    // An item of a list of elements goes on to its fields, except where the
    // item itself is the argument.
    const bool goesOn = kind == FieldKind::ElementList && commandName != QLatin1String("remove");
    QStringList candidates;
    for (int i = 1; i <= count; ++i)
        candidates << parent + orvex::itemStep(name, i) + (goesOn ? QStringLiteral("/") : QString());
    return matching(candidates, typed);
}

QStringList pathCandidates(const QString& typed, const Command* command, const QString& file)
{
    const QString parent = typed.left(typed.lastIndexOf(QLatin1Char('/')) + 1);
    const QString last = typed.mid(parent.size());
    if (last.contains(QLatin1Char('[')))
        return itemCandidates(command, file, parent, last, typed);
    const ClassInfo* info = classAt(parent);
    if (!info)
        return {};
    QStringList steps;
    if (parent.isEmpty())
        steps << orvex::className(*info) + QLatin1Char('/');
    for (int field = 0; field < orvex::fieldCount(*info); ++field)
        steps << pathStep(orvex::fieldAt(*info, field));
    QStringList candidates;
    for (const QString& step : steps)
        candidates << parent + step;
    return matching(candidates, typed);
}

// The values set may give the field at `path`: true and false for a bool,
// the keys of an enumeration (a blank escaped, as the shell needs it).
QStringList valueCandidates(const QString& path, const QString& typed)
{
    QVector<orvex::PathStep> steps;
    QString error;
    if (!orvex::parsePath(path, &steps, &error) || steps.isEmpty())
        return {};
    const orvex::PathStep last = steps.takeLast();
    QStringList parent;
    for (const orvex::PathStep& step : steps)
        parent << (step.index > 0 ? orvex::itemStep(step.name, step.index) : step.name);
    const ClassInfo* info = classAt(parent.isEmpty() ? QString() : parent.join(QLatin1Char('/')) + QLatin1Char('/'));
    const int field = info ? fieldOfStep(*info, last) : -1;
    if (field < 0)
        return {};
    const FieldInfo& target = orvex::fieldAt(*info, field);
    QStringList values;
    if (orvex::fieldKind(target) == FieldKind::Bool)
        values << QStringLiteral("true") << QStringLiteral("false");
    else if (orvex::fieldKind(target) == FieldKind::Enum)
        values = orvex::fieldKeys(target);
    values = matching(values, typed);
    for (QString& value : values)
        value.replace(QLatin1Char(' '), QLatin1String("\\ "));
    return values;
}

// Whether `word` is a path of the schema ("Applications/Basic", "HostName").
bool isSchemaPath(const QString& word)
{
    const int slash = word.lastIndexOf(QLatin1Char('/'));
    const ClassInfo* info = classAt(word.left(slash + 1));
    QString step = word.mid(slash + 1);
    step.truncate(step.indexOf(QLatin1Char('[')) < 0 ? step.size() : step.indexOf(QLatin1Char('[')));
    if (!info || step.isEmpty())
        return false;
    const bool attribute = step.startsWith(QLatin1Char('@'));
    const int field = orvex::fieldByXmlName(*info, attribute ? step.mid(1) : step);
    return (field >= 0 && orvex::fieldIsAttribute(orvex::fieldAt(*info, field)) == attribute) ||
           (slash < 0 && step == orvex::className(*info));
}

// A command over many files and then a path ("FILE|FOLDER... PATH VALUE"):
// after the first file, a word is another file or folder, or the path; once
// the path is given, a value or nothing.
QStringList filesOrPath(const Command& command, const QStringList& positionals, const QString& current)
{
    if (positionals.isEmpty())
        return {kFiles};
    for (const QString& word : positionals) {
        // Right after set's path, its value.
        if (isSchemaPath(word))
            return &word == &positionals.last() && command.name == QLatin1String("set") ? valueCandidates(word, current)
                                                                                        : QStringList();
    }
    return pathCandidates(current, &command, positionals.first()) << kFiles;
}

// What the argument a command is given at `current` can be.
QStringList argumentCandidates(const Command& command, const QStringList& before, const QString& current)
{
    int positional = 0;
    QStringList positionals;
    bool optionsEnded = false;
    for (int i = 0; i < before.size(); ++i) {
        const QString& word = before.at(i);
        if (!optionsEnded && word == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && word.startsWith(QLatin1String("--"))) {
            const Option* option = optionNamed(command, word);
            if (option && option->valueName && i + 1 == before.size())
                return optionValues(*option, current);
            if (option && option->valueName)
                ++i;
        } else {
            ++positional;
            positionals << word;
        }
    }
    if (!optionsEnded && current.startsWith(QLatin1Char('-')))
        return matching(optionNames(command), current);
    const QString arguments = QLatin1String(command.arguments);
    if (arguments.startsWith(QLatin1String("FILE|FOLDER... PATH")))
        return filesOrPath(command, positionals, current);
    const QString name = positionalName(command, positional);
    if (name.startsWith(QLatin1String("PATH")))
        return pathCandidates(current, &command, positionals.value(0));
    if (name == QLatin1String("VALUE"))
        return valueCandidates(positionals.value(1), current);
    return name.isEmpty() || name.startsWith(QLatin1String("VALUE")) ? QStringList() : QStringList{kFiles};
}

} // namespace

QStringList completionCandidates(const QStringList& words)
{
    const QString current = words.value(words.size() - 1);
    if (words.size() <= 1) {
        if (current.startsWith(QLatin1Char('-')))
            return matching({QStringLiteral("--help"), QStringLiteral("--version")}, current);
        QStringList names;
        for (const Command* command : commands())
            names << QLatin1String(command->name);
        return matching(names, current);
    }
    const Command* command = commandNamed(words.first());
    return command ? argumentCandidates(*command, words.mid(1, words.size() - 2), current) : QStringList();
}

int runCompletion(const QStringList& words)
{
    for (const QString& candidate : completionCandidates(words))
        out() << candidate << '\n';
    out().flush();
    return ExitClean;
}

} // namespace orvexcfg
