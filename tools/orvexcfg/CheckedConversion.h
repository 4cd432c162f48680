#pragma once

// A document in another form, checked before anyone writes it: read back, it
// must give the same tree, so that a conversion loses nothing or says so.

#include "Documents.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace orvexcfg {

// The document's bytes in `form`; empty, with what would be lost in
// `problems`, when the bytes do not read back as the same document. Text
// that XML cannot carry is named by its field's path, never shown.
QByteArray convertChecked(const orvex::MachineConfiguration& root, Form form, QStringList* problems);

// A place where reading a document changed what its text says, so that a
// document written from the tree says something else there.
struct ChangedReading
{
    enum Kind {
        Value,  // a text read leniently, an enumeration text that is no key: written as what it reads as
        Repeat, // a field or a choice's branch given again: the last one is kept
        Lost,   // an element, attribute or text the reader skips: not written at all
    };
    Kind kind;
    qint64 line; // 0 when unknown
    qint64 column;
    QString path;
    QString message; // the finding, as check words it
};

// Every changed reading of the document in `data`, in document order; none
// for a document that cannot be read (its reader says why).
QVector<ChangedReading> changedReadings(const QByteArray& data);

// Before `command` writes `root` (read from `source`) anew: lists each
// changed reading on stdout. Without `force` that is a refusal, and false;
// with it, each line says what the output says instead, and true.
bool admitChangedReadings(const char* command, const QString& source, const QVector<ChangedReading>& changes,
                          const orvex::MachineConfiguration& root, bool force);

} // namespace orvexcfg
