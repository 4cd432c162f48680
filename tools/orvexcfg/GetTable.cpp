// orvexcfg get over many files: a table with a row per file and a column per
// path, where a value that is not there says why.

#include "GetTable.h"

#include "Documents.h"
#include "FileSet.h"
#include "OrderedParallel.h"

#include <orvex/Paths.h>
#include <orvex/Reflection.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

// What one file holds at one path.
struct Cell
{
    // Value holds text. Unset is a field that is not set. Missing is an absent element or list
    // item. Unselected is a choice branch that was not chosen. Unread is a file that failed to
    // load.
    enum State { Value, Unset, Missing, Unselected, Unread };
    State state = Value;
    QString text; // the value; the selected branch of an unselected one
};

// These names appear as JSON "state" values and inside the parentheses of non-value cells.
QString stateName(Cell::State state)
{
    switch (state) {
    case Cell::Value:
        return QStringLiteral("value");
    case Cell::Unset:
        return QStringLiteral("unset");
    case Cell::Missing:
        return QStringLiteral("missing");
    case Cell::Unselected:
        return QStringLiteral("unselected");
    case Cell::Unread:
        return QStringLiteral("unread");
    }
    // Reached only for a state outside the enum.
    return QString();
}

// How a cell reads in the text table and in CSV.
QString shownText(const Cell& cell)
{
    // An Unselected cell shows the chosen branch, as in "(not selected: BRANCH)"; the other
    // non-value states read "(unset)", "(missing)" or "(unread)".
    switch (cell.state) {
    case Cell::Value:
        return cell.text;
    case Cell::Unselected:
        return QStringLiteral("(not selected: %1)").arg(cell.text);
    default:
        return QStringLiteral("(%1)").arg(stateName(cell.state));
    }
}

// The steps of `text` below the root, checked against the schema once so
// that a misspelt path is bad usage, not a column of missing values.
QVector<orvex::PathStep> schemaPath(const QString& text)
{
    QVector<orvex::PathStep> steps;
    QString error;
    if (!orvex::parsePath(text, &steps, &error))
        throw UsageError{error};
    // Checks run against the class information of a default MachineConfiguration and follow child
    // classes downward, so no document has to be loaded.
    const ClassInfo* info = &classOf(orvex::MachineConfiguration());
    // The root name is dropped only when more steps follow it; a path that is only the root name
    // stays as one step.
    if (!steps.isEmpty() && !steps.first().attribute && steps.first().name == orvex::className(*info) &&
        steps.size() > 1)
        steps.removeFirst();
    for (int i = 0; i < steps.size(); ++i) {
        const orvex::PathStep& step = steps.at(i);
        const int field = orvex::fieldByXmlName(*info, step.name);
        if (field < 0 || orvex::fieldIsAttribute(orvex::fieldAt(*info, field)) != step.attribute) {
            // A name that matches a field of the wrong kind suggests that field itself. An unknown
            // name asks nearestField for a close match, and -1 adds no hint.
            const int near = field >= 0 ? field : orvex::nearestField(*info, step.name, step.attribute);
            throw UsageError{QStringLiteral("%1: %2 has no %3 '%4'%5")
                                 .arg(text, orvex::className(*info),
                                      step.attribute ? QStringLiteral("attribute") : QStringLiteral("element"),
                                      step.name,
                                      near < 0 ? QString()
                                               : QStringLiteral("; did you mean '%1'?")
                                                     .arg(orvex::fieldStep(orvex::fieldAt(*info, near))))};
        }
        const FieldInfo& descriptor = orvex::fieldAt(*info, field);
        const bool list = orvex::fieldKind(descriptor) == FieldKind::ElementList ||
                          orvex::fieldKind(descriptor) == FieldKind::StringList;
        // Only element lists and string lists take an index.
        if (step.index > 0 && !list)
            throw UsageError{QStringLiteral("%1: %2 is not a list").arg(text, step.name)};
        const bool last = i == steps.size() - 1;
        // Partway along the path, an element list needs an index so that the walk can pick one
        // item; as the last step, no index means the list's count.
        if (!last && orvex::fieldKind(descriptor) == FieldKind::ElementList && step.index == 0)
            throw UsageError{QStringLiteral("%1: %2 is a list; give an item as %2[i]").arg(text, step.name)};
        // Only element and element-list fields lead further down.
        if (!last && orvex::fieldKind(descriptor) != FieldKind::Element &&
            orvex::fieldKind(descriptor) != FieldKind::ElementList)
            throw UsageError{QStringLiteral("%1: %2 is a value, not an element").arg(text, step.name)};
        if (!last)
            info = &*orvex::fieldChildClass(descriptor);
    }
    return steps;
}

