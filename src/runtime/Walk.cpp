#include <orvex/Walk.h>

#include "ElementAccess.h"

namespace orvex::detail {

RecordBase* recordIfAny(const ElementBase& element)
{
    return ElementAccess::recordIfAny(element);
}

} // namespace orvex::detail
