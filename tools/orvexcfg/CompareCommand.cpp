// orvexcfg compare: the values that differ across an installation's files,
// each with the files that hold it, the most common first, so that the odd
// workstation stands out.

#include "Cli.h"
#include "Documents.h"
#include "FileSet.h"
#include "OrderedParallel.h"

#include <orvex/Paths.h>
#include <orvex/Reflection.h>

#include <QBitArray>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>

namespace orvexcfg {

using namespace orvex::reflect;

namespace {

// A value as a file holds it: what it reads as, and the text the file says
// where that differs. An element's presence is the value "present".
struct Value
{
    // The value as it reads after parsing. Equality and hashing use this and `written` only.
    QString read;
    QString written; // null when the file's text is what it reads as
    // Not compared or hashed, so values that differ only here count as one value, and the path
    // keeps the flag of the first file that held it.
    bool secret = false;

    bool operator==(const Value& other) const { return read == other.read && written == other.written; }
};

// Hashes exactly the fields operator== compares. The second seed stops the two hashes from
// cancelling out when read and written are the same string, which a shared seed would XOR to zero.
uint qHash(const Value& value, uint seed = 0)
{
    return ::qHash(value.read, seed) ^ ::qHash(value.written, seed + 1);
}

using FlatDocument = QVector<QPair<QString, Value>>;

// The texts of an XML document's values as written, by path: the same
// paths as the tree's, found through the schema.
QHash<QString, QString> writtenTexts(const QByteArray& data)
{
    // Leaf texts keyed by the same path strings that flatten builds, so the two tables can be
    // joined by path.
    QHash<QString, QString> texts;
    struct Open
    {
        // Elements the schema does not know still get an entry with null info, which keeps pushes
        // and pops balanced below them.
        const ClassInfo* info; // null inside what the schema does not know
        QString path;
        QHash<QString, int> counts;
    };
    QVector<Open> stack;
    QXmlStreamReader reader(data);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Each start tag pushed one entry, and leaf values never push, so each end tag pops its
        // own element's entry.
        if (token == QXmlStreamReader::EndElement) {
            stack.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const ClassInfo* info = nullptr;
        QString path;
        // The document's root is taken as MachineConfiguration whatever its tag says, and its path
        // stays empty.
        if (stack.isEmpty()) {
            info = &classOf(orvex::MachineConfiguration());
        } else if (const ClassInfo* parent = stack.last().info) {
            const int field = orvex::fieldByXmlName(*parent, reader.name());
            const FieldInfo* descriptor = field < 0 ? nullptr : &orvex::fieldAt(*parent, field);
            if (descriptor && !orvex::fieldIsAttribute(*descriptor)) {
                const QString name = reader.name().toString();
                const bool list = orvex::fieldKind(*descriptor) == FieldKind::ElementList ||
                                  orvex::fieldKind(*descriptor) == FieldKind::StringList;
                path = orvex::joinPath(stack.last().path, name);
                // Counts run per parent and per name and start at 1. The second <Tracker> under
                // one parent gets index 2, the same numbering flatten gives list items.
                if (list)
                    path = orvex::itemStep(path, ++stack.last().counts[name]);
                if (orvex::fieldKind(*descriptor) != FieldKind::Element &&
                    orvex::fieldKind(*descriptor) != FieldKind::ElementList) {
                    // Values and string-list items are leaves: their text is stored and any
                    // children are skipped.
                    texts.insert(path, reader.readElementText(QXmlStreamReader::SkipChildElements));
                    continue; // readElementText consumed the end tag
                }
                info = &*orvex::fieldChildClass(*descriptor);
            }
        }
        if (info) {
            // Only attributes the schema marks as attributes are recorded, each under its
            // element's path plus "@name".
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                const int field = orvex::fieldByXmlName(*info, attribute.name());
                if (field >= 0 && orvex::fieldIsAttribute(orvex::fieldAt(*info, field)))
                    texts.insert(orvex::joinPath(path, QLatin1Char('@') + attribute.name().toString()),
                                 attribute.value().toString());
            }
        }
        stack.append({info, path, {}});
    }
    return texts;
}

// Every value a document holds, by path, in document order.
FlatDocument flatten(const Element& root, const QHash<QString, QString>& written)
{
    FlatDocument values;
    // Stores the file's text only when the XML holds this path and its text differs from what the
    // value reads as. With text "no" that reads as "true", the entry is {"true", "no"}; otherwise
    // `written` stays null.
    const auto add = [&](const QString& path, const QString& read, bool secret) {
        const auto text = written.constFind(path);
        values.append({path, Value{read, text != written.constEnd() && *text != read ? *text : QString(), secret}});
    };
    orvex::forEachElementWithPath(root, orvex::WalkChildren::Present, [&](const Element& element, const QString& path) {
        // The root has an empty path and gets no presence entry. Every other present element gets
        // "present", so a file lacking the element shows up as "(absent)".
        if (!path.isEmpty())
            values.append({path, Value{QStringLiteral("present"), QString(), false}});
        const ClassInfo& info = classOf(element);
        for (int i = 0; i < orvex::fieldCount(info); ++i) {
            const FieldInfo& field = orvex::fieldAt(info, i);
            // Child elements are skipped here because the walk visits each of them with its own
            // path.
            if (orvex::fieldKind(field) == FieldKind::Element || orvex::fieldKind(field) == FieldKind::ElementList)
                continue;
            // Unset fields add nothing. groupsAt later reports their absence as an unset group.
            if (!isSet(element, i))
                continue;
            const QString fieldPath = orvex::joinPath(path, orvex::fieldStep(field));
            if (orvex::fieldKind(field) == FieldKind::StringList) {
                const QVector<QString> items = stringItems(element, i);
                // Items are numbered from 1, matching the counts in writtenTexts.
                for (int n = 0; n < items.size(); ++n)
                    add(orvex::itemStep(fieldPath, n + 1), items.at(n), orvex::fieldIsSecret(field));
            } else {
                add(fieldPath, textOf(element, i), orvex::fieldIsSecret(field));
            }
        }
    });
    return values;
}

// --ignore: a pattern with '/' names paths from the root, one without names
// any step; '*' stands for any text within a step, a step without an index
// any item, and what a pattern names is ignored with everything below it.
class IgnoredPaths
{
public:
    explicit IgnoredPaths(const QStringList& patterns)
    {
        for (const QString& pattern : patterns) {
            QStringList steps = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // A leading root class name is dropped when more steps follow, so
            // "MachineConfiguration/HostName" means the same as "/HostName". A lone root name is
            // kept as a step.
            if (steps.size() > 1 && steps.first() == orvex::MachineConfiguration::GetStaticObjectName())
                steps.removeFirst();
            // Patterns made only of slashes, such as "/" or "//", leave no step.
            if (steps.isEmpty())
                throw UsageError{QStringLiteral("--ignore: '%1' names no path").arg(pattern)};
            // Anchoring comes from the raw pattern, so "/HostName" has one step but is still
            // matched from the root.
            Pattern compiled{pattern.contains(QLatin1Char('/')), {}};
            for (const QString& step : steps)
                compiled.steps << stepExpression(step);
            m_patterns << compiled;
        }
    }