QString secretShown(const FieldInfo& field, const QString& value, bool showSecrets)
{
    // A null value stays null, so a secret that is absent is never shown as masked.
    return orvex::fieldIsSecret(field) && !showSecrets && !value.isNull() ? maskedSecret() : value;
}

// What `root` holds at `steps` (a path the schema knows).
Cell cellAt(const Element& root, const QVector<orvex::PathStep>& steps, bool showSecrets)
{
    const Element* element = &root;
    // A path that is only the root's name reports the document itself as present.
    if (steps.size() == 1 && steps.first().name == orvex::className(classOf(root)))
        return {Cell::Value, QStringLiteral("present")};
    for (int i = 0; i < steps.size(); ++i) {
        const orvex::PathStep& step = steps.at(i);
        const ClassInfo& info = classOf(*element);
        const int field = orvex::fieldByXmlName(info, step.name);
        // schemaPath has already checked these steps, so the field is looked up without testing
        // for -1.
        const FieldInfo& descriptor = orvex::fieldAt(info, field);
        // In a choice, a step through a branch other than the selected one stops as Unselected and
        // carries the selected key. When nothing is selected (an empty key), the walk goes on.
        if (orvex::isChoice(info)) {
            const QString selected = orvex::choiceKeys(info).value(choiceOf(*element));
            if (!selected.isEmpty() && selected != orvex::fieldXmlName(descriptor))
                return {Cell::Unselected, selected};
        }
        const bool last = i == steps.size() - 1;
        switch (orvex::fieldKind(descriptor)) {
        case FieldKind::Element:
            if (!isSet(*element, field))
                return {Cell::Missing, QString()};
            if (last)
                return {Cell::Value, QStringLiteral("present")};
            element = &child(*element, field);
            break;
        case FieldKind::ElementList: {
            const int count = itemCount(*element, field);
            // As the last step without an index, the cell is the count, for example "3 item(s)".
            if (last && step.index == 0)
                return {Cell::Value, QStringLiteral("%1 item(s)").arg(count)};
            // An index past the end is Missing, for example [4] of 3 items.
            if (step.index > count)
                return {Cell::Missing, QString()};
            if (last)
                return {Cell::Value, QStringLiteral("present")};
            element = &item(*element, field, step.index - 1);
            break;
        }
        case FieldKind::StringList: {
            const QVector<QString> items = stringItems(*element, field);
            // An index past the end is Missing, and a whole list that is not set is Unset.
            // Otherwise the whole list is joined with ", " and each secret item is masked.
            if (step.index > items.size() || (step.index == 0 && !isSet(*element, field)))
                return {step.index > 0 ? Cell::Missing : Cell::Unset, QString()};
            if (step.index > 0)
                return {Cell::Value, secretShown(descriptor, items.at(step.index - 1), showSecrets)};
            QStringList shown;
            for (const QString& text : items)
                shown << secretShown(descriptor, text, showSecrets);
            return {Cell::Value, shown.join(QStringLiteral(", "))};
        }
        default:
            // Any other field is Unset when not set; otherwise its text is used, masked when
            // secret.
            if (!isSet(*element, field))
                return {Cell::Unset, QString()};
            return {Cell::Value, secretShown(descriptor, textOf(*element, field), showSecrets)};
        }
    }
    // Reached only when steps is empty.
    return {Cell::Missing, QString()};
}

struct Row
{
    QString file;
    QVector<Cell> cells;
    // Holds the load error; when it is non-empty, every cell is Unread.
    QString unread;
};

