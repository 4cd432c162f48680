#include <orvex/Reflection.h>

#include "ElementAccess.h"
#include "FieldValues.h"

namespace orvex::reflect {
namespace {

void* addressOf(const ElementBase& element, int field)
{
    return element.classInfo().fields[field].address(detail::ElementAccess::record(element));
}

[[noreturn]] void refuse(const ElementBase& element, const FieldInfo& field, const QString& why)
{
    VANTEL::OutOfRangeException e(
        QStringLiteral("%1: %2, so it is not a valid value of %3").arg(element.GetObjectName(), why, field.xmlName));
    e.Raise();
}

} // namespace

const ClassInfo& classOf(const ElementBase& element)
{
    return element.classInfo();
}

bool isSet(const ElementBase& element, int field)
{
    const detail::RecordBase* record = detail::ElementAccess::recordIfAny(element);
    return record && (record->flags >> field) & 1u;
}

QString textOf(const ElementBase& element, int field)
{
    return fieldtext::writtenText(element.classInfo().fields[field], addressOf(element, field));
}

void setFromText(ElementBase& element, int field, const QString& text)
{
    const FieldInfo& info = element.classInfo().fields[field];
    const fieldtext::Reading reading = fieldtext::readStrict(info, text);
    if (!reading.canonical())
        refuse(element, info, reading.note);
    detail::storeReading(element, field, reading);
}

QVector<QString> stringItems(const ElementBase& element, int field)
{
    return *static_cast<const QVector<QString>*>(addressOf(element, field));
}

void setStringItems(ElementBase& element, int field, const QVector<QString>& items)
{
    *static_cast<QVector<QString>*>(addressOf(element, field)) = items;
    detail::ElementAccess::markField(element, field);
}

ElementBase& child(ElementBase& element, int field)
{
    void* value = addressOf(element, field);
    detail::ElementAccess::markField(element, field);
    return *static_cast<ElementBase*>(value);
}

const ElementBase& child(const ElementBase& element, int field)
{
    return *static_cast<const ElementBase*>(addressOf(element, field));
}

int itemCount(const ElementBase& element, int field)
{
    const FieldInfo& info = element.classInfo().fields[field];
    if (info.kind == FieldKind::StringList)
        return static_cast<const QVector<QString>*>(addressOf(element, field))->size();
    return info.listOps->size(addressOf(element, field));
}

ElementBase& item(ElementBase& element, int field, int index)
{
    return element.classInfo().fields[field].listOps->at(addressOf(element, field), index);
}

const ElementBase& item(const ElementBase& element, int field, int index)
{
    return element.classInfo().fields[field].listOps->constAt(addressOf(element, field), index);
}

ElementBase& appendItem(ElementBase& element, int field)
{
    const FieldInfo& info = element.classInfo().fields[field];
    std::unique_ptr<ElementBase> fresh(info.childClass().createElement());
    void* list = addressOf(element, field);
    info.listOps->append(list, *fresh);
    detail::ElementAccess::markField(element, field);
    return info.listOps->at(list, info.listOps->size(list) - 1);
}

void removeItem(ElementBase& element, int field, int index)
{
    const FieldInfo& info = element.classInfo().fields[field];
    void* list = addressOf(element, field);
    if (info.kind == FieldKind::StringList) {
        static_cast<QVector<QString>*>(list)->remove(index);
        return;
    }
    const int count = info.listOps->size(list);
    for (int i = index; i + 1 < count; ++i)
        detail::ElementAccess::swapRecords(info.listOps->at(list, i), info.listOps->at(list, i + 1));
    info.listOps->removeLast(list);
}

void resetField(ElementBase& element, int field)
{
    detail::ElementAccess::resetField(element, field);
}

int choiceOf(const ElementBase& element)
{
    return detail::ElementAccess::record(element).choice;
}

} // namespace orvex::reflect