    bool covers(const QString& path) const
    {
        if (m_patterns.isEmpty())
            return false;
        const QStringList steps = path.split(QLatin1Char('/'));
        for (const Pattern& pattern : m_patterns) {
            if (pattern.anchored) {
                // The pattern's steps must match the path's first steps in order. Deeper steps may
                // follow, so "Frame" anchored covers "Frame/Administration/MyIPAddress". A pattern
                // longer than the path fails.
                bool all = pattern.steps.size() <= steps.size();
                for (int i = 0; all && i < pattern.steps.size(); ++i)
                    all = pattern.steps.at(i).match(steps.at(i)).hasMatch();
                if (all)
                    return true;
            } else {
                // An unanchored pattern has no '/' and so exactly one step. That step is tried
                // against every step of the path, so "HostName" covers any path with a HostName or
                // HostName[n] step, and all below it.
                for (const QString& step : steps)
                    if (pattern.steps.first().match(step).hasMatch())
                        return true;
            }
        }
        return false;
    }

private:
    struct Pattern
    {
        bool anchored;
        QVector<QRegularExpression> steps;
    };

    // Literal text is escaped and each '*' becomes ".*". Paths are already split on '/', so a star
    // never crosses a step. Without '[', an optional "[n]" is allowed: "System" matches "System"
    // and "System[3]", while "System[2]" matches only that item.
    static QRegularExpression stepExpression(const QString& step)
    {
        QStringList parts;
        for (const QString& part : step.split(QLatin1Char('*')))
            parts << QRegularExpression::escape(part);
        QString expression = parts.join(QStringLiteral(".*"));
        if (!step.contains(QLatin1Char('[')))
            expression += QStringLiteral("(\\[[0-9]+\\])?");
        return QRegularExpression(QRegularExpression::anchoredPattern(expression));
    }

