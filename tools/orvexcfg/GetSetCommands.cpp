// orvexcfg get: one field or element by path.

#include "Cli.h"
#include "Documents.h"
#include "FileSet.h"
#include "GetTable.h"

#include <QDataStream>

#include <QXmlStreamWriter>
#include <climits>
#include <orvex/MachineConfiguration.h>
#include <orvex/Paths.h>
#include <orvex/Reflection.h>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

QString shown(const FieldInfo& field, const QString& value, bool showSecrets)
{
    // Converts the flag into the Secrets mode that shownValue takes.
    return shownValue(field, value, showSecrets ? Secrets::Shown : Secrets::Masked);
}

// Why `path` names nothing a reader of the document would see, or null: a
// list of elements without an item index (which item is meant is not said),
// or a branch that its choice does not select (it is not a value).
// A path that leads nowhere raises UsageError.
QString unreadStep(Element& root, const QString& path, bool* notSelected)
{
    // parts supplies the raw text of each path prefix for findPath and for messages, while steps
    // supplies the parsed name, index and attribute flag.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QVector<orvex::PathStep> steps;
    QString error;
    if (!orvex::parsePath(path, &steps, &error))
        throw UsageError{error};
    // The root's name is skipped as the first step only when more steps follow.
    const bool rootNamed = steps.size() > 1 && !steps.first().attribute &&
                           steps.first().name == orvex::MachineConfiguration::GetStaticObjectName();
    for (int i = rootNamed ? 1 : 0; i < steps.size(); ++i) {
        // above is the path to the parent of step i, and walked adds step i. For
        // "MachineConfiguration/A/B" at i = 1, above is "MachineConfiguration" and walked is
        // "MachineConfiguration/A".
        const QString above = parts.mid(0, i).join(QLatin1Char('/'));
        const QString walked = parts.mid(0, i + 1).join(QLatin1Char('/'));
        orvex::PathTarget parent;
        // Each step re-resolves its parent from the root, so a parent that cannot be found raises
        // findPath's own error.
        if (!orvex::findPath(root, above, &parent, &error))
            throw UsageError{error};
        if (parent.field >= 0)
            return QString(); // a value above: findPath names the fault
        const ClassInfo& info = classOf(*parent.element);
        const int field = orvex::fieldByXmlName(info, steps.at(i).name);
        // An unknown name, or a name of the wrong kind, returns null here; the findPath call in
        // runGet reports that fault.
        if (field < 0 || orvex::fieldIsAttribute(orvex::fieldAt(info, field)) != steps.at(i).attribute)
            return QString();
        // In a choice element only the selected field holds a value. notSelected lets runGet tell
        // this case apart from a usage error.
        if (orvex::isChoice(info) && field != orvex::reflect::choiceOf(*parent.element)) {
            *notSelected = true;
            // The key is empty when no branch is chosen, which selects the "selects no branch"
            // wording.
            const QString selected = orvex::choiceKeys(info).value(orvex::reflect::choiceOf(*parent.element));
            return selected.isEmpty() ? QStringLiteral("%1 is not selected: %2 selects no branch").arg(walked, above)
                                      : QStringLiteral("%1 is not selected: %2 holds %3").arg(walked, above, selected);
        }
        // An element list without an index does not say which item is meant. The message gives the
        // valid range, for example "[1] to [3]" for 3 items, or says that the list is empty.
        if (orvex::fieldKind(orvex::fieldAt(info, field)) == FieldKind::ElementList && steps.at(i).index == 0) {
            const int count = orvex::reflect::itemCount(*parent.element, field);
            return count == 0 ? QStringLiteral("%1 is a list of 0 items; it has no item to print").arg(walked)
                              : QStringLiteral("%1 is a list of %2 item(s); give an item index (%1[1] to %1[%2])")
                                    .arg(walked)
                                    .arg(count);
        }
    }
    return QString();
}

