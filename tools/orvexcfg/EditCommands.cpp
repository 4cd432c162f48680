// orvexcfg set, unset, remove and format: changes to a document file. An
// XML document is changed in its own text, so that a diff shows only what
// changed; format is the deliberate rewrite into the writer's own form.

#include "ArgumentBytes.h"
#include "CheckedConversion.h"
#include "Cli.h"
#include "Documents.h"
#include "FileSet.h"
#include "ManyEdits.h"
#include "UnifiedDiff.h"

#include <orvex/DocumentEditor.h>
#include <orvex/FileReplacement.h>

#include <climits>

namespace orvexcfg {
namespace {

using Editor = orvex::DocumentEditor;

// A document file opened for one change: locked from its read until its
// replacement, its bytes as read, its form and text as a reviewer compares
// them, and an editor over its text (XML) or its tree (the binary forms).
// The document is read once, by the editor.
struct EditedFile
{
    QString path;
    orvex::LockedFile file;
    QByteArray original;
    Form form = Form::Xml;
    Editor editor;
    QString before; // the text a diff starts from: the file's own, decoded, or a binary form's XML

    EditedFile(const QString& name, const Arguments& arguments) : path(name)
    {
        // --force: an edit may add a finding, as it may write a protected file.
        editor.setRefusesNewFindings(!arguments.has(QStringLiteral("--force")));
        openDocument(path); // says why a path cannot be read at all
        QString error;
        if (!file.open(path, &error))
            throw UsageError{QStringLiteral("%1: %2").arg(path, error)};
        original = file.bytes();
        form = orvex::detectDocumentForm(original, original.size());
        if (form == Form::Xml && editor.open(original, path)) {
            before = editor.text();
            return;
        }
        // A binary form, or XML the editor cannot take: the reader's own account.
        orvex::MachineConfiguration root;
        const orvex::DocumentError read = orvex::readDocument(root, original, form);
        if (read.failed())
            throw UsageError{read.describe(path)};
        if (form == Form::Xml)
            throw UsageError{editor.errorString()};
        editor.open(root);
        before = xmlOf(root);
    }

    static QString xmlOf(const orvex::MachineConfiguration& root)
    {
        return QString::fromUtf8(orvex::writeDocument(root, Form::Xml));
    }
};

// A value whose bytes the locale's encoding does not give reached us with
// replacement characters: storing it would store something not typed.
void refuseInvalidBytes(const QString& value)
{
    if (const auto bad = invalidByteOf(value))
        throw UsageError{QStringLiteral("the value's byte %1 (0x%2) is not valid %3, the locale's encoding")
                             .arg(bad->offset + 1)
                             .arg(bad->byte, 2, 16, QLatin1Char('0'))
                             .arg(bad->encoding)};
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
    case Editor::Error::Finding:
        err() << "orvexcfg " << command << ": refused: " << editor.errorString()
              << " (--force makes the edit anyway)\n";
        return ExitFindings;
    default:
        break;
    }
    err() << "orvexcfg " << command << ": refused: " << editor.errorString() << '\n';
    return ExitFindings;
}

} // namespace

QString protection(const orvex::LockedFile& file)
{
    if (file.isReadOnly())
        return QStringLiteral("read-only; not overwritten (--force writes it anyway)");
    if (file.linkCount() > 1)
        return QStringLiteral("has %1 hard links, which a replacement would split; not overwritten (--force "
                              "replaces this name's file anyway)")
            .arg(file.linkCount());
    return QString();
}