    QVector<Pattern> m_patterns;
};

// One file read, flattened, ignored paths left out; or why it was not read.
struct FileValues
{
    FlatDocument values;
    QString unread;
};

// A UsageError raised while opening or parsing becomes `unread` instead of propagating, so one bad
// file does not stop the others.
FileValues readValues(const QString& name, const IgnoredPaths& ignored)
{
    FileValues file;
    try {
        const std::unique_ptr<QFile> opened = openDocument(name);
        const QByteArray data = opened->readAll();
        // The form is detected from the first eight bytes and the total size.
        const Form form = orvex::detectDocumentForm(data.left(8), data.size());
        orvex::MachineConfiguration root;
        const orvex::DocumentError error = orvex::readDocument(root, data, form);
        if (error.failed())
            throw UsageError{error.describe(name)};
        // Written texts are only looked up for XML. Other forms get an empty table, so each of
        // their values has a null `written`.
        const FlatDocument all = flatten(root, form == Form::Xml ? writtenTexts(data) : QHash<QString, QString>());
        for (const auto& entry : all)
            if (!ignored.covers(entry.first))
                file.values << entry;
    } catch (const UsageError& e) {
        file.unread = e.message;
    }
    return file;
}

// Which files hold which value at one path.
struct PathValues
{
    // Indexed by the same file indexes as the command's file list. A clear bit means the file
    // lacks this path or was not read.
    QString path;
    QBitArray held;                // files that hold a value here
    QVector<Value> values;         // in order of first appearance
    // filesOf[v] lists the files holding values[v], and indexOf maps a value back to v.
    QVector<QVector<int>> filesOf; // per value
    QHash<Value, int> indexOf;
};

class Installation
{
public:
    // `files` sizes every held bit array, so each file index passed to add must be below it.
    explicit Installation(int files) : m_files(files) {}

    // Paths are kept in order of first sighting over the add calls, which is the order the report
    // prints them in.
    void add(int file, const FlatDocument& values)
    {
        for (const auto& entry : values) {
            auto found = m_pathIndex.constFind(entry.first);
            int index = found == m_pathIndex.constEnd() ? -1 : *found;
            if (index < 0) {
                index = m_paths.size();
                m_pathIndex.insert(entry.first, index);
                m_paths.append({entry.first, QBitArray(m_files), {}, {}, {}});
            }
            PathValues& path = m_paths[index];
            path.held.setBit(file);
            auto value = path.indexOf.constFind(entry.second);
            int v = value == path.indexOf.constEnd() ? -1 : *value;
            if (v < 0) {
                v = path.values.size();
                path.indexOf.insert(entry.second, v);
                path.values << entry.second;
                path.filesOf.append(QVector<int>());
            }
            path.filesOf[v] << file;
        }
    }

