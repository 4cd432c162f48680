#include "Findings.h"

namespace orvex::detail {

void reportFinding(const VANTEL::IVTObject& object, VANTEL::VTException& e, WithValidation then)
{
    if (object.GetValidate())
        object.TraceOrThrow(VANTEL::ERROR, e, then == WithValidation::Raise, true);
    else
        object.Trace(VANTEL::WARNING, e);
}

} // namespace orvex::detail
