#pragma once

// The runtime's own view of an element: its record and the members that the
// public API keeps protected. Used by the per-kind rules and the serializers.

#include <orvex/Element.h>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace orvex::detail {

class ElementAccess
{
public:
    static bool equals(const Element& a, const Element& b) { return a.equals(b); }
    // Assignment from a default-constructed element: the record is dropped.
    static void dropRecord(Element& e) { e.m_record.reset(); }
    // Assignment's deep copy of a record, for a copy of a class known only by its descriptors.
    static void copyRecord(Element& to, const Element& from) { to.copyRecordOf(from); }
    static QString textValue(const Element& e, QXmlStreamReader& reader) { return e.GetTextValue(reader); }
    static void writeXml(const Element& e, QXmlStreamWriter& writer) { e.writeXml(writer); }
    static void initData(const Element& e) { e.InitData(); }
    // What an operation over a whole tree does first: the element's flag and
    // logger reach every element below it, whatever was set there since.
    static void passFlagAndLoggerDown(const Element& e)
    {
        e.SetValidate(e.GetValidate());
        e.SetLogger(e.GetLogger());
    }
    static void passFlagAndLoggerToNew(const Element& e, const Element& fresh) { e.passFlagAndLoggerToNew(fresh); }
    static RecordBase* recordIfAny(const Element& e) { return e.m_record.data(); }
    static RecordBase& record(const Element& e) { return e.record(); }
    static void markField(const Element& e, int field) { e.markField(field); }
    static void appendElement(Element& e, int field, const Element& item) { e.appendElement(field, item); }
    // How every reader reads a list item: in place, at the end of list
    // `field`, by read(item). The item is kept as Append would keep a copy of
    // it when read returns true, and dropped when read returns false or throws.
    template <class Read> static bool readListItem(Element& e, int field, Read&& read)
    {
        Element& item = e.beginListItem(field);
        bool kept = false;
        try {
            kept = read(item);
        } catch (...) {
            e.dropListItem(field);
            throw;
        }
        if (kept)
            e.endListItem(field);
        else
            e.dropListItem(field);
        return kept;
    }
    static void appendString(Element& e, int field, const QString& item) { e.appendString(field, item); }
    static void setBool(Element& e, int field, bool value) { e.setBool(field, value); }
    static void setInt(Element& e, int field, int value) { e.setInt(field, value); }
    static void setUInt(Element& e, int field, uint value) { e.setUInt(field, value); }
    static void setString(Element& e, int field, const QString& value) { e.setString(field, value); }
    static void setEnum(Element& e, int field, qint8 value) { e.setEnum(field, value); }
    static void resetField(Element& e, int field) { e.resetField(field); }
    // List items differ only in their records, so a record swap moves an item.
    static void swapRecords(Element& a, Element& b) { a.m_record.swap(b.m_record); }
};

} // namespace orvex::detail
