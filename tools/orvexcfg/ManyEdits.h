#pragma once

// set, unset and remove over many files as one change: every file's edit is
// made and checked before any file is replaced, and a refusal anywhere
// writes nothing.

#include "Cli.h"

namespace orvexcfg {

struct ManyEdit
{
    enum Kind { Set, Append, Unset, Remove };
    const char* command;
    Kind kind;
    QString path;
    QString value;
};

int runManyEdits(const QStringList& names, const ManyEdit& edit, const Arguments& arguments);

// A diff with the values of secret fields masked.
QString maskedDiff(const QString& diff);

} // namespace orvexcfg
