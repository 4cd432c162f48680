#pragma once

// Per-kind rules on stored values, written once for every class: the unset
// value, equality and the value tests.

#include <orvex/FieldText.h>
#include <runtime/Descriptors.h>

namespace orvex::detail {

// Puts the value a field holds while its flag is clear: its schema default,
// else false, 0, a null string, an empty list, 255 or a child without record.
void writeUnsetValue(const FieldInfo& field, RecordBase& record);

// Equality of one field of two records of the same class; a null record stands
// for an element without data (every flag clear, every list empty).
bool fieldsEqual(const FieldInfo& field, int index, RecordBase* a, RecordBase* b);

// Whether a set scalar field's stored value passes its rule.
bool storedValueIsValid(const FieldInfo& field, RecordBase& record);

// The setter message of a ranged integer field.
QString rangeMessage(const FieldInfo& field, const QString& objectName);

// Stores what a text read as in a scalar field through the field's setter, so
// that the field's rule applies and reports as the setter does.
void storeReading(Element& element, int field, const fieldtext::Reading& reading);

inline bool flagOf(const RecordBase* record, int index)
{
    return record && (record->flags >> index) & 1u;
}

} // namespace orvex::detail
