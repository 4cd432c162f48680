#pragma once

// Descriptor tables: what distinguishes one element class from another. The
// generator writes one ClassInfo per class; the runtime, the readers, the
// writers and the tools walk any tree through them.

#include <orvex/Descriptors.h>
#include <orvex/Element.h>
#include <orvex/Export.h>
#include <runtime/Record.h>

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <cstddef>
#include <initializer_list>

namespace orvex::detail {

// A closed list of key texts; value i has key i.
struct ORVEX_EXPORT EnumInfo
{
    EnumInfo(const char* name, std::initializer_list<const char*> keys);

    QString name;
    QStringList keys;
    QVector<const char*> sourceTexts;

    // Position of the first key equal to `text` (exact), else 255.
    int valueOf(const QString& text) const;
    int valueOf(QStringView text) const;
    // Key of `value` read as a signed byte, else a null string.
    QString nameOf(int value) const;
    bool isValid(int value) const { return value >= 0 && value < keys.size(); }
    // Each key through QObject::tr.
    QStringList displayTexts() const;
};

// Operations on a QVector<Child> whose Child the runtime does not know.
struct ListOps
{
    int (*size)(const void* list);
    Element& (*at)(void* list, int index);
    const Element& (*constAt)(const void* list, int index);
    void (*append)(void* list, const Element& item);
    void (*clear)(void* list);
    // A new, default-constructed item at the end; readers build items in place.
    Element& (*appendNew)(void* list);
    void (*removeLast)(void* list);
    // Room for `count` items in all, so that a reader that knows how many
    // follow grows the list once.
    void (*reserve)(void* list, int count);
    // Gives the list its own items when it shares them with another list.
    void (*detach)(void* list);
};

template <class Child> const ListOps& listOperations()
{
    using List = QVector<Child>;
    static const ListOps ops{
        [](const void* l) { return static_cast<const List*>(l)->size(); },
        [](void* l, int i) -> Element& { return (*static_cast<List*>(l))[i]; },
        [](const void* l, int i) -> const Element& { return static_cast<const List*>(l)->at(i); },
        [](void* l, const Element& item) { static_cast<List*>(l)->append(static_cast<const Child&>(item)); },
        [](void* l) { static_cast<List*>(l)->clear(); },
        [](void* l) -> Element& {
            // Grows like append, but constructs the new item in place.
            List& list = *static_cast<List*>(l);
            list.resize(list.size() + 1);
            return list.last();
        },
        [](void* l) { static_cast<List*>(l)->removeLast(); },
        [](void* l, int count) { static_cast<List*>(l)->reserve(count); },
        [](void* l) { static_cast<List*>(l)->detach(); },
    };
    return ops;
}

} // namespace orvex::detail

namespace orvex {

// One field of one class, in set-bit order. What the readers and writers
// consult for every value comes first, within one cache line; the texts
// follow.
struct alignas(64) FieldInfo
{
    FieldKind kind;
    bool attribute;
    bool required;
    bool hasDefault;
    bool ranged;
    bool secret; // a credential: never logged or shown
    quint32 tag;
    // Where the value lives in the class's record. An element value's
    // Element is its first byte: element classes derive from it alone.
    quint32 offset;
    const detail::ListOps* listOps;
    const ClassInfo& (*childClass)();
    const detail::EnumInfo* enumeration;
    qint64 low;
    qint64 high;
    qint64 defaultNumber; // bool, int, uint and enumeration defaults
    QString xmlName;      // element or attribute name in the document
    QString name;         // accessor stem and the name used in messages
    QString memberName;   // the name some of the library's messages give the field: "m_azOffset"
    QString defaultText;  // string default; null when there is none
    QString rangeMessage;
    QString enumMessage;
    QString appendMessage;
    QString incompleteChildMessage;

    // The value in `record`; element values as their Element.
    void* address(detail::RecordBase& record) const { return reinterpret_cast<char*>(&record) + offset; }
    bool isScalar() const
    {
        return kind != FieldKind::StringList && kind != FieldKind::Element && kind != FieldKind::ElementList;
    }
    // Whether the field has a schema default: a scalar with one (a string's is
    // its defaultText, a number's its defaultNumber). The one test of it.
    bool hasDefaultValue() const { return hasDefault && isScalar(); }
    bool isValidNumber(qint64 value) const { return !ranged || (low <= value && value <= high); }
    // The write rule, shared by every form: required strings, numbers and
    // enumerations always, everything else only when set. (The XML and tagged
    // forms write lists by their content instead.)
    bool isWritten(bool set) const
    {
        switch (kind) {
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::String:
        case FieldKind::Enum:
            return set || required;
        default:
            return set;
        }
    }
};

struct ORVEX_EXPORT ClassInfo
{
    ClassInfo(QString name, qint64 id, const FieldInfo* fields, int fieldCount, int attributeCount,
              const detail::EnumInfo* choice, detail::RecordBase* (*createRecord)(), Element* (*createElement)(),
              int recordSize);

    QString name;
    qint64 id;
    const FieldInfo* fields;
    int fieldCount;
    int attributeCount;             // the last attributeCount fields are attributes
    const detail::EnumInfo* choice; // the selector's keys in a choice class, else null
    detail::RecordBase* (*createRecord)();
    Element* (*createElement)();
    int recordSize; // bytes of one data record, children held by value included
    // Bit i: field i is written even while unset (FieldInfo::isWritten), so
    // that the fields a form carries are these bits and the set flags.
    quint64 writtenWhenUnset = 0;
    quint64 requiredFields = 0; // bit i: field i is required

    // The child elements and values come first, then the attributes, which
    // start at this index.
    int elementFieldCount() const { return fieldCount - attributeCount; }

    // Index of the field carried under `xmlName`, or -1.
    int fieldByXmlName(QStringView xmlName) const;
    // Index of the element field (or attribute) whose XML name `name` is a slip
    // of the keyboard away from (case, a letter missing, extra or wrong, two
    // neighbours swapped; one slip in a short name, two in a long one), or -1.
    int nearestField(QStringView name, bool attribute) const;
    // Index of the field with binary tag `tag`, or -1. Records list their
    // entries in field order, so the search starts at `hint`, the field after
    // the one found last, and usually ends there.
    int fieldByTag(quint32 tag, int hint = 0) const;

private:
    QVector<uint> m_nameHashes; // qHash of each field's XML name
};

// Calls visit(i) for each field of `info` in the order the XML and tagged
// forms write them: the attributes, then the child elements and values, each
// in field order.
template <class Visit> void forEachFieldInWrittenOrder(const ClassInfo& info, Visit&& visit)
{
    const int firstAttribute = info.elementFieldCount();
    for (int i = firstAttribute; i < info.fieldCount; ++i)
        visit(i);
    for (int i = 0; i < firstAttribute; ++i)
        visit(i);
}

} // namespace orvex

namespace orvex::detail {

template <class Record> RecordBase* createRecord()
{
    return new Record;
}

template <class Class> Element* createElement()
{
    return new Class;
}

// Whether no item of a string list is a null string: a list item always holds a text.
ORVEX_EXPORT bool hasNoNullItem(const QVector<QString>& items);

} // namespace orvex::detail
