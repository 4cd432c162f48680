#include <orvex/Reflection.h>

#include "ElementAccess.h"

namespace orvex::reflect {
namespace {

void* addressOf(const ElementBase& element, int field)
{
    return element.classInfo().fields[field].address(detail::ElementAccess::record(element));
}

[[noreturn]] void refuse(const ElementBase& element, const FieldInfo& field, const QString& why)
{
    VANTEL::OutOfRangeException e(
        QStringLiteral("%1: %2 is not a valid value of %3").arg(element.GetObjectName(), why, field.xmlName));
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
    const FieldInfo& info = element.classInfo().fields[field];
    const void* value = addressOf(element, field);
    switch (info.kind) {
    case FieldKind::Bool:
        return *static_cast<const bool*>(value) ? QStringLiteral("true") : QStringLiteral("false");
    case FieldKind::Int:
        return QString::number(*static_cast<const int*>(value));
    case FieldKind::UInt:
        return QString::number(*static_cast<const uint*>(value));
    case FieldKind::String:
        return *static_cast<const QString*>(value);
    case FieldKind::Enum:
        return info.enumeration->nameOf(*static_cast<const quint8*>(value));
    default:
        return QString();
    }
}

void setFromText(ElementBase& element, int field, const QString& text)
{
    using Access = detail::ElementAccess;
    const FieldInfo& info = element.classInfo().fields[field];
    bool ok = false;
    switch (info.kind) {
    case FieldKind::Bool: {
        const QString lower = text.trimmed().toLower();
        if (lower == QLatin1String("true") || lower == QLatin1String("1"))
            Access::setBool(element, field, true);
        else if (lower == QLatin1String("false") || lower == QLatin1String("0"))
            Access::setBool(element, field, false);
        else
            refuse(element, info, QStringLiteral("'%1'").arg(text));
        return;
    }
    case FieldKind::Int: {
        const int number = text.trimmed().toInt(&ok, 10);
        if (!ok)
            refuse(element, info, QStringLiteral("'%1'").arg(text));
        Access::setInt(element, field, number);
        return;
    }
    case FieldKind::UInt: {
        const uint number = text.trimmed().toUInt(&ok, 10);
        if (!ok)
            refuse(element, info, QStringLiteral("'%1'").arg(text));
        Access::setUInt(element, field, number);
        return;
    }
    case FieldKind::String:
        Access::setString(element, field, text.isNull() ? QString(QLatin1String("")) : text);
        return;
    case FieldKind::Enum:
        Access::setEnum(element, field, qint8(info.enumeration->valueOf(text)));
        return;
    default:
        refuse(element, info, QStringLiteral("a text"));
    }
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

int choiceOf(const ElementBase& element)
{
    return detail::ElementAccess::record(element).choice;
}

} // namespace orvex::reflect
