#pragma once

// Defaults for a tree built in code. A field that is not set reads as its
// default, but Check reports a required field until it is set, and the
// writers leave an unset bool out; ResetToDefault sets the defaults of one
// element only, not of the elements it holds.

#include <orvex/Element.h>
#include <orvex/Export.h>

namespace orvex {

// Sets every required field that has a default and is not set yet to that
// default, in `root` and in every element below it that the tree holds (set
// child elements and list items). Fields already set keep their values; no
// child element is created. Returns how many fields it set.
ORVEX_EXPORT int fillRequiredDefaults(Element& root);

} // namespace orvex
