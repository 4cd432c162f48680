#pragma once

// Every conversion between a scalar field's value and its text, kind by kind:
// the text the writers write, the lenient reading that stored documents rely
// on (telling where a text is not the written one, and why), the strict
// reading of user input, and the shape of written texts for the XML Schema.

#include <orvex/Descriptors.h>
#include <orvex/Export.h>

#include <QString>
#include <QStringList>

namespace orvex::fieldtext {

// Where a text stands in a document; an empty bool reads differently in each.
enum class Place { Element, Attribute };

// What a text reads as in one scalar field.
struct Reading
{
    qint64 number = 0; // bool (0 or 1), int, uint and enumeration values
    QString text;      // a string's value
    // Why the text is not what the writer writes for the value it reads as,
    // ending in what it reads as ("'no' is not true or false; it reads as
    // true"); null when the text is the written one.
    QString note;
    // An empty bool element without a default: there is no value to read and
    // the reader reports it.
    bool missing = false;

    bool canonical() const { return note.isNull(); }
};

// How the XML reader reads `text`. Working out the note costs a comparison
// per value, so it is done only when `explain` is set; without it the note is
// always null.
ORVEX_EXPORT Reading readLenient(const FieldInfo& field, const QString& text, Place place, bool explain);

// How user input is read: exactly the written text of a value of the field's
// kind, or any text for a string. Anything else is refused: the reading's
// note then says why, without what a lenient reader would make of it.
ORVEX_EXPORT Reading readStrict(const FieldInfo& field, const QString& text);

// The text the writers write for a bool, int, uint or enumeration number:
// "true"/"false", the plain decimal number, the enumeration's key (a null
// string for a value without one).
ORVEX_EXPORT QString numberText(const FieldInfo& field, qint64 number);
// The written text of a scalar field's schema default; a null text when the
// field has none. The one test of whether a field has a default.
ORVEX_EXPORT QString defaultText(const FieldInfo& field);
// The written text of the scalar value at `value` (a string gives itself).
ORVEX_EXPORT QString writtenText(const FieldInfo& field, const void* value);

// The written texts of a field's valid values (its kind's, within its range)
// as an XML Schema simple type describes them: a string restricted by a
// pattern or by an enumeration, so that no blank is taken that the reader
// would not take.
struct TextShape
{
    QString base;            // "xs:string"
    QString pattern;         // a pattern every written text matches; null for any text
    QStringList enumeration; // every text that can be written, when they are few
};

ORVEX_EXPORT TextShape writtenShape(const FieldInfo& field);
// The shape of every value of a kind (bool, int or uint) without a range.
ORVEX_EXPORT TextShape writtenShape(FieldKind kind);

} // namespace orvex::fieldtext
