#pragma once

// The walk's own step over a record: which child elements and list items a
// record holds, by its class's descriptors. The public walk (<orvex/Walk.h>)
// and the runtime's own passes over a tree (flag and logger, Check, defaults)
// all go through it.

#include <orvex/Walk.h>
#include <runtime/Descriptors.h>

#include <type_traits>

namespace orvex::detail {

// Calls visit(child, item) for each element that `field` holds in `record`:
// the child element (item -1) or each list item; nothing for other kinds.
// Through a non-const record the items come through the list's detaching
// access, for whoever changes them (a shared list is copied first, so the
// change stays in this tree); through a const record, through its constant
// access, which neither copies nor detaches.
template <class Record, class Visit> void forEachElementOfField(const FieldInfo& field, Record& record, Visit&& visit)
{
    constexpr bool changing = !std::is_const_v<Record>;
    using Child = std::conditional_t<changing, Element, const Element>;
    using Byte = std::conditional_t<changing, char, const char>;
    auto* value = reinterpret_cast<Byte*>(&record) + field.offset;
    if (field.kind == FieldKind::Element) {
        visit(*reinterpret_cast<Child*>(value), -1);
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

} // namespace orvex::detail
