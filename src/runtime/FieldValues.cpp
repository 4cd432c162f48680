/*
 * Applies per-kind rules to one field of a record, which each FieldInfo reaches through address().
 * writeUnsetValue puts back the value a field holds while unset. fieldsEqual compares one field of
 * two records and treats a null record as one with no data. storedValueIsValid tests a set scalar
 * against its rule. storeReading sends what a text read as through the element's setters, so the
 * setters' checks apply. Each scalar kind is switched on field.kind and cast to its stored type:
 * bool, int, uint, an 8-bit integer for enumerations, or QString.
 */
#include "FieldValues.h"

#include "ElementAccess.h"

namespace orvex::detail {

void writeUnsetValue(const FieldInfo& field, RecordBase& record)
{
    // The pointer leads into the record's storage, and each case below casts it to the type its
    // kind is stored as.
    void* value = field.address(record);
    switch (field.kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(value) = field.defaultNumber != 0;
        break;
    case FieldKind::Int:
        *static_cast<int*>(value) = int(field.defaultNumber);
        break;
    case FieldKind::UInt:
        *static_cast<uint*>(value) = uint(field.defaultNumber);
        break;
    case FieldKind::Enum:
        *static_cast<quint8*>(value) = quint8(field.defaultNumber);
        break;
    case FieldKind::String:
        *static_cast<QString*>(value) = field.defaultText;
        break;
    case FieldKind::StringList:
        static_cast<QVector<QString>*>(value)->clear();
        break;
    case FieldKind::Element: {
        // Assigning a default-constructed element drops the child's record;
        // the child keeps its flag and logger.
        ElementAccess::dropRecord(*static_cast<Element*>(value));
        break;
    }
    case FieldKind::ElementList:
        // An element list's item type is known only through its descriptor, so listOps clears it.
        field.listOps->clear(value);
        break;
    }
}

namespace {

template <class T> bool valuesEqual(const FieldInfo& field, RecordBase* a, RecordBase* b)
{
    return *static_cast<const T*>(field.address(*a)) == *static_cast<const T*>(field.address(*b));
}

} // namespace

// Both list kinds are compared by content whatever the flags say, and a null record counts as an
// empty list. The other kinds are equal when both flags are clear; when both are set, their stored
// values are compared. For example, if a field is set on `a` and `b` is null, flagOf(b) reads
// clear and the field compares unequal.
bool fieldsEqual(const FieldInfo& field, int index, RecordBase* a, RecordBase* b)
{
    switch (field.kind) {
    case FieldKind::StringList: {
        // This empty vector serves as the list of a null record, so the comparison needs no
        // special case.
        static const QVector<QString> empty;
        const auto& left = a ? *static_cast<const QVector<QString>*>(field.address(*a)) : empty;
        const auto& right = b ? *static_cast<const QVector<QString>*>(field.address(*b)) : empty;
        return left == right;
    }
    case FieldKind::ElementList: {
        const void* left = a ? field.address(*a) : nullptr;
        const void* right = b ? field.address(*b) : nullptr;
        // The sizes are compared first, so constAt is only reached with an index below both sizes,
        // and a null side, whose size counts as 0, is never read.
        const int count = left ? field.listOps->size(left) : 0;
        if (count != (right ? field.listOps->size(right) : 0))
            return false;
        for (int i = 0; i < count; ++i) {
            if (!ElementAccess::equals(field.listOps->constAt(left, i), field.listOps->constAt(right, i)))
                return false;
        }
        return true;
    }
    default:
        break;
    }
    // A null record's flag always reads clear, so field.address is only taken for records that
    // exist. When both flags are clear, any leftover stored values are ignored.
    const bool setA = flagOf(a, index);
    if (setA != flagOf(b, index))
        return false;
    if (!setA)
        return true;
    switch (field.kind) {
    case FieldKind::Bool:
        return valuesEqual<bool>(field, a, b);
    case FieldKind::Int:
        return valuesEqual<int>(field, a, b);
    case FieldKind::UInt:
        return valuesEqual<uint>(field, a, b);
    case FieldKind::Enum:
        return valuesEqual<quint8>(field, a, b);
    case FieldKind::String:
        return valuesEqual<QString>(field, a, b);
    case FieldKind::Element:
        return ElementAccess::equals(*static_cast<const Element*>(field.address(*a)),
                                     *static_cast<const Element*>(field.address(*b)));
    default:
        return true;
    }
}

bool storedValueIsValid(const FieldInfo& field, RecordBase& record)
{
    // Only Int, UInt, String and Enum have a rule here. A String fails only when it is null, so an
    // empty but non-null text passes.
    const void* value = field.address(record);
    switch (field.kind) {
    case FieldKind::Int:
        return field.isValidNumber(*static_cast<const int*>(value));
    case FieldKind::UInt:
        return field.isValidNumber(*static_cast<const uint*>(value));
    case FieldKind::String:
        return !static_cast<const QString*>(value)->isNull();
    case FieldKind::Enum:
        return field.enumeration->isValid(*static_cast<const qint8*>(value));
    default:
        return true;
    }
}

void storeReading(Element& element, int index, const fieldtext::Reading& reading)
{
    // The kind comes from the element's own class descriptors. List and element kinds store
    // nothing here.
    switch (element.classInfo().fields[index].kind) {
    case FieldKind::Bool:
        ElementAccess::setBool(element, index, reading.number != 0);
        break;
    case FieldKind::Int:
        ElementAccess::setInt(element, index, int(reading.number));
        break;
    case FieldKind::UInt:
        ElementAccess::setUInt(element, index, uint(reading.number));
        break;
    case FieldKind::String:
        ElementAccess::setString(element, index, reading.text);
        break;
    case FieldKind::Enum:
        ElementAccess::setEnum(element, index, qint8(reading.number));
        break;
    default:
        break;
    }
}

QString rangeMessage(const FieldInfo& field, const QString& objectName)
{
    // The field's message gets low, high and the object name as %1, %2 and %3. For example, low 0,
    // high 360 and object "Az" give the arguments "0", "360" and "Az".
    return field.rangeMessage.arg(QString::number(field.low), QString::number(field.high), objectName);
}

} // namespace orvex::detail
