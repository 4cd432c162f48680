// orvexcfg set, unset, remove and format: changes to a document file. An
// XML document is changed in its own text, so that a diff shows only what
// changed; format is the deliberate rewrite into the writer's own form.

#include "CheckFindings.h"
#include "CheckedConversion.h"
#include "Cli.h"
#include "Documents.h"
#include "FileSet.h"
#include "ManyEdits.h"
#include "UnifiedDiff.h"

#include <orvex/DocumentEditor.h>
#include <orvex/FileReplacement.h>
#include <orvex/ReadObserver.h>
#include <orvex/detail/Registry.h>

#include <QRegularExpression>

#include <climits>

namespace orvexcfg {
namespace {

using Editor = orvex::DocumentEditor;

// A document file opened for one change: its bytes as read, its form, its
// tree, and an editor over its text (XML) or its tree (the binary forms).
struct EditedFile
{
    QString path;
    QByteArray original;
    Document document;
    Editor editor;

    explicit EditedFile(const QString& file) : path(file)
    {
        original = openDocument(path)->readAll();
        document.form = orvex::detectDocumentForm(original, original.size());
        document.root = std::make_shared<orvex::MachineConfiguration>();
        const orvex::DocumentError error = orvex::readDocument(*document.root, original, document.form);
        if (error.failed())
            throw UsageError{error.describe(path)};
        if (document.form != Form::Xml)
            editor.open(*document.root);
        else if (!editor.open(original))
            throw UsageError{QStringLiteral("%1: %2").arg(path, editor.errorString())};
    }
};

// A line of a diff with the values of secret fields masked.
QString masked(QString line)
{
    static const QRegularExpression secrets = [] {
        QStringList names;
        for (const orvex::detail::ClassInfo* info : orvex::detail::allClasses()) {
            for (int i = 0; i < info->fieldCount; ++i) {
                if (info->fields[i].secret)
                    names << QRegularExpression::escape(info->fields[i].xmlName);
            }
        }
        names.removeDuplicates();
        return QRegularExpression(QStringLiteral("(<(%1)>)[^<]*(</\\2>)").arg(names.join(QLatin1Char('|'))));
    }();
    return line.replace(secrets, QStringLiteral("\\1***\\3"));
}

// What a rewrite would lose: the paths of the elements and attributes that
// the schema does not know where they stand, as the reader notes them.
QStringList unknownContent(const QByteArray& xml)
{
    FindingCollector findings(false);
    {
        const orvex::ObservedRead observed(findings);
        orvex::MachineConfiguration root;
        orvex::readDocument(root, xml, Form::Xml);
    }
    QStringList paths;
    for (const Finding& finding : findings.findings()) {
        if (finding.rule == QLatin1String("unknown-element") || finding.rule == QLatin1String("misplaced-element") ||
            finding.rule == QLatin1String("unknown-attribute"))
            paths << finding.path;
    }
    return paths;
}

// Reports a refused edit: a bad path is bad usage, anything else a refused change.
int refused(const char* command, const Editor& editor)
{
    switch (editor.error()) {
    case Editor::Error::ItemIndex: // the editor's append is this tool's --append
        throw UsageError{editor.errorString() + QLatin1String(" or use --append")};
    case Editor::Error::Path:
    case Editor::Error::Document:
        throw UsageError{editor.errorString()};
    default:
        break;
    }
    err() << "orvexcfg " << command << ": refused: " << editor.errorString() << '\n';
    return ExitFindings;
}

// Prints the diff (--dry-run), or replaces the file when its bytes change.
int finish(const char* command, const QString& path, const QByteArray& original, const QString& before,
           const QString& after, const QByteArray& data, bool dryRun)
{
    if (dryRun) {
        out() << maskedDiff(unifiedDiff(path, before, after));
        return ExitClean;
    }
    QString error;
    if (data == original || orvex::replaceFile(path, data, &error, &original))
        return ExitClean;
    err() << "orvexcfg " << command << ": " << path << ": " << error << '\n';
    return error.startsWith(QLatin1String("changed")) ? ExitFindings : ExitUsage;
}

// The edited file's new bytes (a binary form written anew and checked) and
// the texts a reviewer compares: the document's own, or the XML of a binary form.
int finishEdit(const char* command, EditedFile& file, bool dryRun)
{
    if (file.document.form == Form::Xml)
        return finish(command, file.path, file.original, QString::fromUtf8(file.original), file.editor.text(),
                      file.editor.bytes(), dryRun);
    QStringList problems;
    const QByteArray data = convertChecked(file.editor.document(), file.document.form, &problems);
    if (!problems.isEmpty()) {
        err() << "orvexcfg " << command << ": refused: " << problems.join(QStringLiteral("; ")) << '\n';
        return ExitFindings;
    }
    const auto xmlOf = [](const orvex::MachineConfiguration& root) {
        return QString::fromUtf8(orvex::writeDocument(root, Form::Xml));
    };
    return finish(command, file.path, file.original, xmlOf(*file.document.root), xmlOf(file.editor.document()), data,
                  dryRun);
}

int runSet(const Arguments& arguments)
{
    const QStringList names = arguments.positional.mid(0, arguments.positional.size() - 2);
    const QString path = arguments.positional.at(arguments.positional.size() - 2);
    const QString value = arguments.positional.last();
    if (namesMany(names))
        return runManyEdits(
            names, {"set", arguments.has(QStringLiteral("--append")) ? ManyEdit::Append : ManyEdit::Set, path, value},
            arguments);
    EditedFile file(names.first());
    const bool done =
        arguments.has(QStringLiteral("--append")) ? file.editor.append(path, value) : file.editor.set(path, value);
    return done ? finishEdit("set", file, arguments.has(QStringLiteral("--dry-run"))) : refused("set", file.editor);
}

int runUnset(const Arguments& arguments)
{
    const QStringList names = arguments.positional.mid(0, arguments.positional.size() - 1);
    if (namesMany(names))
        return runManyEdits(names, {"unset", ManyEdit::Unset, arguments.positional.last(), QString()}, arguments);
    EditedFile file(names.first());
    const bool done = file.editor.unset(arguments.positional.last());
    return done ? finishEdit("unset", file, arguments.has(QStringLiteral("--dry-run"))) : refused("unset", file.editor);
}

int runRemove(const Arguments& arguments)
{
    const QStringList names = arguments.positional.mid(0, arguments.positional.size() - 1);
    if (namesMany(names))
        return runManyEdits(names, {"remove", ManyEdit::Remove, arguments.positional.last(), QString()}, arguments);
    EditedFile file(names.first());
    const bool done = file.editor.remove(arguments.positional.last());
    return done ? finishEdit("remove", file, arguments.has(QStringLiteral("--dry-run")))
                : refused("remove", file.editor);
}

int runFormat(const Arguments& arguments)
{
    const QString path = arguments.positional.at(0);
    EditedFile file(path);
    if (file.document.form == Form::Xml && !arguments.has(QStringLiteral("--force"))) {
        const QStringList unknown = unknownContent(file.original);
        if (!unknown.isEmpty()) {
            err() << "orvexcfg format: " << path << " holds elements the schema does not know; rewriting it would "
                  << "lose them (use --force to rewrite anyway):\n";
            for (const QString& place : unknown)
                err() << "  " << place << '\n';
            return ExitFindings;
        }
    }
    QStringList problems;
    const QByteArray data = convertChecked(*file.document.root, file.document.form, &problems);
    if (!problems.isEmpty()) {
        err() << "orvexcfg format: refused: " << problems.join(QStringLiteral("; ")) << '\n';
        return ExitFindings;
    }
    const QString after = QString::fromUtf8(orvex::writeDocument(*file.document.root, Form::Xml));
    const QString before = file.document.form == Form::Xml ? file.editor.text() : after;
    return finish("format", path, file.original, before, after, data, arguments.has(QStringLiteral("--dry-run")));
}

const Option kDryRun{"--dry-run", nullptr, "Print the diff the change would make and write nothing."};

} // namespace

QString maskedDiff(const QString& diff)
{
    QStringList lines = diff.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = masked(line);
    return lines.join(QLatin1Char('\n'));
}

const Command setCommand{
    "set",
    "FILE|FOLDER... PATH VALUE",
    3,
    INT_MAX,
    {{"--append", nullptr, "Give the path's list without an index a new item."},
     kDryRun,
     {"--force", nullptr, "Accepted for older scripts: set keeps elements the schema does not know."},
     kIncludeOption,
     kExcludeOption},
    "Changes one field. An XML file changes only in the value's characters: its\n"
    "layout, comments, encoding and unknown elements stay as they are, and a\n"
    "missing element is inserted where the writer would put it, indented like\n"
    "its siblings. The value is checked with the field's own rule. A list needs\n"
    "an item index (one past the end appends an item) or --append. The file is\n"
    "replaced atomically, keeps its mode, and is left alone when it changed\n"
    "since it was read. A VALUE that starts with -- follows --:\n"
    "orvexcfg set FILE PATH -- --VALUE.\n"
    "Over several files (or the XML files below a FOLDER) the change is one:\n"
    "every file's edit is made and checked first, and when one is refused, no\n"
    "file is written and every refusal is listed.",
    runSet};

const Command unsetCommand{"unset",
                           "FILE|FOLDER... PATH",
                           2,
                           INT_MAX,
                           {kDryRun, kIncludeOption, kExcludeOption},
                           "Removes a field's element or attribute, with its line when it stands alone\n"
                           "on it, or every item of a list. Nothing to remove is no error. Over several\n"
                           "files, as one change, as set does.",
                           runUnset};

const Command removeCommand{"remove",
                            "FILE|FOLDER... PATH[i]",
                            2,
                            INT_MAX,
                            {kDryRun, kIncludeOption, kExcludeOption},
                            "Removes one list item, for example Applications/Ombrel/Tracker[2]. Over\n"
                            "several files, as one change, as set does.",
                            runRemove};

const Command formatCommand{
    "format",
    "FILE",
    1,
    1,
    {kDryRun, {"--force", nullptr, "Rewrite a document even if it holds elements the schema does not know."}},
    "Rewrites FILE in the writer's own form: XML with its declaration, UTF-8 and\n"
    "four spaces of indentation, comments dropped. A document that holds\n"
    "elements the schema does not know is refused (they would be lost) unless\n"
    "--force is given.",
    runFormat};

} // namespace orvexcfg
