#pragma once

// Walks an element tree through the descriptor tables, without knowing the
// classes: depth first, in field order, every child element and list item
// whose field is set (in a choice element, only the selected branch); with
// WalkUnsetChildren also the children that hold a record without being set,
// as a read cut short leaves them. It reads records through the runtime's
// private view: a walk must neither create nor detach a record.

#include <orvex/detail/Descriptors.h>

#include "../../src/runtime/ElementAccess.h"

enum WalkMode { WalkSetChildren, WalkUnsetChildren };

template <class Visit> void forEachElement(const orvex::detail::ElementBase& element, WalkMode mode, Visit&& visit)
{
    using namespace orvex::detail;
    visit(element);
    RecordBase* record = ElementAccess::recordIfAny(element);
    if (!record)
        return;
    const ClassInfo& info = element.classInfo();
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if (info.choice && record->choice != i)
            continue;
        const bool set = (record->flags >> i) & 1u;
        if (field.kind == FieldKind::Element) {
            const auto& child = *static_cast<const ElementBase*>(field.address(*record));
            if (set || (mode == WalkUnsetChildren && child.IsInitialized()))
                forEachElement(child, mode, visit);
        } else if (field.kind == FieldKind::ElementList) {
            const void* list = field.address(*record);
            for (int item = 0; item < field.listOps->size(list); ++item)
                forEachElement(field.listOps->constAt(list, item), mode, visit);
        }
    }
}

template <class Visit> void forEachElement(const orvex::detail::ElementBase& element, Visit&& visit)
{
    forEachElement(element, WalkSetChildren, visit);
}
