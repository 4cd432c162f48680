#pragma once

// set, unset and remove over many files as one change: every file's edit is
// made and checked before any file is replaced, and a refusal anywhere
// writes nothing.

#include "Cli.h"

#include <orvex/DocumentEditor.h>
#include <orvex/FileReplacement.h>

namespace orvexcfg {

struct ManyEdit
{
    const char* command;
    QVector<orvex::DocumentEditor::Change> changes; // one edit of each file
};

int runManyEdits(const QStringList& names, const ManyEdit& edit, const Arguments& arguments);

// Why a file the user protected is not replaced without --force: it is
// read-only, or a replacement would leave its other hard links behind; empty
// when it is not protected.
QString protection(const orvex::LockedFile& file);

// The diff of two texts of one document, the values of secret fields masked in both.
QString maskedDiff(const QString& name, const QString& before, const QString& after);

} // namespace orvexcfg
