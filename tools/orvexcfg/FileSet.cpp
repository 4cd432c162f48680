/*
 * Expands command-line names into a list of files. A plain name passes through unchanged; a folder
 * is searched recursively and filtered by the --include and --exclude globs. compiled converts the
 * globs to regular expressions once per folder. matches decides, glob by glob, whether to test a
 * bare name or the path relative to the folder. filesBelow combines the two filters and sorts the
 * result. fromArguments reads both glob lists from the parsed arguments through the two option
 * entries defined here.
 */
#include "FileSet.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace orvexcfg {
namespace {

QVector<QRegularExpression> compiled(const QStringList& globs)
{
    QVector<QRegularExpression> patterns;
    for (const QString& glob : globs)
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob));
    return patterns;
}

bool matches(const QVector<QRegularExpression>& patterns, const QStringList& globs, const QString& name,
             const QString& relative)
{
    for (int i = 0; i < patterns.size(); ++i) {
        const QString& subject = globs.at(i).contains(QLatin1Char('/')) ? relative : name;
        if (patterns.at(i).match(subject).hasMatch())
            return true;
    }
    return false;
}

// Every file below `folder` that the selection takes, sorted by path.
QStringList filesBelow(const QString& folder, const FileSelection& selection)
{
    // With no --include, every *.xml file is taken.
    const QStringList include = selection.include.isEmpty() ? QStringList{QStringLiteral("*.xml")} : selection.include;
    const QVector<QRegularExpression> includes = compiled(include);
    const QVector<QRegularExpression> excludes = compiled(selection.exclude);
    const QDir base(folder);
    QStringList files;
    // Folders are listed only to be skipped below; the Subdirectories flag makes the search
    // recursive.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            continue;
        // A folder on the way that --exclude names leaves out what is below it.
        const QString relative = base.relativeFilePath(path);
        const QStringList steps = relative.split(QLatin1Char('/'));
        bool excluded = false;
        // Each step of the relative path is tested together with its prefix. For "a/b/c.xml" the
        // pairs are "a" with "a", "b" with "a/b", and "c.xml" with "a/b/c.xml"; the first match
        // excludes the file.
        for (int i = 0; i < steps.size() && !excluded; ++i)
            excluded = matches(excludes, selection.exclude, steps.at(i), steps.mid(0, i + 1).join(QLatin1Char('/')));
        // Include globs test only the file's own name and its full relative path, never the
        // folders on the way.
        if (!excluded && matches(includes, include, info.fileName(), relative))
            files << path;
    }
    // Sorting makes the order independent of the order in which the file system lists entries.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

const Option kIncludeOption{"--include", "GLOB",
                            "Below a folder, take the files that match GLOB (default *.xml); repeatable."};
const Option kExcludeOption{"--exclude", "GLOB",
                            "Below a folder, leave out the files and folders that match GLOB; repeatable."};

FileSelection FileSelection::fromArguments(const Arguments& arguments)
{
    return {arguments.all(QLatin1String(kIncludeOption.name)), arguments.all(QLatin1String(kExcludeOption.name))};
}

bool namesMany(const QStringList& names)
{
    // One name that is a folder counts as many, because it can hold any number of files; one plain
    // file does not.
    return names.size() > 1 || (names.size() == 1 && QFileInfo(names.first()).isDir());
}

QStringList collectFiles(const QStringList& names, const FileSelection& selection)
{
    QStringList files;
    for (const QString& name : names) {
        const QFileInfo info(name);
        // Existence is not checked here: anything that is not a folder passes through to be opened
        // later.
        if (info.isDir())
            files << filesBelow(name, selection);
        else
            files << name; // read as a file, which says why when it cannot be
    }
    return files;
}

} // namespace orvexcfg
