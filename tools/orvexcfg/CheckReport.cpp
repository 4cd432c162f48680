#include "CheckReport.h"

namespace orvexcfg {

Finding shownFinding(const orvex::Finding& finding)
{
    // A message quotes texts of the document, which may span lines; a finding is one.
    QString message = orvex::describe(finding);
    message.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return {finding.line,
            finding.column,
            finding.severity == orvex::Severity::Error ? VANTEL::ERROR : VANTEL::WARNING,
            finding.fullPath(),
            orvex::ruleName(finding.rule),
            message,
            finding.written};
}

void CheckTotals::add(const CheckedFile& file)
{
    ++files;
    unread += !file.unread.isEmpty();
    withFindings += !file.findings.isEmpty();
    for (const Finding& finding : file.findings) {
        errors += finding.level == VANTEL::ERROR;
        warnings += finding.level != VANTEL::ERROR;
    }
}

} // namespace orvexcfg
