#pragma once

// Which fields of a record a written form carries: the one rule that the XML,
// tagged and compact writers, the compact reader and the XML Schema export
// follow.

#include <runtime/Descriptors.h>

namespace orvex::detail {

// Bit i: field i is written, for a record with set flags `flags` and, in a
// choice, selected branch `selected`. The set fields and those written even
// while unset (FieldInfo::isWritten); of a choice, only the selected branch,
// an enumeration branch whatever its flag. A list whose bit is set writes its
// items, which may be none.
inline quint64 carriedFields(const ClassInfo& info, quint64 flags, int selected)
{
    if (!info.choice)
        return flags | info.writtenWhenUnset;
    if (selected < 0 || selected >= info.fieldCount)
        return 0;
    const quint64 branch = quint64(1) << selected;
    return info.fields[selected].kind == FieldKind::Enum ? branch : flags & branch;
}

inline quint64 carriedFields(const ClassInfo& info, const RecordBase& record)
{
    return carriedFields(info, record.flags, record.choice);
}

} // namespace orvex::detail
