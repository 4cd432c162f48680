#pragma once

// The one walk over an element tree: which child elements and list items an
// element holds, found through the descriptor tables. Propagating the
// validation flag and the logger, Check, the tool's paths and the tests all
// go through it, so "what is a child" has one answer.

#include <orvex/Export.h>
#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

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
    const detail::FieldInfo* field;
    int fieldIndex;
    int item;
};

// The positions from the root down to an element; empty for the root.
using TreePosition = QVarLengthArray<ChildPosition, 16>;

namespace detail {

// The element's record, or null while it has none. A walk never creates one.
ORVEX_EXPORT RecordBase* recordIfAny(const ElementBase& element);

// Calls visit(child, item) for each element that `field` holds in `record`:
// the child element (item -1) or each list item; nothing for other kinds.
// Through a non-const record the items come through the list's detaching
// access, for whoever changes them (a shared list is copied first, so the
// change stays in this tree); through a const record, through its constant
// access, which neither copies nor detaches.
template <class Record, class Visit> void forEachElementOfField(const FieldInfo& field, Record& record, Visit&& visit)
{
    constexpr bool changing = !std::is_const_v<Record>;
    using Element = std::conditional_t<changing, ElementBase, const ElementBase>;
    using Byte = std::conditional_t<changing, char, const char>;
    auto* value = reinterpret_cast<Byte*>(&record) + field.offset;
    if (field.kind == FieldKind::Element) {
        visit(*reinterpret_cast<Element*>(value), -1);
    } else if (field.kind == FieldKind::ElementList) {
        const int count = field.listOps->size(value);
        for (int item = 0; item < count; ++item) {
            if constexpr (changing)
                visit(field.listOps->at(value, item), item);
            else
                visit(field.listOps->constAt(value, item), item);
        }
    }
}

// Calls visit(child, position) for each child of the element whose class is
// `info` and whose record is `record`, in field order.
template <class Record, class Visit>
void forEachChildIn(const ClassInfo& info, Record& record, WalkChildren which, Visit&& visit)
{
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if (which == WalkChildren::Present) {
            if (info.choice && record.choice != i)
                continue;
            if (field.kind == FieldKind::Element && !((record.flags >> i) & 1u))
                continue;
        }
        forEachElementOfField(field, record, [&](auto& child, int item) {
            visit(child, ChildPosition{&field, i, item});
        });
    }
}

template <class Visit>
void walkFrom(const ElementBase& element, WalkChildren which, TreePosition& position, Visit& visit)
{
    if constexpr (std::is_invocable_v<Visit&, const ElementBase&, const TreePosition&>)
        visit(element, std::as_const(position));
    else
        visit(element);
    const RecordBase* record = recordIfAny(element);
    if (!record)
        return;
    forEachChildIn(element.classInfo(), *record, which, [&](const ElementBase& child, const ChildPosition& at) {
        position.append(at);
        walkFrom(child, which, position, visit);
        position.removeLast();
    });
}

} // namespace detail

// Calls visit(child, position) for each child of `element`, in field order.
// Creates no record and detaches nothing.
template <class Visit> void forEachChild(const detail::ElementBase& element, WalkChildren which, Visit&& visit)
{
    if (const detail::RecordBase* record = detail::recordIfAny(element))
        detail::forEachChildIn(element.classInfo(), *record, which, visit);
}

// Visits `root` and every element below it, depth first, each before its
// children, in field order: visit(element) or visit(element, position).
// Creates no record and detaches nothing.
template <class Visit> void forEachElement(const detail::ElementBase& root, WalkChildren which, Visit&& visit)
{
    TreePosition position;
    detail::walkFrom(root, which, position, visit);
}

} // namespace orvex
