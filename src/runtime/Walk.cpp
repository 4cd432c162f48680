/*
 * Passes each child of an element, with its position, to a plain function-pointer visitor along
 * with the caller's context. It goes through the record walk.
 */
#include <orvex/Walk.h>

#include "ElementAccess.h"
#include "RecordWalk.h"

namespace orvex {

void visitChildren(const Element& element, WalkChildren which, ChildVisitor visit, void* context)
{
    // An element without a record visits no children.
    if (const detail::RecordBase* record = detail::ElementAccess::recordIfAny(element)) {
        detail::forEachChildIn(element.classInfo(), *record, which,
                               [&](const Element& child, const ChildPosition& at) { visit(context, child, at); });
    }
}

} // namespace orvex
