#pragma once

// The runtime's own view of an element: its record and the members that the
// public API keeps protected. Used by the per-kind rules and the serializers.

#include <orvex/detail/ElementBase.h>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace orvex::detail {

class ElementAccess
{
public:
    static bool equals(const ElementBase& a, const ElementBase& b) { return a.equals(b); }
    // Assignment from a default-constructed element: the record is dropped.
    static void dropRecord(ElementBase& e) { e.m_record.reset(); }
    static QString textValue(const ElementBase& e, QXmlStreamReader& reader) { return e.GetTextValue(reader); }
    static void writeXml(const ElementBase& e, QXmlStreamWriter& writer) { e.writeXml(writer); }
    static void initData(const ElementBase& e) { e.InitData(); }
    static RecordBase* recordIfAny(const ElementBase& e) { return e.m_record.data(); }
    static RecordBase& record(const ElementBase& e) { return e.record(); }
    static void markField(const ElementBase& e, int field) { e.markField(field); }
    static void appendElement(ElementBase& e, int field, const ElementBase& item) { e.appendElement(field, item); }
    static ElementBase& beginListItem(ElementBase& e, int field) { return e.beginListItem(field); }
    static void endListItem(ElementBase& e, int field) { e.endListItem(field); }
    static void dropListItem(ElementBase& e, int field) { e.dropListItem(field); }
    static void appendString(ElementBase& e, int field, const QString& item) { e.appendString(field, item); }
    static void setBool(ElementBase& e, int field, bool value) { e.setBool(field, value); }
    static void setInt(ElementBase& e, int field, int value) { e.setInt(field, value); }
    static void setUInt(ElementBase& e, int field, uint value) { e.setUInt(field, value); }
    static void setString(ElementBase& e, int field, const QString& value) { e.setString(field, value); }
    static void setEnum(ElementBase& e, int field, qint8 value) { e.setEnum(field, value); }
    static void resetField(ElementBase& e, int field) { e.resetField(field); }
    // List items differ only in their records, so a record swap moves an item.
    static void swapRecords(ElementBase& a, ElementBase& b) { a.m_record.swap(b.m_record); }
};

} // namespace orvex::detail
