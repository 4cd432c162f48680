#pragma once

// What the schema says of each element class and each of its fields, read
// through functions: the descriptor tables themselves stay inside the
// library, so that they can change without breaking a host. Tools that walk
// any tree (diff, get and set by path, defaults, schema export) start here.

#include <orvex/Export.h>

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

namespace orvex {

// A class's descriptor and a field's; a host holds them by reference only.
struct ClassInfo;
struct FieldInfo;

// What a field holds.
enum class FieldKind : quint8 {
    Bool,
    Int,
    UInt,
    String,
    StringList,
    Enum,
    Element,     // a child element
    ElementList, // a list of child elements
};

// Every element class of the schema, sorted by name.
ORVEX_EXPORT const QVector<const ClassInfo*>& allClasses();
// The class named `name`, or null.
ORVEX_EXPORT const ClassInfo* classByName(const QString& name);

// The class's name, which is also its root element's name in a document.
ORVEX_EXPORT QString className(const ClassInfo& info);
// The class's identifier in the binary forms.
ORVEX_EXPORT qint64 classId(const ClassInfo& info);
// The fields, in the order the setters number them: the child elements and
// values first, then the attributes.
ORVEX_EXPORT int fieldCount(const ClassInfo& info);
// How many of the fields are child elements or values (the rest are attributes).
ORVEX_EXPORT int elementFieldCount(const ClassInfo& info);
// The field indices in the order the documents write them: the attributes,
// then the child elements and values.
ORVEX_EXPORT QVector<int> writtenFieldOrder(const ClassInfo& info);
ORVEX_EXPORT const FieldInfo& fieldAt(const ClassInfo& info, int index);
// Index of the field written under `xmlName`, or -1.
ORVEX_EXPORT int fieldByXmlName(const ClassInfo& info, QStringView xmlName);
// Index of the element field (or attribute) whose XML name `name` is a slip
// of the keyboard away from, or -1.
ORVEX_EXPORT int nearestField(const ClassInfo& info, QStringView name, bool attribute);
// Whether the class is a choice: exactly one of its fields is selected.
ORVEX_EXPORT bool isChoice(const ClassInfo& info);
// The names of a choice's branches (branch i selects field i); empty for other classes.
ORVEX_EXPORT QStringList choiceKeys(const ClassInfo& info);

// The accessor stem (SetName, GetName), and the name the library's messages use.
ORVEX_EXPORT QString fieldName(const FieldInfo& field);
// The element or attribute name in the document.
ORVEX_EXPORT QString fieldXmlName(const FieldInfo& field);
ORVEX_EXPORT FieldKind fieldKind(const FieldInfo& field);
ORVEX_EXPORT bool fieldIsAttribute(const FieldInfo& field);
// Whether the document must hold the field.
ORVEX_EXPORT bool fieldIsRequired(const FieldInfo& field);
// Whether a scalar field has a schema default (its text: fieldtext::defaultText).
ORVEX_EXPORT bool fieldHasDefault(const FieldInfo& field);
// A credential: never logged or shown.
ORVEX_EXPORT bool fieldIsSecret(const FieldInfo& field);
// Whether a number is bounded; the bounds, both included.
ORVEX_EXPORT bool fieldIsRanged(const FieldInfo& field);
ORVEX_EXPORT qint64 fieldLow(const FieldInfo& field);
ORVEX_EXPORT qint64 fieldHigh(const FieldInfo& field);
// The field's tag in the tagged binary form.
ORVEX_EXPORT quint32 fieldTag(const FieldInfo& field);
// An enumeration's name in the schema; null for other kinds.
ORVEX_EXPORT QString fieldEnumName(const FieldInfo& field);
// An enumeration's keys (value i has key i); empty for other kinds.
ORVEX_EXPORT QStringList fieldKeys(const FieldInfo& field);
// The key of an enumeration's value, or a null string for a value without one.
ORVEX_EXPORT QString fieldKeyOf(const FieldInfo& field, int value);
// The class of a child element or of a list's items; null for other kinds.
ORVEX_EXPORT const ClassInfo* fieldChildClass(const FieldInfo& field);

} // namespace orvex
