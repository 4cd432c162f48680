#pragma once

// The one walk over an element tree: which child elements and list items an
// element holds, found through the descriptor tables. Propagating the
// validation flag and the logger, Check, the tool's paths and the tests all
// go through it, so "what is a child" has one answer.

#include <orvex/Descriptors.h>
#include <orvex/Element.h>
#include <orvex/Export.h>

#include <QVarLengthArray>

#include <type_traits>
#include <utility>

namespace orvex {

// Which children a walk enters.
enum class WalkChildren {
    // What the document holds: child elements whose field is set and every
    // list item; in a choice element, the selected branch only.
    Present,
    // Every child element and list item the record holds, set or not: what
    // the flag and the logger must reach.
    Held,
};

// Where a child stands in its parent: its field and, for a list item, its
// position in the list (-1 for a single child element).
struct ChildPosition
{
    const FieldInfo* field;
    int fieldIndex;
    int item;
};

// The positions from the root down to an element; empty for the root.
using TreePosition = QVarLengthArray<ChildPosition, 16>;

// The walk's one step, for the templates below: calls visit(context, child,
// position) for each child of `element`, in field order. Creates no record
// and detaches nothing.
using ChildVisitor = void (*)(void* context, const Element& child, const ChildPosition& position);
ORVEX_EXPORT void visitChildren(const Element& element, WalkChildren which, ChildVisitor visit, void* context);

// Calls visit(child, position) for each child of `element`, in field order.
// Creates no record and detaches nothing.
template <class Visit> void forEachChild(const Element& element, WalkChildren which, Visit&& visit)
{
    using Visitor = std::remove_reference_t<Visit>;
    visitChildren(
        element, which,
        [](void* context, const Element& child, const ChildPosition& position) {
            (*static_cast<Visitor*>(context))(child, position);
        },
        const_cast<void*>(static_cast<const void*>(&visit)));
}

namespace walk {

// forEachElement's step down: `element`, then each child's subtree.
template <class Visit> void from(const Element& element, WalkChildren which, TreePosition& position, Visit& visit)
{
    if constexpr (std::is_invocable_v<Visit&, const Element&, const TreePosition&>)
        visit(element, std::as_const(position));
    else
        visit(element);
    forEachChild(element, which, [&](const Element& child, const ChildPosition& at) {
        position.append(at);
        from(child, which, position, visit);
        position.removeLast();
    });
}

} // namespace walk

// Visits `root` and every element below it, depth first, each before its
// children, in field order: visit(element) or visit(element, position).
// Creates no record and detaches nothing.
template <class Visit> void forEachElement(const Element& root, WalkChildren which, Visit&& visit)
{
    TreePosition position;
    walk::from(root, which, position, visit);
}

} // namespace orvex
