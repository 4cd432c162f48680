#pragma once

#include <QString>

namespace orvexcfg {

// The unified diff (three lines of context) that turns `before` into
// `after`, headed by `name`; empty when they are equal. The changed lines
// form one hunk, from the first line that differs to the last.
QString unifiedDiff(const QString& name, const QString& before, const QString& after);

} // namespace orvexcfg
