#pragma once

// What the shell's completion offers (tools/orvexcfg/orvexcfg.bash-completion
// asks the tool): commands, each command's options and their values, file
// names, and the element paths of the schema, all from the tool's own tables
// and the library's descriptors, so that completion never falls behind them.

#include <QStringList>

namespace orvexcfg {

// The hidden command the completion script runs:
//   orvexcfg __complete WORD... CURRENT
// with the words after "orvexcfg" up to the cursor, the last one the word
// being typed (empty after a space).
constexpr const char* kCompletionCommand = "__complete";

// The candidates for the last of `words`, one per element; a last element
// ":files" asks the shell to offer file names.
QStringList completionCandidates(const QStringList& words);

// Prints the candidates, one a line; always exits 0.
int runCompletion(const QStringList& words);

} // namespace orvexcfg
