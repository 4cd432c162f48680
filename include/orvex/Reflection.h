#pragma once

// Walking any element tree by its descriptor tables, without knowing the
// classes: what tools (diff, get/set by path, defaults, schema export) build on.

#include <orvex/Descriptors.h>
#include <orvex/Element.h>
#include <orvex/Export.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace orvex::reflect {

ORVEX_EXPORT const ClassInfo& classOf(const Element& element);
ORVEX_EXPORT bool isSet(const Element& element, int field);

// A scalar field's value in its XML text form; a null string for a string
// that holds none.
ORVEX_EXPORT QString textOf(const Element& element, int field);
// Stores `text` in a scalar field through its setter, so that the field's rule
// applies and reports as the setter does. Text other than the written text of
// a value of the field's kind (fieldtext::readStrict) raises an
// OutOfRangeException naming the field and why.
ORVEX_EXPORT void setFromText(Element& element, int field, const QString& text);

ORVEX_EXPORT QVector<QString> stringItems(const Element& element, int field);
// Replaces a string list as its whole-vector setter does (the field becomes set).
ORVEX_EXPORT void setStringItems(Element& element, int field, const QVector<QString>& items);

// A child element field; the non-const form marks the field as present.
ORVEX_EXPORT Element& child(Element& element, int field);
ORVEX_EXPORT const Element& child(const Element& element, int field);

ORVEX_EXPORT int itemCount(const Element& element, int field);
ORVEX_EXPORT Element& item(Element& element, int field, int index);
ORVEX_EXPORT const Element& item(const Element& element, int field, int index);
// Appends a new, empty item and returns it.
ORVEX_EXPORT Element& appendItem(Element& element, int field);
// Removes item `index` of a list of elements or strings; later items move up.
ORVEX_EXPORT void removeItem(Element& element, int field, int index);

// Clears a field's set flag and puts back its unset value (a list empties).
ORVEX_EXPORT void resetField(Element& element, int field);

// One place where two trees of one class differ.
struct Difference
{
    enum Kind {
        Value,    // a scalar field: set on one side only, or to other values
        Item,     // an item of a string list: on one side only, or other texts
        Presence, // a child element or an item of a list of elements on one side only
        Choice,   // the branch a choice element selects
    };
    Kind kind;
    QString path;           // of the field, item or element; of the choice's name for a branch
    const FieldInfo* field; // null for a choice's branch
    bool inA;               // whether each side holds it (a set field, an item, an element)
    bool inB;
    QString a; // each side's value, item text or branch name; null where it holds none;
    QString b; // "***" for a value of a secret field, unless Secrets::Shown
};

// Whether a report carries the values of secret fields (credentials).
enum class Secrets { Masked, Shown };

// The text a report shows in place of a secret field's value: "***".
ORVEX_EXPORT QString maskedSecret();
// `value`, a value of `field`, as a report shows it: a secret field's value
// masked unless `secrets` is Secrets::Shown; a null value stays null.
ORVEX_EXPORT QString shownValue(const FieldInfo& field, const QString& value, Secrets secrets);
// A copy of `element` and its whole tree in which every secret field that is
// set, or is written while unset, holds the masked text: a tree to show.
ORVEX_EXPORT std::unique_ptr<Element> maskedCopy(const Element& element);

// Calls visit(difference) for each place where two trees of one class
// differ, set versus unset included, in document order, until it returns
// false. Elements that both trees hold are compared field by field; secret
// values are compared as they are but reported as "***" unless `secrets` is
// Secrets::Shown.
ORVEX_EXPORT void forEachDifference(const Element& a, const Element& b,
                                    const std::function<bool(const Difference&)>& visit,
                                    Secrets secrets = Secrets::Masked);

// The paths of the first `limit` differences; never their values, which may
// be secret.
ORVEX_EXPORT QStringList differingFields(const Element& a, const Element& b, int limit = 5);

// The selected branch of a choice element, or 255.
ORVEX_EXPORT int choiceOf(const Element& element);

} // namespace orvex::reflect