    const QVector<PathValues>& paths() const { return m_paths; }
    // Returns -1 for a path no read file held, including the empty parent of a top-level path.
    int indexOfPath(const QString& path) const { return m_pathIndex.value(path, -1); }

private:
    int m_files;
    QHash<QString, int> m_pathIndex;
    QVector<PathValues> m_paths;
};

// One value at a differing path and the files that hold it; an unset value
// has a null `value.read`.
struct Group
{
    Value value;
    bool unset = false;
    QVector<int> files;
    bool element = false; // an element's presence rather than a value
};

// A path counts as an element's presence when its only value is "present" with no written text.
bool isElement(const PathValues& path)
{
    return path.values.size() == 1 && path.values.first().read == QLatin1String("present") &&
           path.values.first().written.isNull();
}

QString parentOf(const QString& path)
{
    // "A/B[2]/C" gives "A/B[2]"; a top-level path gives an empty string.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

class Comparison
{
public:
    // Keeps references, so the installation and the read flags must outlive the comparison.
    Comparison(const Installation& installation, const QVector<bool>& read, int baseline)
        : m_installation(installation), m_read(read), m_baseline(baseline)
    {}

    // The groups at `path` when the files differ there, most common first
    // (the baseline's first with a baseline); empty when they agree. A file
    // without the element a value stands in counts at the element only.
    QVector<Group> groupsAt(const PathValues& path) const
    {
        QVector<Group> groups;
        for (int v = 0; v < path.values.size(); ++v)
            groups.append({path.values.at(v), false, path.filesOf.at(v), isElement(path)});
        QVector<int> unset;
        const int parent = m_installation.indexOfPath(parentOf(path.path));
        for (int file = 0; file < m_read.size(); ++file) {
            // A file is unset here only if it was read, lacks this path, and holds the parent
            // element (or the path has no recorded parent). A file missing Frame is reported once
            // as Frame "(absent)", not again for each value below Frame.
            const bool parentHeld = parent < 0 || m_installation.paths().at(parent).held.testBit(file);
            if (m_read.at(file) && !path.held.testBit(file) && parentHeld)
                unset << file;
        }
        if (!unset.isEmpty())
            groups.append({Value{}, true, unset, isElement(path)});
        // A stable sort by descending file count: ties keep their first-appearance order, and the
        // unset group, appended last, stays behind its ties.
        std::stable_sort(groups.begin(), groups.end(),
                         [](const Group& a, const Group& b) { return a.files.size() > b.files.size(); });
        // Without a baseline, a single group means every read file agrees.
        if (m_baseline < 0)
            return groups.size() > 1 ? groups : QVector<Group>();
        // With a baseline: its value first, then only the files that differ from it.
        const auto own =
            std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.files.contains(m_baseline); });
        // Nothing is reported when the baseline falls in no group, for example when it lacks the
        // parent element, or when all files share the baseline's value.
        if (own == groups.end() || groups.size() == 1)
            return {};
        // Moves the baseline's group to the front and keeps the others in order. With [A:{0,1,2},
        // B:{3}] and baseline 3, the result is [B:{3}, A:{0,1,2}]; B's file list is then cut to
        // just the baseline.
        std::rotate(groups.begin(), own, own + 1);
        groups.first().files = {m_baseline};
        return groups;
    }

private:
    const Installation& m_installation;
    const QVector<bool>& m_read;
    int m_baseline;
};

QString shownValue(const Group& group, bool showSecrets)
{
    // Element presence is shown as present or absent even when it is unset, before the unset
    // check.
    if (group.element)
        return group.unset ? QStringLiteral("(absent)") : QStringLiteral("(present)");
    if (group.unset)
        return QStringLiteral("(unset)");
    if (group.value.secret && !showSecrets)
        return maskedSecret();
    const QString read = QLatin1Char('"') + group.value.read + QLatin1Char('"');
    if (group.value.written.isNull())
        return read;
    // Reads, for example: "no", which reads as "true".
    return QStringLiteral("\"%1\", which reads as %2").arg(group.value.written, read);
}

// With 10 indexes and `shown` at 8, lists eight names and then "and 2 more".
QString fileList(const QStringList& files, const QVector<int>& indexes, int shown)
{
    QStringList names;
    for (int i = 0; i < indexes.size() && i < shown; ++i)
        names << files.at(indexes.at(i));
    if (indexes.size() > shown)
        names << QStringLiteral("and %1 more").arg(indexes.size() - shown);
    return names.join(QStringLiteral(", "));
}

