#pragma once

// orvexcfg's command line: the tool's own options, the command, and each
// command's arguments parsed by its option table.

#include "Cli.h"

namespace orvexcfg {

// Every command, in the order the usage lists them.
const QVector<const Command*>& commands();
// The command called `name`, or null.
const Command* commandNamed(const QString& name);

// "check FILE [--strict]": the command, its arguments and its options.
QString synopsis(const Command& command);

// A command's help: its synopsis, its description and its options.
void printHelp(QTextStream& stream, const Command& command);

// Parses `args` (the words after the command's name) by the command's table;
// bad usage raises UsageError. --help and --version are known to every
// command and come back as flags.
Arguments parseArguments(const Command& command, const QStringList& args);

// Runs the tool on its arguments (without the program's name) and returns
// the exit code.
int runTool(const QStringList& args);

} // namespace orvexcfg