int runGet(const Arguments& arguments)
{
    // FILE... PATH [--path PATH]...: over many files, or more paths, a table.
    QStringList names = arguments.positional;
    // The last positional argument is the path, and each --path adds another column; the names
    // left over are files or folders.
    const QStringList paths = QStringList{names.takeLast()} + arguments.all(QStringLiteral("--path"));
    // More than one path, more than one document, or an explicit --format each switch to the
    // table; otherwise exactly one file is read for one path.
    if (paths.size() > 1 || namesMany(names) || arguments.values.contains(QStringLiteral("--format")))
        return runGetTable(names, paths, arguments);

    const bool showSecrets = arguments.has(QStringLiteral("--show-secrets"));
    // The command requires at least two positional arguments, so one name is still left after the
    // path is taken.
    const auto root = loadDocument(names.first()).root;
    const QString path = paths.first();
    bool notSelected = false;
    const QString unread = unreadStep(*root, path, &notSelected);
    // An unselected branch is a finding, not bad usage: the reason goes to standard output and the
    // exit code is ExitFindings.
    if (notSelected) {
        out() << unread << '\n';
        return ExitFindings;
    }
    // A null string means no reason was found; any other reason is a usage error.
    if (!unread.isNull())
        throw UsageError{unread};
    orvex::PathTarget target;
    QString error;
    if (!orvex::findPath(*root, path, &target, &error))
        throw UsageError{error};
    if (target.field < 0) {
        // A whole element: its XML, secrets masked unless asked for.
        QString text;
        // The element's XML is written into a string so that it can be trimmed before printing.
        QXmlStreamWriter writer(&text);
        orvex::useDocumentLayout(writer);
        if (!showSecrets) {
            // A masked copy: masking never touches the document.
            orvex::reflect::maskedCopy(*target.element)->GetXml(writer);
        } else {
            target.element->GetXml(writer);
        }
        out() << text.trimmed() << '\n';
        return ExitClean;
    }
    const FieldInfo& field = orvex::fieldAt(classOf(*target.element), target.field);
    if (orvex::fieldKind(field) == FieldKind::StringList) {
        const QVector<QString> items = stringItems(*target.element, target.field);
        // With an item index, only that item is printed; without one, each item is printed on its
        // own line.
        if (target.item >= 0)
            out() << shown(field, items.value(target.item), showSecrets) << '\n';
        else
            for (const QString& item : items)
                out() << shown(field, item, showSecrets) << '\n';
        return ExitClean;
    }
    // Every other field prints its text form, masked when the field is secret and --show-secrets
    // is absent.
    out() << shown(field, textOf(*target.element, target.field), showSecrets) << '\n';
    return ExitClean;
}

} // namespace

// The command takes at least two positional arguments (a file or folder, then a path) and has no
// upper limit.
const Command getCommand{"get",
                         "FILE|FOLDER... PATH",
                         2,
                         INT_MAX,
                         {{"--show-secrets", nullptr, "Print secret values instead of ***."},
                          {"--path", "PATH", "Read PATH too, as a column of the table; repeatable."},
                          {"--format", "text|json|csv", "The table as aligned text, JSON lines or CSV."},
                          kIncludeOption,
                          kExcludeOption},
                         "Prints one field or element. PATH names elements by name, list items by\n"
                         "index from 1 (LocateClient[2]) and attributes by @name, for example\n"
                         "Applications/Basic/Logging/LoggingPort or addons/CCOConfig/System/@name.\n"
                         "A list of elements needs an item index; a string list without one prints\n"
                         "every item. The branch a choice does not select is no value: exit 1.\n"
                         "Over several files, or the XML files below a FOLDER, it prints a table:\n"
                         "a row per file, a column per path (the last argument, then each --path),\n"
                         "where a value that is not there reads (unset), (missing), (not selected:\n"
                         "BRANCH) or (unread).",
                         runGet};

} // namespace orvexcfg
