#pragma once

#include "Cli.h"

namespace orvexcfg {

// get over many files: one row per file, one column per path.
int runGetTable(const QStringList& names, const QStringList& paths, const Arguments& arguments);

} // namespace orvexcfg
