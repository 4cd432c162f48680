#pragma once

// A document in another form, checked before anyone writes it: read back, it
// must give the same tree, so that a conversion loses nothing or says so.

#include "Documents.h"

#include <QByteArray>
#include <QStringList>

namespace orvexcfg {

// The document's bytes in `form`; empty, with what would be lost in
// `problems`, when the bytes do not read back as the same document. Text
// that XML cannot carry is named by its field's path, never shown.
QByteArray convertChecked(const orvex::MachineConfiguration& root, Form form, QStringList* problems);

} // namespace orvexcfg
