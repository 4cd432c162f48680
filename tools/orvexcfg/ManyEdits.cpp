/*
 * Applies one set of changes to many configuration files as a single all-or-nothing change.
 * runManyEdits first passes every file through prepare, which reads it under a lock, checks its
 * protection, parses it, applies the changes in memory and keeps the original and changed bytes
 * plus two texts for a diff. Only when no file is refused does it either print masked diffs
 * (--dry-run) or replace the files one at a time. On the first failed replacement, putBack
 * restores the files already replaced from the bytes that were read. PreparedFile carries each
 * file's state from the preparing pass to the writing pass.
 */
#include "ManyEdits.h"

#include "CheckedConversion.h"
#include "Documents.h"
#include "FileSet.h"
#include "UnifiedDiff.h"

#include <orvex/DocumentEditor.h>
#include <orvex/FileReplacement.h>

namespace orvexcfg {
namespace {

using Editor = orvex::DocumentEditor;

// One file's part of the change, made in memory.
struct PreparedFile
{
    QString path;
    // The bytes read under the lock. They are both the content the file is expected to hold when
    // it is replaced and the content written back by putBack.
    QByteArray original;
    // Equal to original when the changes alter nothing; runManyEdits then skips the file when
    // writing.
    QByteArray changed;
    QString before; // the texts a reviewer compares
    QString after;
};

// Renders a tree as XML text, so that documents in other forms can still be compared line by line
// as XML.
QString xmlOf(const orvex::MachineConfiguration& root)
{
    return QString::fromUtf8(orvex::writeDocument(root, Form::Xml));
}

// Makes and checks one file's edit; false, with why, when it is refused.
bool prepare(const QString& path, const ManyEdit& edit, bool force, PreparedFile* file, QString* refusal)
{
    file->path = path;
    // The opened document is discarded and only its error is used; the bytes are read again below,
    // under the lock.
    try {
        openDocument(path); // says why a path cannot be read at all
    } catch (const UsageError& e) {
        *refusal = e.message;
        return false;
    }
    orvex::LockedFile locked;
    QString lockError;
    if (!locked.open(path, &lockError)) {
        *refusal = QStringLiteral("%1: %2").arg(path, lockError);
        return false;
    }
    file->original = locked.bytes();
    // The protection is read while the lock is still held. With --force it is not checked at all.
    const QString protectedBy = force ? QString() : protection(locked);
    locked.release();
    if (!protectedBy.isEmpty()) {
        *refusal = QStringLiteral("%1: %2").arg(path, protectedBy);
        return false;
    }
    // The form is detected from the bytes read, not from the path.
    const Form form = orvex::detectDocumentForm(file->original, file->original.size());
    orvex::MachineConfiguration root;
    const orvex::DocumentError error = orvex::readDocument(root, file->original, form);
    if (error.failed()) {
        *refusal = error.describe(path);
        return false;
    }
    Editor editor;
    editor.setRefusesNewFindings(!force);
    // XML files are edited from their own bytes. Other forms are edited on the parsed tree and
    // must be converted back below.
    if (form != Form::Xml)
        editor.open(root);
    else if (!editor.open(file->original)) {
        *refusal = QStringLiteral("%1: %2").arg(path, editor.errorString());
        return false;
    }
    const QString decoded = editor.text(); // the file's text in its own encoding
    if (!editor.apply(edit.changes)) {
        *refusal = QStringLiteral("%1: %2").arg(path, editor.errorString());
        return false;
    }
    if (form == Form::Xml) {
        file->changed = editor.bytes();
        file->before = decoded;
        file->after = editor.text();
        return true;
    }
    QStringList problems;
    // Any problem convertChecked reports refuses this file, so no partly converted result is ever
    // kept.
    file->changed = convertChecked(editor.document(), form, &problems);
    if (!problems.isEmpty()) {
        *refusal = QStringLiteral("%1: %2").arg(path, problems.join(QStringLiteral("; ")));
        return false;
    }
    // For non-XML forms the diff compares XML renderings of the trees before and after, not the
    // file bytes.
    file->before = xmlOf(root);
    file->after = xmlOf(editor.document());
    return true;
}

// Puts back the files already replaced, from the bytes read; the names of
// those that could not be put back.
QStringList putBack(const QVector<const PreparedFile*>& replaced)
{
    QStringList failed;
    for (const PreparedFile* file : replaced) {
        QString error;
        // Writes the original bytes back. The changed bytes go in the fourth argument, the mirror
        // of the call in runManyEdits.
        if (!orvex::replaceFile(file->path, file->original, &error, &file->changed))
            failed << QStringLiteral("%1 (%2)").arg(file->path, error);
    }
    return failed;
}

} // namespace

int runManyEdits(const QStringList& names, const ManyEdit& edit, const Arguments& arguments)
{
    const QStringList paths = collectFiles(names, FileSelection::fromArguments(arguments));
    if (paths.isEmpty())
        throw UsageError{QStringLiteral("no files to change")};
    // Sized once before the loop and never resized afterwards, so each prepare fills its own slot
    // and the pointers kept in replaced stay valid.
    QVector<PreparedFile> files(paths.size());
    QStringList refusals;
    for (int i = 0; i < paths.size(); ++i) {
        QString refusal;
        // Every file is prepared even after a refusal, so all refusals are reported together.
        if (!prepare(paths.at(i), edit, arguments.has(QStringLiteral("--force")), &files[i], &refusal))
            refusals << refusal;
    }
    const QString prefix = QStringLiteral("orvexcfg %1: ").arg(QLatin1String(edit.command));
    if (!refusals.isEmpty()) {
        err() << prefix << "refused in " << refusals.size() << " of " << paths.size()
              << " file(s); no file was changed:\n";
        for (const QString& refusal : refusals)
            err() << "  " << refusal << '\n';
        // A single refusal anywhere ends the run with nothing written.
        return ExitFindings;
    }
    if (arguments.has(QStringLiteral("--dry-run"))) {
        // A dry run prints every file's diff, masked, and writes nothing; the diff is empty for
        // unchanged files.
        for (const PreparedFile& file : files)
            out() << maskedDiff(file.path, file.before, file.after);
        return ExitClean;
    }
    QVector<const PreparedFile*> replaced;
    for (const PreparedFile& file : files) {
        if (file.changed == file.original)
            continue;
        QString error;
        // Files are replaced in the order of paths. Each success is remembered so that it can be
        // undone if a later file fails.
        if (orvex::replaceFile(file.path, file.changed, &error, &file.original)) {
            replaced << &file;
            continue;
        }
        err() << prefix << file.path << ": " << error << '\n';
        const QStringList failed = putBack(replaced);
        // There are three outcomes: nothing had been replaced yet, everything was put back, or
        // some files could not be put back.
        if (replaced.isEmpty())
            err() << prefix << "no file was changed\n";
        else if (failed.isEmpty())
            err() << prefix << "put back the " << replaced.size()
                  << " file(s) already replaced, from the bytes read; no file is changed\n";
        else
            err() << prefix << "could not put back " << failed.join(QStringLiteral(", ")) << "; of the "
                  << replaced.size() << " file(s) already replaced, the others are put back\n";
        // The exit code depends only on the failed replacement's message, not on whether the
        // put-back succeeded.
        return error.startsWith(QLatin1String("changed")) ? ExitFindings : ExitUsage;
    }
    return ExitClean;
}

} // namespace orvexcfg