namespace {

// Prints the diff (--dry-run), or replaces the file when its bytes change.
int finish(const char* command, EditedFile& file, const QString& after, const QByteArray& data,
           const Arguments& arguments)
{
    if (arguments.has(QStringLiteral("--dry-run"))) {
        out() << maskedDiff(file.path, file.before, after);
        return ExitClean;
    }
    if (data == file.original)
        return ExitClean;
    const QString protectedBy = arguments.has(QStringLiteral("--force")) ? QString() : protection(file.file);
    if (!protectedBy.isEmpty()) {
        err() << "orvexcfg " << command << ": refused: " << file.path << ": " << protectedBy << '\n';
        return ExitFindings;
    }
    QString error;
    if (file.file.replace(data, &error))
        return ExitClean;
    err() << "orvexcfg " << command << ": " << file.path << ": " << error << '\n';
    return error.startsWith(QLatin1String("changed")) ? ExitFindings : ExitUsage;
}

// The edited file's new bytes (a binary form written anew and checked) and
// the texts a reviewer compares: the document's own, or the XML of a binary form.
int finishEdit(const char* command, EditedFile& file, const Arguments& arguments)
{
    if (file.form == Form::Xml)
        return finish(command, file, file.editor.text(), file.editor.bytes(), arguments);
    QStringList problems;
    const QByteArray data = convertChecked(file.editor.document(), file.form, &problems);
    if (!problems.isEmpty()) {
        err() << "orvexcfg " << command << ": refused: " << problems.join(QStringLiteral("; ")) << '\n';
        return ExitFindings;
    }
    return finish(command, file, EditedFile::xmlOf(file.editor.document()), data, arguments);
}

QVector<orvex::DocumentEditor::Change> setAssignments(const QStringList& given, bool append, QStringList* files)
{
    // PATH VALUE; FILE PATH=VALUE; or two or more PATH=VALUE after the files.
    // A path holds no '=', so a next-to-last argument with one is an assignment.
    int first = given.size() - 2;
    if (given.size() == 2 && given.last().contains(QLatin1Char('=')))
        first = 1;
    else if (given.size() >= 3 && given.at(given.size() - 2).contains(QLatin1Char('='))) {
        first = given.size() - 1;
        while (first > 1 && given.at(first - 1).contains(QLatin1Char('=')))
            --first;
    }
    if (first < 1)
        throw UsageError{QStringLiteral("missing arguments")};
    const auto kind = append ? Editor::Change::Kind::Append : Editor::Change::Kind::Set;
    QVector<Editor::Change> changes;
    const QStringList rest = given.mid(first);
    if (!rest.first().contains(QLatin1Char('=')) || (rest.size() == 2 && !rest.at(0).contains(QLatin1Char('=')))) {
        changes.append({kind, rest.at(0), rest.at(1)});
    } else {
        for (const QString& assignment : rest) {
            const int equals = assignment.indexOf(QLatin1Char('='));
            changes.append({kind, assignment.left(equals), assignment.mid(equals + 1)});
        }
    }
    for (const Editor::Change& change : changes)
        refuseInvalidBytes(change.value);
    *files = given.mid(0, first);
    return changes;
}

int runSet(const Arguments& arguments)
{
    QStringList names;
    const QVector<Editor::Change> changes =
        setAssignments(arguments.positional, arguments.has(QStringLiteral("--append")), &names);
    if (namesMany(names))
        return runManyEdits(names, {"set", changes}, arguments);
    EditedFile file(names.first(), arguments);
    return file.editor.apply(changes) ? finishEdit("set", file, arguments) : refused("set", file.editor);
}

namespace {

// unset and remove: one path, one change, in one file or many.
int runPathEdit(const Arguments& arguments, const char* command, Editor::Change::Kind kind)
{
    const QStringList names = arguments.positional.mid(0, arguments.positional.size() - 1);
    const QVector<Editor::Change> changes{{kind, arguments.positional.last(), QString()}};
    if (namesMany(names))
        return runManyEdits(names, {command, changes}, arguments);
    EditedFile file(names.first(), arguments);
    return file.editor.apply(changes) ? finishEdit(command, file, arguments) : refused(command, file.editor);
}

} // namespace

int runUnset(const Arguments& arguments)
{
    return runPathEdit(arguments, "unset", Editor::Change::Kind::Unset);
}

int runRemove(const Arguments& arguments)
{
    return runPathEdit(arguments, "remove", Editor::Change::Kind::Remove);
}

int runFormat(const Arguments& arguments)
{
    const QString path = arguments.positional.at(0);
    EditedFile file(path, arguments);
    // What the rewrite would lose or say otherwise (names the schema does not
    // know, texts read leniently, …) is refused unless forced.
    if (!admitChangedReadings("format", path, changedReadings(file.original), file.editor.document(),
                              arguments.has(QStringLiteral("--force"))))
        return ExitFindings;
    QStringList problems;
    const orvex::MachineConfiguration& root = file.editor.document();
    const QByteArray data = convertChecked(root, file.form, &problems);
    if (!problems.isEmpty()) {
        err() << "orvexcfg format: refused: " << problems.join(QStringLiteral("; ")) << '\n';
        return ExitFindings;
    }
    return finish("format", file, EditedFile::xmlOf(root), data, arguments);
}

const Option kDryRun{"--dry-run", nullptr, "Print the diff the change would make and write nothing."};
const Option kForce{"--force", nullptr,
                    "Make an edit that adds a finding, or write a read-only file or one with several hard links "
                    "(the other names keep the old content)."};

} // namespace

