#pragma once

#include <QString>

namespace orvexcfg {

// The unified diff (three lines of context) that turns `before` into
// `after`, headed by `name`; empty when they are equal. The changed lines
// form one hunk, from the first line that differs to the last.
QString unifiedDiff(const QString& name, const QString& before, const QString& after);
// The same hunk, found by `before` and `after`, with its lines taken from
// `shownBefore` and `shownAfter`: texts of the same lines (the masked texts of
// a document, say), so that a line that differs only where nothing is shown
// is still shown as changed.
QString unifiedDiff(const QString& name, const QString& before, const QString& after, const QString& shownBefore,
                    const QString& shownAfter);

} // namespace orvexcfg
