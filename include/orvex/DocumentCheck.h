#pragma once

// The check of one whole document: every place where the library had to
// interpret it, as findings, one per mistake, in document order. What
// `orvexcfg check` reports is this.

#include <orvex/Export.h>
#include <orvex/Finding.h>

#include <QByteArray>
#include <QString>
#include <QVector>

class QIODevice;

namespace orvex {

struct CheckOptions
{
    // A value that a field refuses is an error rather than a warning.
    bool strict = false;
};

// Reads the document in `data` (any of the three forms, recognised by its
// content) with validation off, so that every finding is made, and checks
// the tree when it could be read to its end. Findings:
// - what the reader notes: texts read leniently, unknown and misplaced names,
//   repeats, stray text;
// - values the fields refuse, required values and elements that are missing
//   (each missing element once, with what it lacks), choices left empty,
//   with the element's path and the line of the nearest element the
//   document holds;
// - a document that is not well formed, empty, or holds a byte that is not
//   in its encoding: one finding where the reader stopped, and nothing else.
// Severities follow one rule: what the document lacks or what keeps it from
// being read is an error; a value a field refuses (which the reader keeps)
// is a warning unless `strict`; what the reader only notes is a warning.
ORVEX_EXPORT QVector<Finding> checkDocument(const QByteArray& data, const CheckOptions& options = {});
// The same for the rest of `device`.
ORVEX_EXPORT QVector<Finding> checkDocument(QIODevice& device, const CheckOptions& options = {});
// The same for a file; a file that cannot be opened gives one finding
// (not-readable) that says why.
ORVEX_EXPORT QVector<Finding> checkDocumentFile(const QString& path, const CheckOptions& options = {});

} // namespace orvex