QString maskedDiff(const QString& name, const QString& before, const QString& after)
{
    const QString maskedBefore = orvex::maskedDocumentText(before);
    const QString maskedAfter = orvex::maskedDocumentText(after);
    if (maskedBefore.isNull() || maskedAfter.isNull())
        throw UsageError{name + QStringLiteral(": the change cannot be shown without the values of its secret fields")};
    return unifiedDiff(name, before, after, maskedBefore, maskedAfter);
}

const Command setCommand{"set",
                         "FILE|FOLDER... PATH VALUE|PATH=VALUE...",
                         2,
                         INT_MAX,
                         {{"--append", nullptr, "Give the path's list without an index a new item."},
                          kDryRun,
                          kForce,
                          kIncludeOption,
                          kExcludeOption},
                         "Changes one field, or several as one edit (two or more PATH=VALUE: all or\n"
                         "none). An XML file changes only in the value's characters: its\n"
                         "layout, comments, encoding and unknown elements stay as they are, and a\n"
                         "missing element is inserted where the writer would put it, indented like\n"
                         "its siblings. The value is checked with the field's own rule. A list needs\n"
                         "an item index (one past the end appends an item) or --append. The file is\n"
                         "replaced atomically, keeps its mode, and is left alone when it changed\n"
                         "since it was read; a read-only file, or one with several hard links, is\n"
                         "refused unless --force is given. An edit that would add a finding (a\n"
                         "required value missing) is refused unless --force is given; an inserted\n"
                         "element gets its required fields with their defaults. With --append,\n"
                         "several assignments through one list fill one new item. A VALUE that\n"
                         "starts with -- follows --: orvexcfg set FILE PATH -- --VALUE.\n"
                         "Over several files (or the XML files below a FOLDER) the change is one:\n"
                         "every file's edit is made and checked first, and when one is refused, no\n"
                         "file is written and every refusal is listed.",
                         runSet};

const Command unsetCommand{"unset",
                           "FILE|FOLDER... PATH",
                           2,
                           INT_MAX,
                           {kDryRun, kForce, kIncludeOption, kExcludeOption},
                           "Removes a field's element or attribute, with its line when it stands alone\n"
                           "on it, or every item of a list. Nothing to remove is no error; a required\n"
                           "field is not unset unless --force is given. Over several files, as one\n"
                           "change, as set does.",
                           runUnset};

const Command removeCommand{"remove",
                            "FILE|FOLDER... PATH[i]",
                            2,
                            INT_MAX,
                            {kDryRun, kForce, kIncludeOption, kExcludeOption},
                            "Removes one list item, for example Applications/Ombrel/Tracker[2]. Over\n"
                            "several files, as one change, as set does.",
                            runRemove};

const Command formatCommand{
    "format",
    "FILE",
    1,
    1,
    {kDryRun,
     {"--force", nullptr,
      "Rewrite a document even if the rewrite says something else (and list what changed), or the file is "
      "read-only or has several hard links."}},
    "Rewrites FILE in the writer's own form: XML with its declaration, UTF-8 and\n"
    "four spaces of indentation, comments dropped. A document whose rewrite\n"
    "would say something else (names the schema does not know would be lost, a\n"
    "text read leniently or an enumeration text that is no key would be written\n"
    "as what it reads as, a field or a choice's branch given twice would keep\n"
    "the last one) is refused with each place listed, unless --force is given;\n"
    "then each place is listed with what the output says instead.",
    runFormat};

} // namespace orvexcfg
