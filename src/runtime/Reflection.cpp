/*
 * Reaches any field of an element by its index in the class descriptors, which locate the field by
 * its offset in the element's data record. Callers can read set flags and texts, set a field from
 * text, reach children and list items, and reset a field. Writers mark the field's set flag
 * through ElementAccess. Secret string fields can be shown masked, or masked throughout a deep
 * copy.
 */
#include <orvex/Reflection.h>

#include "ElementAccess.h"
#include "FieldValues.h"
#include "RecordWalk.h"

namespace orvex::reflect {
namespace {

void* addressOf(const Element& element, int field)
{
    return element.classInfo().fields[field].address(detail::ElementAccess::record(element));
}

[[noreturn]] void refuse(const Element& element, const FieldInfo& field, const QString& why)
{
    VANTEL::OutOfRangeException e(
        QStringLiteral("%1: %2, so it is not a valid value of %3").arg(element.GetObjectName(), why, field.xmlName));
    e.Raise();
}

} // namespace

const ClassInfo& classOf(const Element& element)
{
    return element.classInfo();
}

bool isSet(const Element& element, int field)
{
    // An element without a record has no field set.
    const detail::RecordBase* record = detail::ElementAccess::recordIfAny(element);
    return record && (record->flags >> field) & 1u;
}

QString textOf(const Element& element, int field)
{
    return fieldtext::writtenText(element.classInfo().fields[field], addressOf(element, field));
}

void setFromText(Element& element, int field, const QString& text)
{
    const FieldInfo& info = element.classInfo().fields[field];
    const fieldtext::Reading reading = fieldtext::readStrict(info, text);
    // Only a canonical strict reading is stored. Otherwise refuse raises OutOfRangeException with
    // the reading's note, so nothing is stored.
    if (!reading.canonical())
        refuse(element, info, reading.note);
    detail::storeReading(element, field, reading);
}

QVector<QString> stringItems(const Element& element, int field)
{
    return *static_cast<const QVector<QString>*>(addressOf(element, field));
}

void setStringItems(Element& element, int field, const QVector<QString>& items)
{
    *static_cast<QVector<QString>*>(addressOf(element, field)) = items;
    detail::ElementAccess::markField(element, field);
}

Element& child(Element& element, int field)
{
    void* value = addressOf(element, field);
    // Handing out a changeable child marks the field as set, even if the caller only reads it.
    detail::ElementAccess::markField(element, field);
    return *static_cast<Element*>(value);
}

const Element& child(const Element& element, int field)
{
    return *static_cast<const Element*>(addressOf(element, field));
}

int itemCount(const Element& element, int field)
{
    const FieldInfo& info = element.classInfo().fields[field];
    if (info.kind == FieldKind::StringList)
        return static_cast<const QVector<QString>*>(addressOf(element, field))->size();
    return info.listOps->size(addressOf(element, field));
}

Element& item(Element& element, int field, int index)
{
    return element.classInfo().fields[field].listOps->at(addressOf(element, field), index);
}

const Element& item(const Element& element, int field, int index)
{
    return element.classInfo().fields[field].listOps->constAt(addressOf(element, field), index);
}

Element& appendItem(Element& element, int field)
{
    const FieldInfo& info = element.classInfo().fields[field];
    std::unique_ptr<Element> fresh(info.childClass().createElement());
    void* list = addressOf(element, field);
    // The reference returned is the list's last item, not `fresh`, which the unique_ptr deletes on
    // return.
    info.listOps->append(list, *fresh);
    detail::ElementAccess::markField(element, field);
    return info.listOps->at(list, info.listOps->size(list) - 1);
}

void removeItem(Element& element, int field, int index)
{
    const FieldInfo& info = element.classInfo().fields[field];
    void* list = addressOf(element, field);
    if (info.kind == FieldKind::StringList) {
        static_cast<QVector<QString>*>(list)->remove(index);
        return;
    }
    const int count = info.listOps->size(list);
    // Moves the removed item to the end by swapping records with each following neighbour, then
    // drops the last. For example, with count 4 and index 1, it swaps 1↔2 and then 2↔3.
    for (int i = index; i + 1 < count; ++i)
        detail::ElementAccess::swapRecords(info.listOps->at(list, i), info.listOps->at(list, i + 1));
    info.listOps->removeLast(list);
}

void resetField(Element& element, int field)
{
    detail::ElementAccess::resetField(element, field);
}

int choiceOf(const Element& element)
{
    // With no branch selected, this is the record's default selector, kInvalidEnum (255).
    return detail::ElementAccess::record(element).choice;
}

QString maskedSecret()
{
    return QStringLiteral("***");
}

QString shownValue(const FieldInfo& field, const QString& value, Secrets secrets)
{
    // A null value stays null, so an unset secret still reads as unset; an empty but non-null
    // secret is masked.
    return field.secret && secrets == Secrets::Masked && !value.isNull() ? maskedSecret() : value;
}

namespace {

void maskSecrets(Element& element)
{
    const ClassInfo& info = element.classInfo();
    detail::RecordBase& record = detail::ElementAccess::record(element);
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        // A required secret string is masked even while its flag is clear.
        if (field.secret && field.kind == FieldKind::String && ((record.flags >> i) & 1u || field.required))
            detail::ElementAccess::setString(element, i, maskedSecret());
    }
    // Recurses only into present children: the selected branch of a choice, element fields that
    // are set, and every list item.
    detail::forEachChildIn(info, record, WalkChildren::Present,
                           [](Element& child, const ChildPosition&) { maskSecrets(child); });
}

} // namespace

std::unique_ptr<Element> maskedCopy(const Element& element)
{
    std::unique_ptr<Element> copy(element.classInfo().createElement());
    detail::ElementAccess::copyRecord(*copy, element);
    // A source without a record gives a copy without one, which has nothing to mask.
    if (detail::ElementAccess::recordIfAny(*copy))
        maskSecrets(*copy);
    return copy;
}

} // namespace orvex::reflect
