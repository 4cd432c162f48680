#include "CheckReport.h"

namespace orvexcfg {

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