QString csvField(const QString& text)
{
    // A field is quoted only when it contains a comma, a quote, CR or LF, and embedded quotes are
    // doubled: a"b becomes "a""b".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void printTable(const QStringList& paths, const QVector<Row>& rows)
{
    QVector<QStringList> lines{QStringList{QStringLiteral("FILE")} + paths};
    for (const Row& row : rows) {
        QStringList line{row.file};
        for (const Cell& cell : row.cells)
            line << shownText(cell);
        lines << line;
    }
    // There is one width per column, including the FILE header. Every column except the last is
    // padded to its widest entry plus two spaces.
    QVector<int> widths(paths.size() + 1, 0);
    for (const QStringList& line : lines)
        for (int c = 0; c < line.size(); ++c)
            widths[c] = qMax(widths[c], line.at(c).size());
    for (const QStringList& line : lines) {
        QString text;
        for (int c = 0; c < line.size(); ++c)
            text += c + 1 < line.size() ? line.at(c).leftJustified(widths[c] + 2) : line.at(c);
        out() << text << '\n';
    }
}

void printCsv(const QStringList& paths, const QVector<Row>& rows)
{
    QStringList header{QStringLiteral("file")};
    for (const QString& path : paths)
        header << csvField(path);
    // Rows end in CRLF, and the header names the file column and then each path.
    out() << header.join(QLatin1Char(',')) << "\r\n";
    for (const Row& row : rows) {
        QStringList line{csvField(row.file)};
        for (const Cell& cell : row.cells)
            line << csvField(shownText(cell));
        out() << line.join(QLatin1Char(',')) << "\r\n";
    }
}

void printJson(const QStringList& paths, const QVector<Row>& rows)
{
    for (const Row& row : rows) {
        // Each row is one compact JSON object on its own line; an unreadable file carries its
        // error instead of values.
        QJsonObject object{{QStringLiteral("file"), row.file}};
        if (!row.unread.isEmpty()) {
            object.insert(QStringLiteral("unread"), row.unread);
        } else {
            QJsonObject values;
            for (int c = 0; c < paths.size(); ++c) {
                const Cell& cell = row.cells.at(c);
                // Every cell has a state; only Value cells add "value", and only Unselected cells
                // add "selected".
                QJsonObject value{{QStringLiteral("state"), stateName(cell.state)}};
                if (cell.state == Cell::Value)
                    value.insert(QStringLiteral("value"), cell.text);
                else if (cell.state == Cell::Unselected)
                    value.insert(QStringLiteral("selected"), cell.text);
                // Keys are the path text, so two identical paths share one key.
                values.insert(paths.at(c), value);
            }
            object.insert(QStringLiteral("values"), values);
        }
        out() << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    }
}

} // namespace

int runGetTable(const QStringList& names, const QStringList& paths, const Arguments& arguments)
{
    // Text is the default format.
    const QString format = arguments.value(QStringLiteral("--format"), QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("csv"))
        throw UsageError{QStringLiteral("unknown format '%1' (text, json or csv)").arg(format)};
    const bool showSecrets = arguments.has(QStringLiteral("--show-secrets"));
    QVector<QVector<orvex::PathStep>> steps;
    // Every path is checked before any file is read, so a misspelt path fails once, as bad usage.
    for (const QString& path : paths)
        steps << schemaPath(path);
    const QStringList files = collectFiles(names, FileSelection::fromArguments(arguments));

    QVector<Row> rows;
    rows.reserve(files.size());
    // Each file is loaded and read in the first callback; the second callback appends each
    // finished row to rows.
    forEachInOrder<Row>(
        files.size(), coreCount(),
        [&](int i) {
            Row row{files.at(i), {}, {}};
            try {
                const Document document = loadDocument(files.at(i));
                for (const QVector<orvex::PathStep>& path : steps)
                    row.cells << cellAt(*document.root, path, showSecrets);
            } catch (const UsageError& e) {
                row.unread = e.message;
                row.cells.fill(Cell{Cell::Unread, QString()}, steps.size());
            }
            return row;
        },
        [&](int, Row& row) { rows << std::move(row); });

    // Load errors go to standard error before the table, and the table still lists every file.
    for (const Row& row : rows)
        if (!row.unread.isEmpty())
            err() << "orvexcfg get: " << row.unread << '\n';
    if (format == QLatin1String("csv"))
        printCsv(paths, rows);
    else if (format == QLatin1String("json"))
        printJson(paths, rows);
    else
        printTable(paths, rows);
    // Any unreadable file makes the exit code ExitUsage, even though the table has been printed.
    for (const Row& row : rows)
        if (!row.unread.isEmpty())
            return ExitUsage;
    return ExitClean;
}

} // namespace orvexcfg
