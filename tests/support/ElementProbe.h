#pragma once

// Generic access to any element through its descriptor table, so that a rule
// shared by every class can be tested once over orvex::allClasses().
// The typed accessors of the generated classes are one-line calls of the same
// runtime members used here.

#include <OrvexDataBinder.h>
#include <orvex/Descriptors.h>
#include <orvex/Walk.h>
#include <runtime/Descriptors.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace probe {

using orvex::ClassInfo;
using orvex::Element;
using orvex::FieldInfo;
using orvex::FieldKind;

// Reaches the runtime's protected field members of any element (a pointer to a
// member named through a derived class may be applied to any base object).
struct Access : Element
{
    static bool flag(const Element& e, int field) { return (e.*(&Access::isFieldSet))(field); }
    // Runs InitData; does not touch the flag.
    static void* address(const Element& e, int field) { return (e.*(&Access::valueAddress))(field); }
    // Runs InitData and sets the flag, as a non-const getter does.
    static void* marked(Element& e, int field) { return (e.*(&Access::markedAddress))(field); }
    static void reset(Element& e, int field) { (e.*(&Access::resetField))(field); }
    static void writeBool(Element& e, int field, bool v) { (e.*(&Access::setBool))(field, v); }
    static void writeInt(Element& e, int field, int v) { (e.*(&Access::setInt))(field, v); }
    static void writeUInt(Element& e, int field, uint v) { (e.*(&Access::setUInt))(field, v); }
    static void writeString(Element& e, int field, const QString& v) { (e.*(&Access::setString))(field, v); }
    static void writeEnum(Element& e, int field, qint8 v) { (e.*(&Access::setEnum))(field, v); }
    static void writeChild(Element& e, int field, const Element& v) { (e.*(&Access::setChild))(field, v); }
    static bool same(const Element& a, const Element& b) { return (a.*(&Access::equals))(b); }
    static void append(Element& e, int field, const Element& item) { (e.*(&Access::appendElement))(field, item); }
    static void appendText(Element& e, int field, const QString& item) { (e.*(&Access::appendString))(field, item); }
};

inline std::unique_ptr<Element> create(const ClassInfo& info)
{
    return std::unique_ptr<Element>(info.createElement());
}

inline const FieldInfo& fieldOf(const Element& e, int field)
{
    return e.classInfo().fields[field];
}

inline Element& child(const Element& e, int field)
{
    return *static_cast<Element*>(Access::address(e, field));
}

// The value a field of type T holds, flag untouched.
template <class T> T& held(const Element& e, int field)
{
    return *static_cast<T*>(Access::address(e, field));
}

inline QVector<QString>& texts(const Element& e, int field)
{
    return held<QVector<QString>>(e, field);
}

inline int listSize(const Element& e, int field)
{
    return fieldOf(e, field).listOps->size(Access::address(e, field));
}

inline Element& listItem(const Element& e, int field, int item)
{
    return fieldOf(e, field).listOps->at(Access::address(e, field), item);
}

// The value a field holds while its flag is clear: the schema default, else
// false, 0, a null string, 255, an empty list or a child without record.
inline bool holdsUnsetValue(const Element& e, int field)
{
    const FieldInfo& f = fieldOf(e, field);
    void* v = Access::address(e, field);
    switch (f.kind) {
    case FieldKind::Bool:
        return *static_cast<bool*>(v) == (f.hasDefault && f.defaultNumber != 0);
    case FieldKind::Int:
        return *static_cast<int*>(v) == (f.hasDefault ? int(f.defaultNumber) : 0);
    case FieldKind::UInt:
        return *static_cast<uint*>(v) == (f.hasDefault ? uint(f.defaultNumber) : 0u);
    case FieldKind::Enum:
        return *static_cast<quint8*>(v) == (f.hasDefault ? quint8(f.defaultNumber) : quint8(255));
    case FieldKind::String: {
        const QString& s = *static_cast<QString*>(v);
        const QString expected = f.hasDefault ? f.defaultText : QString();
        return s == expected && s.isNull() == expected.isNull();
    }
    case FieldKind::StringList:
        return static_cast<QVector<QString>*>(v)->isEmpty();
    case FieldKind::Element:
        return !static_cast<Element*>(v)->IsInitialized();
    case FieldKind::ElementList:
        return f.listOps->size(v) == 0;
    }
    return false;
}

// Sets one field to a valid value that depends on `variant` (0 or 1): two
// different variants give different values wherever the kind allows it.
inline void fillField(Element& e, int field, int variant);

// Sets every field, children and one list item included.
inline void fill(Element& e, int variant)
{
    for (int i = 0; i < e.classInfo().fieldCount; ++i)
        fillField(e, i, variant);
}

