#pragma once

// The files a command over an installation works on: files named on the
// command line, and folders searched for them.

#include "Cli.h"

namespace orvexcfg {

// Which files under a folder count. A glob without '/' is matched against a
// name (a file's for --include, a file's or any folder's on the way for
// --exclude); a glob with '/' against the path below the folder searched.
struct FileSelection
{
    QStringList include; // "*.xml" when empty
    QStringList exclude;

    static FileSelection fromArguments(const Arguments& arguments);
};

// Whether `names` stands for more than one document: several names, or a folder.
bool namesMany(const QStringList& names);

// The files `names` stand for, in the order given: a file (or "-") as it is,
// a folder by every file below it that the selection takes, sorted by path.
// Hidden files and folders are passed over; links to folders are not followed.
QStringList collectFiles(const QStringList& names, const FileSelection& selection);

// --include and --exclude, for a command's table of options.
extern const Option kIncludeOption;
extern const Option kExcludeOption;

} // namespace orvexcfg
