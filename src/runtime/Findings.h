#pragma once

// How an element reports a finding (a value its rule refuses, an incomplete
// child, a text a reader had to replace): the one place where the validation
// flag decides between a warning, a logged error and an exception.

#include <VANTEL/IVTObject.h>

namespace orvex::detail {

// Whether a finding leaves the call when validation is on, or is only logged.
enum class WithValidation { Raise, LogOnly };

// With validation off the finding is logged as a warning; with it on, as an
// error, and raised when `then` says so.
void reportFinding(const VANTEL::IVTObject& object, VANTEL::VTException& e, WithValidation then);

} // namespace orvex::detail