QString fileCount(int count)
{
    return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

int runCompare(const Arguments& arguments)
{
    // Both the format and the ignore patterns are checked before any file is read, so bad usage
    // fails early.
    const QString format = arguments.value(QStringLiteral("--format"), QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        throw UsageError{QStringLiteral("unknown format '%1' (text or json)").arg(format)};
    const bool showSecrets = arguments.has(QStringLiteral("--show-secrets"));
    const IgnoredPaths ignored(arguments.all(QStringLiteral("--ignore")));
    QStringList files = collectFiles(arguments.positional, FileSelection::fromArguments(arguments));
    int baseline = -1;
    if (arguments.values.contains(QStringLiteral("--baseline"))) {
        const QString reference = arguments.value(QStringLiteral("--baseline"));
        // QFileInfo equality lets another spelling of the same file match. A baseline not among
        // the files is appended and compared as well.
        for (int i = 0; i < files.size() && baseline < 0; ++i)
            if (QFileInfo(files.at(i)) == QFileInfo(reference))
                baseline = i;
        if (baseline < 0) {
            baseline = files.size();
            files << reference;
        }
    }
    // Counted after the baseline is added, so one file plus a different baseline is enough.
    if (files.size() < 2)
        throw UsageError{QStringLiteral("compare needs two files or more")};

    Installation installation(files.size());
    QVector<bool> read(files.size(), false);
    int code = ExitClean;
    // readValues may run on several cores. The second callback gets each result with its index; it
    // reports unread files and leaves their read flag false, so they yield no unset groups.
    forEachInOrder<FileValues>(
        files.size(), coreCount(), [&](int i) { return readValues(files.at(i), ignored); },
        [&](int i, FileValues& file) {
            if (!file.unread.isEmpty()) {
                err() << "orvexcfg compare: " << file.unread << '\n';
                code = ExitUsage;
                // Without a readable baseline nothing can be compared with it, so the whole
                // command fails.
                if (i == baseline)
                    throw UsageError{QStringLiteral("the baseline cannot be read")};
                return;
            }
            read[i] = true;
            installation.add(i, file.values);
        });

    const Comparison comparison(installation, read, baseline);
    // Only text output is cut to this many names; JSON lists every file.
    constexpr int kFilesShown = 8;
    int differing = 0;
    for (const PathValues& path : installation.paths()) {
        const QVector<Group> groups = comparison.groupsAt(path);
        if (groups.isEmpty())
            continue;
        ++differing;
        if (format == QLatin1String("json")) {
            QJsonArray values;
            for (int g = 0; g < groups.size(); ++g) {
                const Group& group = groups.at(g);
                QJsonObject object;
                // An unset value, whether a value or an element, is written as JSON null. A
                // present element is written as "present".
                if (group.unset)
                    object.insert(QStringLiteral("value"), QJsonValue::Null);
                else
                    object.insert(QStringLiteral("value"),
                                  group.value.secret && !showSecrets ? maskedSecret() : group.value.read);
                if (!group.unset && !group.value.written.isNull())
                    object.insert(QStringLiteral("written"),
                                  group.value.secret && !showSecrets ? maskedSecret() : group.value.written);
                // Only the first group can be the baseline's, because groupsAt puts it first.
                if (baseline >= 0 && g == 0)
                    object.insert(QStringLiteral("baseline"), true);
                QJsonArray names;
                for (int file : group.files)
                    names.append(files.at(file));
                object.insert(QStringLiteral("files"), names);
                values.append(object);
            }
            out() << QJsonDocument(QJsonObject{{QStringLiteral("path"), path.path}, {QStringLiteral("values"), values}})
                         .toJson(QJsonDocument::Compact)
                  << '\n';
            continue;
        }
        out() << path.path << ":\n";
        for (int g = 0; g < groups.size(); ++g) {
            const Group& group = groups.at(g);
            out() << "    " << shownValue(group, showSecrets) << ": "
                  << (baseline >= 0 && g == 0 ? QStringLiteral("baseline") : fileCount(group.files.size())) << ": "
                  << fileList(files, group.files, kFilesShown) << '\n';
        }
    }
    if (format == QLatin1String("text") && differing == 0)
        out() << "no differences in " << fileCount(files.size()) << '\n';
    // An unread file's ExitUsage takes precedence over findings; ExitFindings is returned only
    // when all files were read and some path differs.
    if (code == ExitClean && differing > 0)
        code = ExitFindings;
    return code;
}

} // namespace

// Registers compare with its options and help text. runCompare receives the arguments once they
// are parsed by this table.
const Command compareCommand{"compare",
                             "FILE|FOLDER...",
                             1,
                             INT_MAX,
                             {{"--baseline", "FILE", "Compare each file with FILE instead of with each other."},
                              {"--ignore", "PATTERN",
                               "Leave out the paths PATTERN names (HostName, Frame/Administration/MyIPAddress,\n"
                               "addons/*/System/*/@name): with '/' from the root, without any step; repeatable."},
                              {"--format", "text|json", "json: one JSON object per differing path and line."},
                              {"--show-secrets", nullptr, "Print secret values instead of ***."},
                              kIncludeOption,
                              kExcludeOption},
                             "Lists every path whose value differs between the files (the XML files below\n"
                             "each FOLDER included): each value with the files that hold it, the most\n"
                             "common first, so that the odd file stands out. A value whose text is not\n"
                             "what it reads as shows both (\"no\", which reads as \"true\"). Exit 1 when\n"
                             "the files differ.",
                             runCompare};

} // namespace orvexcfg