inline void fillField(Element& e, int field, int variant)
{
    const FieldInfo& f = fieldOf(e, field);
    switch (f.kind) {
    case FieldKind::Bool:
        Access::writeBool(e, field, variant == 1);
        return;
    case FieldKind::Int:
        Access::writeInt(e, field, f.ranged ? int(f.low) + variant : 100 + variant);
        return;
    case FieldKind::UInt:
        Access::writeUInt(e, field, f.ranged ? uint(f.low) + uint(variant) : 100u + uint(variant));
        return;
    case FieldKind::String:
        // Variant 0 is the empty, non-null text: valid everywhere.
        Access::writeString(e, field, variant == 0 ? QStringLiteral("") : QStringLiteral("text%1").arg(variant));
        return;
    case FieldKind::StringList:
        Access::marked(e, field);
        texts(e, field) = {QStringLiteral("item%1").arg(variant)};
        return;
    case FieldKind::Enum:
        Access::writeEnum(e, field, qint8(variant % f.enumeration->keys.size()));
        return;
    case FieldKind::Element:
        fill(*static_cast<Element*>(Access::marked(e, field)), variant);
        return;
    case FieldKind::ElementList: {
        Access::marked(e, field);
        std::unique_ptr<Element> item = create(f.childClass());
        fill(*item, variant);
        Access::append(e, field, *item);
        return;
    }
    }
}

// Whether `info` or a required child below it is a choice element: those
// follow their own rules (selector, own messages) and have their own tests.
inline bool involvesChoice(const ClassInfo& info)
{
    if (info.choice)
        return true;
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& f = info.fields[i];
        if (f.required && f.kind == FieldKind::Element && involvesChoice(f.childClass()))
            return true;
    }
    return false;
}

// Which classes a walk over the schema visits.
enum class Choices {
    Included,
    // Left out: the classes that are, or require, a choice element, which
    // follow their own rules and have their own tests.
    LeftOut,
};

// Runs visit(info) for each class of the schema, under a trace that names it.
template <class Visit> void forEachClass(Choices choices, Visit visit)
{
    int visited = 0;
    for (const ClassInfo* info : orvex::allClasses()) {
        if (choices == Choices::LeftOut && involvesChoice(*info))
            continue;
        SCOPED_TRACE(info->name.toStdString());
        visit(info);
        ++visited;
    }
    EXPECT_GT(visited, 0) << "no class to visit";
}

// Succeeds when `root` and every element it holds carry the validation flag
// `validate` and `logger`; a failure names each element that does not.
// `elements`, when given, receives how many elements were looked at.
inline ::testing::AssertionResult everyElementCarries(const Element& root, bool validate,
                                                      const std::shared_ptr<VANTEL::Logger>& logger,
                                                      int* elements = nullptr)
{
    QStringList wrong;
    int count = 0;
    orvex::forEachElement(root, orvex::WalkChildren::Held, [&](const Element& element) {
        ++count;
        if (element.GetValidate() != validate || element.GetLogger() != logger)
            wrong << element.GetObjectName();
    });
    if (elements)
        *elements = count;
    if (wrong.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "without the flag " << validate
                                         << " or the logger: " << wrong.join(QStringLiteral(", ")).toStdString();
}

// Copy, assignment and comparison of a class, which only the typed classes have.
struct TypedOps
{
    const ClassInfo& (*classInfo)();
    qint64 (*getId)();
    QString (*staticObjectName)();
    Element* (*copy)(const Element& source);
    void (*assign)(Element& target, const Element& source);
    bool (*equal)(const Element& a, const Element& b);
    bool (*notEqual)(const Element& a, const Element& b);
};

template <class T> TypedOps typedOps()
{
    return {
        &T::StaticClassInfo,
        &T::GetId,
        &T::GetStaticObjectName,
        [](const Element& s) -> Element* { return new T(static_cast<const T&>(s)); },
        [](Element& t, const Element& s) { static_cast<T&>(t) = static_cast<const T&>(s); },
        [](const Element& a, const Element& b) { return static_cast<const T&>(a) == static_cast<const T&>(b); },
        [](const Element& a, const Element& b) { return static_cast<const T&>(a) != static_cast<const T&>(b); },
    };
}

// Every class of the schema.
inline const QVector<TypedOps>& allTypedOps()
{
    using namespace orvex;
#define ORVEX_PROBE_TYPED_OPS(Name) typedOps<Name>(),
    static const QVector<TypedOps> ops{ORVEX_FOR_EACH_ELEMENT(ORVEX_PROBE_TYPED_OPS)};
#undef ORVEX_PROBE_TYPED_OPS
    return ops;
}

// The typed operations of `info`'s class, or null when the table above lacks it.
inline const TypedOps* typedOpsOf(const ClassInfo& info)
{
    for (const TypedOps& ops : allTypedOps()) {
        if (&ops.classInfo() == &info)
            return &ops;
    }
    return nullptr;
}

// The typed operations of `info`'s class; a class missing from the table above
// fails the test that asks for it.
inline const TypedOps& typedOpsFor(const ClassInfo& info)
{
    if (const TypedOps* ops = typedOpsOf(info))
        return *ops;
    throw std::logic_error("class " + info.name.toStdString() + " is missing from probe::allTypedOps()");
}

// A copy made by the class's own copy constructor.
inline std::unique_ptr<Element> copyOf(const Element& e)
{
    return std::unique_ptr<Element>(typedOpsFor(e.classInfo()).copy(e));
}

} // namespace probe
