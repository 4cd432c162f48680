// What every generated element class must expose, checked class by class and
// field by field against the schema's own field tables, written out literally
// below (not read from the descriptor tables the library is built from).

#include <OrvexDataBinder.h>
#include <orvex/Descriptors.h>
#include <runtime/Descriptors.h>

#include "ElementProbe.h"
#include "RecordingLogger.h"

#include <QMap>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Obj = orvex::Element;
using orvex::FieldKind;

// A field value in one shape for every scalar kind: numbers (bool, int, uint,
// enumeration) in `number`, strings in `text`.
struct Value
{
    // A default Value holds number 0 and a null text. sameValue tells a null text from an empty
    // one for string fields, so a default-built Value is what an unset string with no schema
    // default is expected to read as.
    Value() = default;
    // Booleans become 1 or 0 so that they compare by number. The bool rows turn a Value back with
    // v.number != 0, so any non-zero number would also set true.
    explicit Value(bool v) : number(v ? 1 : 0) {}
    explicit Value(int v) : number(v) {}
    // number is a qint64, so every uint from 0 to 4294967295 fits without a change of sign. The
    // UINT rows cast it back with uint(v.number).
    explicit Value(uint v) : number(v) {}
    // Only text is filled; number stays 0, and sameValue ignores it for string fields.
    explicit Value(const QString& v) : text(v) {}
    // Enumeration values are qint8 in the generated classes. Going through quint8 maps the invalid
    // value -1 to 255, the same number that expectedDefault, nameTo and invalid use. Example:
    // qint8(-1) becomes quint8 255, so number reads 255; the ENUM setter casts 255 back through
    // qint8 to -1.
    static Value ofEnum(qint8 v)
    {
        Value out;
        out.number = quint8(v);
        return out;
    }

    // Holds bool, int, uint and enumeration values alike. For an enumeration it is the quint8
    // form, so 0 to 255.
    qint64 number = 0;
    // Stays null unless it is set. A null text and an empty text are different expectations for
    // string fields.
    QString text;
};

// The schema default of one field as the table gives it. has tells whether there is one; number
// carries it for bool, int, uint and enumeration fields, and text carries it for string fields.
struct Default
{
    bool has = false;
    qint64 number = 0;
    // Null when the row has no text default. expectedDefault reads it only for string fields whose
    // has is true.
    const char* text = nullptr;
    bool secret = false; // a built-in credential: its value is a build setting
};

// No default at all: has is false, so expectedDefault falls back to a null text, to 0, or to 255
// for enumerations.
Default noDefault()
{
    return {};
}
// Each of these builders sets has and fills only the slot that fits the field's kind. The FLAG,
// NUMBER, TEXT and SECRET_DEFAULT macros call them from the table rows.
Default flagDefault(bool v)
{
    return {true, v ? 1 : 0, nullptr, false};
}
Default numberDefault(qint64 v)
{
    return {true, v, nullptr, false};
}
Default textDefault(const char* v)
{
    return {true, 0, v, false};
}
// has is true but neither slot holds a value. expectedDefault then asks the element's own
// GetDefault<F> instead of the table.
Default secretDefault()
{
    return {true, 0, nullptr, true};
}

// Inclusive bounds of an int or uint field. The range test expects low and high to be accepted
// silently, and high + 1 (and low - 1 for int) to be reported.
struct Range
{
    // False for most rows. Only RANGE(lo, hi) in the table sets it, and the descriptor test
    // expects fieldIsRanged to agree.
    bool has = false;
    qint64 low = 0;
    qint64 high = 0;
};

// Used by the RANGE macro. For example, RANGE(0, 2) on LocateClient.QueryShutdown gives low 0 and
// high 2.
Range rangeOf(qint64 low, qint64 high)
{
    return {true, low, high};
}

// One row of a class's field table: the schema facts the descriptors must match, plus pointers to
// the generated accessors of that field. The accessors are captureless lambdas made by the row
// macros, so they convert to plain function pointers. Pointers that a kind does not use stay null.
struct FieldCase
{
    // The name in the XML document. It differs from stem only for BOOL_X rows, whose XML name
    // holds a hyphen that a C++ identifier cannot, as in "ResZN61DC-E" against ResZN61DC_E.
    const char* xml = nullptr;
    // The part pasted into accessor names such as Get<stem>, Is<stem>Set and Reset<stem>. For
    // child elements and lists it also names the child class, which classNamed and the descriptor
    // test look up.
    const char* stem = nullptr;
    FieldKind kind = FieldKind::Bool;
    // True for XML attributes. setBitOrder puts these after the child-element fields.
    bool attribute = false;
    // Drives the fresh-check log and the write rule: a required non-bool scalar is written even
    // when unset, and a missing required field is logged by Check.
    bool required = false;
    Default def;
    Range range;
    // Compared as it stands with fieldTag of the descriptor row.
    quint32 tag = 0;
    // Enumeration key texts in value order: key i stands for value i, so an index at or past the
    // size is invalid.
    QStringList keys;

    // Filled by ACCESS_COMMON for every row, whatever its kind.
    bool (*isSet)(const Obj&) = nullptr;
    void (*reset)(Obj&) = nullptr;
    // Scalars only.
    Value (*get)(const Obj&) = nullptr;
    // Returns GetDefault<F> of the element. For a secret default this is the only source of the
    // expected value.
    Value (*getDefault)(const Obj&) = nullptr;
    // Converts the Value back with the row macro's fromValue expression before calling Set<F>.
    void (*set)(Obj&, const Value&) = nullptr;
    // Child elements and lists: the non-const Get.
    void (*touch)(Obj&) = nullptr;
    // Enumerations.
    QStringList (*enumKeys)() = nullptr;
    // The key list for display. With no translation installed, the enumeration test expects it to
    // equal keys.
    QStringList (*displayKeys)() = nullptr;
    // Returns the key's value widened through quint8, so an unknown text reads 255.
    int (*nameTo)(const Obj&, const QString&) = nullptr;
    QString (*toName)(const Obj&, int) = nullptr;
    // The invalid value of the enumeration, widened through quint8. The enumeration test expects
    // 255.
    int (*invalid)(const Obj&) = nullptr;
    // Get<F>AsString, which is expected to give the key text of the stored value.
    QString (*asString)(const Obj&) = nullptr;

    // Bool, Int, UInt, String and Enum count as scalar. Only scalars have get, getDefault and set,
    // and the tests check this before calling them.
    bool isScalar() const
    {
        return kind != FieldKind::StringList && kind != FieldKind::Element && kind != FieldKind::ElementList;
    }
    // The member name that the library's messages use: "m_" plus the stem with its first letter
    // lowered. Example: stem QueryShutdown gives "m_queryShutdown", and stem WaveComServer gives
    // "m_waveComServer". The range and enumeration messages embed it.
    QString member() const
    {
        const QString name = QLatin1String(stem);
        return QStringLiteral("m_") + name.left(1).toLower() + name.mid(1);
    }
};

// The class-level statics of one generated class, reachable without knowing its type: id, GetId,
// the static object name, the class descriptor and a factory.
struct ClassOps
{
    // The class's static id member. The identifier test expects it, GetId() and the table id to be
    // the same number.
    qint64 staticId;
    qint64 (*getId)();
    QString (*staticName)();
    const orvex::ClassInfo& (*info)();
    // Returns a fresh, default-constructed element owned by the caller. Each test step that needs
    // a clean state calls it again rather than reusing an element.
    std::unique_ptr<Obj> (*make)();
};

// Binds a generated class's statics into ClassOps. The factory lambda captures nothing, so it
// converts to the plain function pointer make.
template <class C> ClassOps opsOf()
{
    return {C::id, &C::GetId, &C::GetStaticObjectName, &C::StaticClassInfo, [] { return std::unique_ptr<Obj>(new C); }};
}

// One class of the schema: its name, id, whether it is a choice, its static operations and its
// field table.
struct ClassCase
{
    const char* name;
    qint64 id;
    // True for choice classes. The tests expect these to write nothing, to log one warning on a
    // fresh check and to report no data.
    bool choice;
    ClassOps ops;
    std::vector<FieldCase> fields; // table order: attributes first

    // Set-bit order: the child-element fields in table order, then the attributes.
    std::vector<const FieldCase*> setBitOrder() const
    {
        // The pointers point into fields, so they stay valid as long as the ClassCase does. The
        // schema table is static, so they last for the whole run.
        std::vector<const FieldCase*> out;
        // Two passes keep table order inside each group. Example: System's table is name,
        // SystemWorkStation, SubSystem, which in set-bit order becomes SystemWorkStation,
        // SubSystem, name.
        for (const FieldCase& f : fields) {
            if (!f.attribute)
                out.push_back(&f);
        }
        for (const FieldCase& f : fields) {
            if (f.attribute)
                out.push_back(&f);
        }
        return out;
    }
};

// An unchecked downcast: the caller must pass an element made by the same class's make. Each row's
// lambdas are built for their own class and only ever receive elements of that class.
template <class C> const C& as(const Obj& o)
{
    return static_cast<const C&>(o);
}
template <class C> C& as(Obj& o)
{
    return static_cast<C&>(o);
}

// Fills the schema facts of a row. The accessor pointers stay null for the row macros to fill
// afterwards.
FieldCase field(const char* xml, const char* stem, FieldKind kind, bool attribute, bool required, Default def,
                Range range, quint32 tag)
{
    FieldCase f;
    f.xml = xml;
    f.stem = stem;
    f.kind = kind;
    f.attribute = attribute;
    f.required = required;
    f.def = def;
    f.range = range;
    f.tag = tag;
    return f;
}

// Short words for the table rows: REQ and OPT give the required flag, and the others wrap the
// Default and Range builders.
#define REQ true
#define OPT false
#define NO_DEFAULT noDefault()
#define FLAG(v) flagDefault(v)
#define NUMBER(v) numberDefault(v)
#define TEXT(v) textDefault(v)
#define SECRET_DEFAULT secretDefault()
// An empty Range: has is false and both bounds are 0.
#define NO_RANGE Range()
#define RANGE(lo, hi) rangeOf(lo, hi)

// Pastes the stem into Is<F>Set and Reset<F>. It relies on a FieldCase named f being in scope,
// which every row macro declares first.
#define ACCESS_COMMON(C, F)                                                                                            \
    f.isSet = [](const Obj& o) { return as<orvex::C>(o).Is##F##Set(); };                                               \
    f.reset = [](Obj& o) { as<orvex::C>(o).Reset##F(); };

// Each row becomes an immediately invoked lambda, so a row is a single expression inside the
// class's braced field list. The inner lambdas capture nothing and so convert to FieldCase's
// function pointers. fromValue is an expression in v that is pasted into the set lambda.
#define SCALAR_FIELD(C, F, xml, kind, attribute, use, def, range, tag, Type, fromValue)                                \
    [] {                                                                                                               \
        FieldCase f = field(xml, #F, kind, attribute, use, def, range, tag);                                           \
        ACCESS_COMMON(C, F)                                                                                            \
        f.get = [](const Obj& o) { return Value(as<orvex::C>(o).Get##F()); };                                          \
        f.getDefault = [](const Obj& o) { return Value(as<orvex::C>(o).GetDefault##F()); };                            \
        f.set = [](Obj& o, const Value& v) { as<orvex::C>(o).Set##F(fromValue); };                                     \
        return f;                                                                                                      \
    }()

// For bool child elements whose XML name cannot be the stem, such as names with a hyphen. The stem
// still forms the accessor names.
#define BOOL_X(C, F, xml, use, def, tag)                                                                               \
    SCALAR_FIELD(C, F, xml, FieldKind::Bool, false, use, def, NO_RANGE, tag, bool, v.number != 0)
// The usual bool row: the XML name is the stem itself.
#define BOOL(C, F, use, def, tag) BOOL_X(C, F, #F, use, def, tag)
// In the table only WorkStation.isDeviceServer uses it.
#define BOOL_ATTRIBUTE(C, F, use, def, tag)                                                                            \
    SCALAR_FIELD(C, F, #F, FieldKind::Bool, true, use, def, NO_RANGE, tag, bool, v.number != 0)
// int(v.number) keeps every value the tests pass: an int bound, a range bound, or a range bound
// plus or minus one.
#define INT(C, F, use, def, range, tag)                                                                                \
    SCALAR_FIELD(C, F, #F, FieldKind::Int, false, use, def, range, tag, int, int(v.number))
// uint(v.number) covers 0 to 4294967295. The range test never passes a negative number to a UInt
// field.
#define UINT(C, F, use, def, range, tag)                                                                               \
    SCALAR_FIELD(C, F, #F, FieldKind::UInt, false, use, def, range, tag, uint, uint(v.number))
// The text is passed as it is, so a null text reaches Set<F> as null. The string test expects that
// to be reported and stored.
#define STRING(C, F, use, def, tag)                                                                                    \
    SCALAR_FIELD(C, F, #F, FieldKind::String, false, use, def, NO_RANGE, tag, QString, v.text)
// String attributes, which the table names either name or version.
#define STRING_ATTRIBUTE(C, F, use, def, tag)                                                                          \
    SCALAR_FIELD(C, F, #F, FieldKind::String, true, use, def, NO_RANGE, tag, QString, v.text)

// Enumerations are element fields only. The setter casts the number through qint8 into the class's
// nested type named after the field, so 255 becomes the invalid -1. The conversions back go
// through quint8, so they read 0 to 255.
#define ENUM(C, F, use, def, tag, ...)                                                                                 \
    [] {                                                                                                               \
        FieldCase f = field(#F, #F, FieldKind::Enum, false, use, def, NO_RANGE, tag);                                  \
        f.keys = QStringList{__VA_ARGS__};                                                                             \
        ACCESS_COMMON(C, F)                                                                                            \
        f.get = [](const Obj& o) { return Value::ofEnum(as<orvex::C>(o).Get##F()); };                                  \
        f.getDefault = [](const Obj& o) { return Value::ofEnum(as<orvex::C>(o).GetDefault##F()); };                    \
        f.set = [](Obj& o, const Value& v) { as<orvex::C>(o).Set##F(orvex::C::F(qint8(v.number))); };                  \
        f.enumKeys = [] { return orvex::C::Get##F##s(); };                                                             \
        f.displayKeys = [] { return orvex::C::GetGUI##F##s(); };                                                       \
        f.nameTo = [](const Obj& o, const QString& t) { return int(quint8(as<orvex::C>(o).NameTo##F(t))); };           \
        f.toName = [](const Obj& o, int v) { return as<orvex::C>(o).F##ToName(orvex::C::F(qint8(v))); };               \
        f.invalid = [](const Obj& o) { return int(quint8(as<orvex::C>(o).GetInvalid##F())); };                         \
        f.asString = [](const Obj& o) { return as<orvex::C>(o).Get##F##AsString(); };                                  \
        return f;                                                                                                      \
    }()

// Child elements, lists and string lists have no default, no range and no scalar accessors. touch
// calls the non-const Get<F> and drops the result; the test expects that call alone to set the
// flag.
#define CONTAINER_FIELD(C, F, kind, use, tag)                                                                          \
    [] {                                                                                                               \
        FieldCase f = field(#F, #F, kind, false, use, NO_DEFAULT, NO_RANGE, tag);                                      \
        ACCESS_COMMON(C, F)                                                                                            \
        f.touch = [](Obj& o) { as<orvex::C>(o).Get##F(); };                                                            \
        return f;                                                                                                      \
    }()
// The three container kinds differ only in the FieldKind they record.
#define STRING_LIST(C, F, use, tag) CONTAINER_FIELD(C, F, FieldKind::StringList, use, tag)
#define ELEMENT(C, F, use, tag) CONTAINER_FIELD(C, F, FieldKind::Element, use, tag)
#define LIST(C, F, use, tag) CONTAINER_FIELD(C, F, FieldKind::ElementList, use, tag)

// The field list is the variadic part because a braced list holds commas. The class name is
// stringized for the name and pasted into opsOf.
#define CLASS(C, id, ...)                                                                                              \
    ClassCase                                                                                                          \
    {                                                                                                                  \
#C, id, false, opsOf < orvex::C>(), __VA_ARGS__                                                                \
    }
// Like CLASS, but with choice set to true.
#define CHOICE_CLASS(C, id, ...)                                                                                       \
    ClassCase                                                                                                          \
    {                                                                                                                  \
#C, id, true, opsOf < orvex::C>(), __VA_ARGS__                                                                 \
    }

// Declared here and defined at the end so that the table can use every helper and macro above. The
// tests reach the table only through this function.
const std::vector<ClassCase>& schema();

// A linear search by class name that returns nullptr when none matches. freshCheckLog dereferences
// the result for required child elements, so it relies on every required ELEMENT stem naming a row
// of the table.
const ClassCase* classNamed(const QString& name)
{
    for (const ClassCase& c : schema()) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

// Turns a table text into a QString for comparison. It is used where a default or an empty
// expectation must compare as non-null under sameValue.
QString text(const char* latin1)
{
    return QString(QLatin1String(latin1)); // "" stays an empty, non-null string
}

// The value a field holds while unset and what GetDefault<F> returns.
Value expectedDefault(const FieldCase& f, const Obj& element)
{
    Value v;
    // The table holds no value for a secret default, so the element's own GetDefault<F> is the
    // expectation. The fresh-element test asks only that it is non-empty.
    if (f.def.secret)
        return f.getDefault(element);
    // Strings take the table text when there is a default, and otherwise the null text. Example:
    // QUORBManager.QuorbManagerRegisterAtOtherWorkstations has TEXT(""), so it must read empty and
    // non-null, while SGManager.SGManagerDependencies has none and must read null.
    if (f.kind == FieldKind::String) {
        if (f.def.has)
            v.text = text(f.def.text);
        return v;
    }
    // Numbers take the table default, or else 0, or 255 for an enumeration with no default.
    // Example: WaveCom.WaveComServer has NUMBER(2) and reads 2; RotorDriverCommon.RotorDriverType
    // has none and reads 255, the invalid value.
    v.number = f.def.has ? f.def.number : (f.kind == FieldKind::Enum ? 255 : 0);
    return v;
}

// Text for failure messages. A null text prints as <null>, so a null text and an empty one can be
// told apart.
QString describe(const Value& v)
{
    return QStringLiteral("number=%1 text=%2%3")
        .arg(v.number)
        .arg(v.text.isNull() ? QStringLiteral("<null>") : v.text)
        .arg(QString());
}

::testing::AssertionResult sameValue(const FieldCase& f, const Value& actual, const Value& expected)
{
    // Strings compare by content and by nullness, and numbers by number alone. The other slot is
    // ignored.
    const bool same = f.kind == FieldKind::String
                          ? actual.text == expected.text && actual.text.isNull() == expected.text.isNull()
                          : actual.number == expected.number;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << qPrintable(describe(actual)) << ", expected "
                                         << qPrintable(describe(expected));
}

// Gives "Class.xml" for a field and the class name alone otherwise. It is used in traces and as
// the key of the secret-field set.
QString where(const ClassCase& c, const FieldCase* f = nullptr)
{
    return f ? QStringLiteral("%1.%2").arg(QLatin1String(c.name), QLatin1String(f->xml)) : QLatin1String(c.name);
}

// Runs `check` on every field of the schema that `wanted` accepts, under a
// trace that names the field.
template <class Wanted, class Check> void forEachField(Wanted wanted, Check check)
{
    // Counted so that a filter which matches no field fails, instead of passing with nothing
    // checked.
    int matched = 0;
    for (const ClassCase& c : schema()) {
        for (const FieldCase& f : c.fields) {
            if (!wanted(c, f))
                continue;
            // The trace stays active for the whole check call, so every failure inside it names
            // the class and field.
            SCOPED_TRACE(where(c, &f).toStdString());
            check(c, f);
            ++matched;
        }
    }
    EXPECT_GT(matched, 0) << "no field of the schema is of the kind wanted";
}

// Accepts the fields of the given kinds.
auto ofKind(std::initializer_list<FieldKind> kinds)
{
    // Copied into a vector that the lambda owns, because the initializer_list's array ends with
    // the full expression of the call.
    const std::vector<FieldKind> wanted(kinds);
    // Matches the (ClassCase, FieldCase) shape that forEachField passes to its filter. Other
    // filters call it inside their own lambdas.
    return [wanted](const ClassCase&, const FieldCase& f) {
        return std::find(wanted.begin(), wanted.end(), f.kind) != wanted.end();
    };
}

// A fresh element of `c` that reports to `logger`.
std::unique_ptr<Obj> loggedElement(const ClassCase& c, const std::shared_ptr<RecordingLogger>& logger)
{
    // Each call gives a new element. Tests share one logger across fields, so they clear it before
    // each step they compare.
    auto element = c.ops.make();
    element->SetLogger(logger);
    return element;
}

QStringList logOf(const RecordingLogger& logger)
{
    QStringList out;
    // One line per entry, as "LEVEL text". The expected lines are built with error() and
    // warning(), so the comparisons rely on the level names reading ERROR and WARNING.
    for (const auto& e : logger.entries)
        out << QStringLiteral("%1 %2").arg(VANTEL::LogLevelName(e.level), e.text);
    return out;
}

// Builds an expected log line in the form that logOf produces.
QString error(const QString& text)
{
    return QStringLiteral("ERROR ") + text;
}
QString warning(const QString& text)
{
    return QStringLiteral("WARNING ") + text;
}

// What Check(true) of a fresh element logs, validation off: the required
// scalars and required lists that are not set, the required children by their
// own check; choice elements report that no alternative is chosen.
void freshCheckLog(const ClassCase& c, bool afterResetToDefault, QStringList& out)
{
    const QString name = QLatin1String(c.name);
    // A choice class logs one warning naming its choice and nothing about its fields.
    if (c.choice) {
        out << warning(name +
                       QStringLiteral(":Check failed. The mandatory choice Choice%1 is not initialized").arg(name));
        return;
    }
    // Findings come in set-bit order: child-element fields in table order, then attributes.
    for (const FieldCase* f : c.setBitOrder()) {
        // Built for every field but used only for required ones. The text is the class name, ":
        // Please set ", the XML name and " properly.".
        const QString problem = error(name + QStringLiteral(": Please set %1 properly.").arg(QLatin1String(f->xml)));
        // Optional fields never produce a finding, whatever their kind.
        if (!f->required)
            continue;
        // A required child element reports through its own class's check, not under the parent's
        // name, so the recursion passes false: children lose their record on ResetToDefault. A
        // required list logs the parent's line. A required scalar logs it unless ResetToDefault
        // has set its default. Example: a fresh CFE logs "ERROR CFE: Please set
        // CFEReceiverServerSupport properly.", and a class requiring CFE repeats that line.
        if (f->kind == FieldKind::Element)
            freshCheckLog(*classNamed(QLatin1String(f->stem)), false, out);
        else if (f->kind == FieldKind::ElementList)
            out << problem;
        else if (f->isScalar() && !(afterResetToDefault && f->def.has))
            out << problem;
    }
}

// The writer's output for one element, split up for comparison: attributes as name=value, direct
// children as name=text, and the log the write produced.
struct Written
{
    QStringList attributes; // name=value
    QStringList children;   // name=text
    QStringList log;
};

Written writtenXml(const Obj& element)
{
    // Writes into a string and parses it back, so the comparison is of the XML as a reader sees
    // it, not of the writer's exact characters.
    QString xml;
    QXmlStreamWriter writer(&xml);
    element.GetXml(writer);
    Written out;
    QXmlStreamReader reader(xml);
    // Returns an empty result when the writer produced no start element.
    if (!reader.readNextStartElement())
        return out;
    // Attributes in document order, compared as an ordered list.
    for (const QXmlStreamAttribute& a : reader.attributes())
        out.attributes << a.name().toString() + QLatin1Char('=') + a.value().toString();
    // readElementText with IncludeChildElements consumes a whole child, nested elements included,
    // and leaves the reader after its end tag. The next call therefore finds the next sibling. An
    // empty child such as <X/> gives "X=".
    while (reader.readNextStartElement()) {
        const QString childName = reader.name().toString();
        out.children << childName + QLatin1Char('=') + reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return out;
}

// The text expected in the XML for a scalar value: bools as true or false, numbers in decimal, and
// enumerations by key.
QString textForm(const FieldCase& f, const Value& v)
{
    switch (f.kind) {
    case FieldKind::Bool:
        return v.number ? QStringLiteral("true") : QStringLiteral("false");
    case FieldKind::Int:
    case FieldKind::UInt:
        return QString::number(v.number);
    case FieldKind::Enum:
        // An enumeration value past its keys, such as the unset 255, gives an empty text. Example:
        // LocateClient.DefaultRequestMode with default 4 gives "OnRequest".
        return v.number < f.keys.size() ? f.keys.at(int(v.number)) : QString();
    default:
        // Strings are used as they are; a null text appears as an empty child once written and
        // read back.
        return v.text;
    }
}

// The write rule, validation off, for a fresh element or one after ResetToDefault.
Written expectedXml(const ClassCase& c, const Obj& element, bool afterResetToDefault)
{
    Written out;
    // A choice class writes no attributes and no children, and logs nothing.
    if (c.choice)
        return out;
    const QString name = QLatin1String(c.name);
    for (const FieldCase& f : c.fields) {
        // Only ResetToDefault sets a field, and only a field with a schema default. A fresh
        // element has no field set.
        const bool set = afterResetToDefault && f.def.has;
        // A required child element is never written here. The writer logs a warning naming the
        // child and the parent and moves on, for a fresh element and after ResetToDefault alike,
        // since children lose their record.
        if (f.kind == FieldKind::Element && f.required) {
            out.log << warning(
                QStringLiteral("Parameters for %1 are not set properly in '%2'.").arg(QLatin1String(f.stem), name));
            continue;
        }
        // Optional children, lists and string lists add no entry and no log line.
        if (!f.isScalar())
            continue;
        // A bool is written only when set; other scalars are written when set or required.
        // Example: a fresh WaveCom writes WaveComServer=No from its default 2 and an empty
        // WaveComServerIP=. A fresh CFE writes nothing, since its required bool is unset.
        const bool written = f.kind == FieldKind::Bool ? set : set || f.required;
        if (!written)
            continue;
        // The value is the unset-or-default value that expectedDefault gives, since nothing else
        // has been stored.
        const QString entry = QLatin1String(f.xml) + QLatin1Char('=') + textForm(f, expectedDefault(f, element));
        (f.attribute ? out.attributes : out.children) << entry;
    }
    return out;
}

} // namespace

TEST(ElementApi, EveryElementTypeOfTheDocumentIsRegisteredOnce)
{
    // The expected names are sorted but the registered ones are not, so allClasses is expected to
    // list classes in name order. A duplicate or missing registration breaks the equality.
    QStringList expected;
    for (const ClassCase& c : schema())
        expected << QLatin1String(c.name);
    expected.sort();
    QStringList registered;
    for (const orvex::ClassInfo* info : orvex::allClasses())
        registered << info->name;
    EXPECT_EQ(registered, expected);
    // Pins the table at 131 rows, so a row dropped from both the table and the registry still
    // fails.
    EXPECT_EQ(expected.size(), 131);
    // Lookup by name must return the very descriptor that the class's StaticClassInfo returns,
    // compared by address.
    for (const ClassCase& c : schema())
        EXPECT_EQ(orvex::classByName(QLatin1String(c.name)), &c.ops.info()) << c.name;
}

TEST(ElementApi, ClassIdentifierAndObjectNameAreTheTablesOnes)
{
    for (const ClassCase& c : schema()) {
        SCOPED_TRACE(c.name);
        // The static id member, GetId() and the table id must agree.
        EXPECT_EQ(c.ops.staticId, c.id);
        EXPECT_EQ(c.ops.getId(), c.id);
        EXPECT_EQ(c.ops.staticName(), QLatin1String(c.name));
        const auto element = c.ops.make();
        // The per-instance name must equal the class name as well.
        EXPECT_EQ(element->GetObjectName(), QLatin1String(c.name));
        // What a host reads of the class, through the descriptor functions.
        const orvex::ClassInfo& info = element->classInfo();
        // The same facts are read back through the descriptor functions. classByName of the
        // descriptor's own name must give back the same address.
        EXPECT_EQ(orvex::classId(info), c.id);
        EXPECT_EQ(orvex::className(info), QLatin1String(c.name));
        EXPECT_EQ(orvex::classByName(orvex::className(info)), &info);
        EXPECT_EQ(orvex::isChoice(info), c.choice);
        if (c.choice) {
            // Branch i selects field i.
            const QStringList branches = orvex::choiceKeys(info);
            // One branch key per field, in field order. No choice class in the table has
            // attributes, so set-bit order equals table order here. Example: AzType's keys are
            // DefinedAzType and CustomAzType.
            ASSERT_EQ(branches.size(), orvex::fieldCount(info));
            for (int i = 0; i < branches.size(); ++i)
                EXPECT_EQ(branches.at(i), orvex::fieldName(orvex::fieldAt(info, i)));
        } else {
            // A plain class has no branch keys.
            EXPECT_TRUE(orvex::choiceKeys(info).isEmpty());
        }
    }
}

TEST(ElementApi, DescriptorRowsFollowTheFieldTableInSetBitOrder)
{
    // The fields whose descriptor row is expected to be marked secret. The set is not derived from
    // def.secret: LoginApplication.AutoLoginPassword has an ordinary empty default yet is expected
    // to be marked.
    const QSet<QString> secrets{QStringLiteral("Ombrel.DbPassword"), QStringLiteral("Ombrel.DbUserName"),
                                QStringLiteral("Stargate.ConfigPwd"), QStringLiteral("Stargate.ConfigUser"),
                                QStringLiteral("LoginApplication.AutoLoginPassword")};
    for (const ClassCase& c : schema()) {
        // The tables as a host reads them: through the descriptor functions,
        // checked against the schema's own table.
        const orvex::ClassInfo& info = c.ops.info();
        // Descriptor rows follow set-bit order, so row i is compared with order[i], not with
        // fields[i].
        const auto order = c.setBitOrder();
        // Asserted so that order[i] below stays in bounds; a count mismatch ends the test.
        ASSERT_EQ(orvex::fieldCount(info), int(order.size())) << c.name;
        int attributes = 0;
        for (int i = 0; i < orvex::fieldCount(info); ++i) {
            const FieldCase& f = *order[size_t(i)];
            const orvex::FieldInfo& d = orvex::fieldAt(info, i);
            SCOPED_TRACE(where(c, &f).toStdString());
            // Counts attributes for the element-field count check after the loop.
            attributes += f.attribute ? 1 : 0;
            EXPECT_EQ(orvex::fieldXmlName(d), QLatin1String(f.xml));
            // The XML name must lead back to the same row index.
            EXPECT_EQ(orvex::fieldByXmlName(info, orvex::fieldXmlName(d)), i);
            EXPECT_EQ(orvex::fieldName(d), QLatin1String(f.stem));
            EXPECT_EQ(orvex::fieldKind(d), f.kind);
            EXPECT_EQ(orvex::fieldIsAttribute(d), f.attribute);
            EXPECT_EQ(orvex::fieldIsRequired(d), f.required);
            EXPECT_EQ(orvex::fieldTag(d), f.tag);
            EXPECT_EQ(orvex::fieldHasDefault(d), f.def.has);
            EXPECT_EQ(orvex::fieldIsRanged(d), f.range.has);
            // Bounds are compared only for ranged fields; the bounds of other fields are not
            // checked.
            if (f.range.has) {
                EXPECT_EQ(orvex::fieldLow(d), f.range.low);
                EXPECT_EQ(orvex::fieldHigh(d), f.range.high);
            }
            // where() forms the "Class.xml" key that the set uses.
            EXPECT_EQ(orvex::fieldIsSecret(d), secrets.contains(where(c, &f)));
            const orvex::ClassInfo* child = orvex::fieldChildClass(d);
            // Child elements and lists must name their child class, with the stem as its class
            // name. Every other kind, string lists included, has none.
            if (f.kind == FieldKind::Element || f.kind == FieldKind::ElementList) {
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(orvex::className(*child), QLatin1String(f.stem));
            } else {
                EXPECT_EQ(child, nullptr);
            }
            if (f.kind == FieldKind::Enum) {
                // Keys come in value order. Key 0 is the first key, and looking up the index equal
                // to the key count must give a null text, not an empty one.
                EXPECT_EQ(orvex::fieldKeys(d), f.keys);
                EXPECT_EQ(orvex::fieldKeyOf(d, 0), f.keys.value(0));
                EXPECT_TRUE(orvex::fieldKeyOf(d, f.keys.size()).isNull());
            } else {
                // Non-enumeration rows carry no keys and a null enumeration name.
                EXPECT_TRUE(orvex::fieldKeys(d).isEmpty());
                EXPECT_TRUE(orvex::fieldEnumName(d).isNull());
            }
        }
        EXPECT_EQ(orvex::fieldCount(info) - orvex::elementFieldCount(info), attributes) << c.name;
        // Attributes come last.
        for (int i = 0; i < orvex::fieldCount(info); ++i)
            EXPECT_EQ(orvex::fieldIsAttribute(orvex::fieldAt(info, i)), i >= orvex::elementFieldCount(info));
    }
}

TEST(ElementApi, FreshElementReadsItsDefaultsWithoutSettingAFlag)
{
    for (const ClassCase& c : schema()) {
        // A fresh element per class; nothing may be set on it before the checks below.
        const auto element = c.ops.make();
        for (const FieldCase& f : c.fields)
            EXPECT_FALSE(f.isSet(*element)) << qPrintable(where(c, &f));
        // Checked after the Is<F>Set calls and before any Get<F>, so only Is<F>Set is held to not
        // creating the record.
        EXPECT_FALSE(element->IsInitialized()) << c.name << ": Is<F>Set must not create the record";
        for (const FieldCase& f : c.fields) {
            if (!f.isScalar())
                continue;
            SCOPED_TRACE(where(c, &f).toStdString());
            // Both the getter and GetDefault<F> must give the schema default, or the unset value
            // when there is none.
            EXPECT_TRUE(sameValue(f, f.get(*element), expectedDefault(f, *element)));
            EXPECT_TRUE(sameValue(f, f.getDefault(*element), expectedDefault(f, *element)));
            // Reading a value must leave the flag as it was.
            EXPECT_FALSE(f.isSet(*element)) << "Get<F> must not set the flag";
            if (f.def.secret) {
                // A secret default is not in the table, so only its being non-empty is checked.
                EXPECT_FALSE(f.getDefault(*element).text.isEmpty());
            }
        }
    }
}

// After ResetToDefault exactly the fields with a schema default are set and
// hold it; the others hold their unset value (children lose their record,
// lists their items).
void expectResetToDefault(const ClassCase& c, const Obj& element)
{
    // ResetToDefault is expected to leave a record, even in a class without defaults.
    EXPECT_TRUE(element.IsInitialized()) << c.name;
    for (const FieldCase& f : c.fields) {
        SCOPED_TRACE(where(c, &f).toStdString());
        // A field is set after ResetToDefault exactly when its row has a default. Containers never
        // have one, so they end up unset.
        EXPECT_EQ(f.isSet(element), f.def.has);
        if (f.isScalar()) {
            EXPECT_TRUE(sameValue(f, f.get(element), expectedDefault(f, element)));
        }
    }
    // Classes for which probe::involvesChoice is true skip the per-slot check.
    if (probe::involvesChoice(c.ops.info()))
        return; // the choice tests cover the selector and its branches
    // Every descriptor slot, by index, must hold its unset value as the probe sees it.
    for (int i = 0; i < element.classInfo().fieldCount; ++i)
        EXPECT_TRUE(probe::holdsUnsetValue(element, i)) << c.name << ' ' << i;
}

TEST(ElementApi, ResetToDefaultSetsExactlyTheFieldsWithASchemaDefault)
{
    for (const ClassCase& c : schema()) {
        // probe::fill with 1 first stores values, so the reset is shown to clear them and not just
        // to act on an empty element.
        if (!probe::involvesChoice(c.ops.info())) {
            const auto filled = c.ops.make();
            probe::fill(*filled, 1);
            filled->ResetToDefault();
            expectResetToDefault(c, *filled);
        }
        // A fresh element takes the same path, and both must end in the same state.
        const auto element = c.ops.make();
        element->ResetToDefault();
        expectResetToDefault(c, *element);
        // Reset<F> clears one flag and keeps the default value in place.
        for (const FieldCase& f : c.fields) {
            SCOPED_TRACE(where(c, &f).toStdString());
            // Reset<F> clears one flag. The value read back stays the default, since the default
            // is also the unset value.
            f.reset(*element);
            EXPECT_FALSE(f.isSet(*element));
            if (f.isScalar()) {
                EXPECT_TRUE(sameValue(f, f.get(*element), expectedDefault(f, *element)));
            }
        }
        // Sets the defaults again so that Reset has flags to clear.
        element->ResetToDefault();
        // Reset clears every flag at once but keeps the record, unlike a fresh element.
        element->Reset();
        EXPECT_TRUE(element->IsInitialized()) << c.name;
        for (const FieldCase& f : c.fields)
            EXPECT_FALSE(f.isSet(*element)) << qPrintable(where(c, &f));
    }
}

// Each int and uint field: its bounds pass silently, while a ranged field's outside values are
// reported, either as a warning that still stores the value or, with validation on, as an
// exception that stores nothing.
TEST(ElementApi, NumberSettersReportOnlyValuesOutsideTheirRange)
{
    // One logger for all fields. Each field gets a fresh element and a cleared log.
    auto logger = makeRecordingLogger();
    forEachField(ofKind({FieldKind::Int, FieldKind::UInt}), [&](const ClassCase& c, const FieldCase& f) {
        const auto element = loggedElement(c, logger);
        logger->clear();
        // The accepted bounds are the row's range, or else the full int or uint range. Example:
        // FunctionKeys.RecordFunctionKey has RANGE(1, 12), so 1 and 12 are stored without a log
        // line.
        const qint64 high = f.range.has                ? f.range.high
                            : f.kind == FieldKind::Int ? std::numeric_limits<int>::max()
                                                       : std::numeric_limits<uint>::max();
        const qint64 low = f.range.has ? f.range.low : f.kind == FieldKind::Int ? std::numeric_limits<int>::min() : 0;
        Value v;
        v.number = low;
        f.set(*element, v);
        v.number = high;
        f.set(*element, v);
        // The bounds themselves must never be reported, ranged or not.
        EXPECT_TRUE(logOf(*logger).isEmpty()) << qPrintable(logOf(*logger).join(QLatin1Char('\n')));
        // Fields without a range have no outside value to test.
        if (!f.range.has)
            return;
        // The expected text. Example for LocateClient.QueryShutdown: "Parameters for
        // m_queryShutdown are not set within range (0, 2) in 'LocateClient'."
        const QString message = QStringLiteral("Parameters for %1 are not set within range (%2, %3) in '%4'.")
                                    .arg(f.member())
                                    .arg(f.range.low)
                                    .arg(f.range.high)
                                    .arg(QLatin1String(c.name));
        // Validation off: one warning each, the value is kept and set.
        QVector<qint64> outside{f.range.high + 1};
        // Values below the low bound are tested for int only. For uint, low - 1 of 0 is -1, which
        // the setter's uint cast turns into a large number rather than a value below the range.
        // Example: RotorDriver.AzOffset with RANGE(0, 360) is tested with 361 only.
        if (f.kind == FieldKind::Int)
            outside << f.range.low - 1;
        for (qint64 bad : outside) {
            logger->clear();
            v.number = bad;
            // With validation off, the outside value is stored and the flag is set, and one
            // warning is logged.
            f.set(*element, v);
            EXPECT_EQ(logOf(*logger), QStringList{warning(message)}) << bad;
            EXPECT_EQ(f.get(*element).number, bad);
            EXPECT_TRUE(f.isSet(*element));
        }
        // Validation on: thrown, nothing stored.
        v.number = f.range.low;
        // A known in-range value is stored first, so the rejected set can be shown to leave it in
        // place.
        f.set(*element, v);
        // With validation on, the setter is expected to throw instead of logging.
        element->SetValidate(true);
        v.number = f.range.high + 1;
        try {
            f.set(*element, v);
            // Reached only when the setter returned normally.
            ADD_FAILURE() << "no exception";
        } catch (const VANTEL::OutOfRangeException& e) {
            EXPECT_EQ(e.GetMessage(), message);
        }
        // The rejected value must not have been stored.
        EXPECT_EQ(f.get(*element).number, f.range.low);
    });
}

TEST(ElementApi, StringSettersReportANullTextAndAcceptAnEmptyOne)
{
    auto logger = makeRecordingLogger();
    forEachField(ofKind({FieldKind::String}), [&](const ClassCase& c, const FieldCase& f) {
        const auto element = loggedElement(c, logger);
        logger->clear();
        // An empty, non-null text is a proper value and logs nothing.
        f.set(*element, Value(text("")));
        EXPECT_TRUE(nothingLogged(*logger));
        // A null text is reported with the Setter origin, yet it is still stored and marks the
        // field set.
        f.set(*element, Value(QString()));
        EXPECT_EQ(logOf(*logger), QStringList{warning(QStringLiteral("%1: Please set %2 properly (origin: Setter).")
                                                          .arg(QLatin1String(c.name), QLatin1String(f.xml)))});
        EXPECT_TRUE(f.isSet(*element));
        EXPECT_TRUE(f.get(*element).text.isNull());
    });
}

TEST(ElementApi, EnumerationKeysConversionsAndInvalidValueReport)
{
    auto logger = makeRecordingLogger();
    forEachField(ofKind({FieldKind::Enum}), [&](const ClassCase& c, const FieldCase& f) {
        const auto element = loggedElement(c, logger);
        // The class's static key list must equal the table's keys in order.
        EXPECT_EQ(f.enumKeys(), f.keys);
        EXPECT_EQ(f.displayKeys(), f.keys); // no translation installed
        // Each key and its index must convert both ways.
        for (int i = 0; i < f.keys.size(); ++i) {
            EXPECT_EQ(f.nameTo(*element, f.keys.at(i)), i);
            EXPECT_EQ(f.toName(*element, i), f.keys.at(i));
        }
        // Name matching is exact: the first key lowered and given a trailing space is unknown and
        // gives 255. Example: for WaveCom.WaveComServer, "client " gives 255.
        EXPECT_EQ(f.nameTo(*element, f.keys.first().toLower() + QStringLiteral(" ")), 255);
        // The values at the key count and at 255 have no name; both give a null text.
        EXPECT_TRUE(f.toName(*element, int(f.keys.size())).isNull());
        EXPECT_TRUE(f.toName(*element, 255).isNull());
        EXPECT_EQ(f.invalid(*element), 255);
        // The last valid value, the count minus 1, must be set with no log line and read back as
        // the last key.
        const Value last = Value::ofEnum(qint8(f.keys.size() - 1));
        logger->clear();
        f.set(*element, last);
        EXPECT_TRUE(nothingLogged(*logger));
        EXPECT_EQ(f.asString(*element), f.keys.last());
        // Choice branches leave the test here.
        if (c.choice)
            return; // the enumeration branch of a choice has its own report
        const QString message =
            QStringLiteral("enum is not valid (classname=%1,membername=%2)").arg(QLatin1String(c.name), f.member());
        // The key count and 255 are both invalid. With validation off, each logs one warning and
        // is stored as given. Example: WaveComServer has three keys, so 3 and 255 are tried, and
        // 255 comes back through quint8 as 255.
        for (int bad : {int(f.keys.size()), 255}) {
            logger->clear();
            f.set(*element, Value::ofEnum(qint8(bad)));
            EXPECT_EQ(logOf(*logger), QStringList{warning(message)}) << bad;
            EXPECT_EQ(f.get(*element).number, bad);
        }
        // With validation on, an invalid value throws with the same message, and the stored value
        // stays the last key.
        element->SetValidate(true);
        f.set(*element, last);
        try {
            f.set(*element, Value::ofEnum(qint8(255)));
            ADD_FAILURE() << "no exception";
        } catch (const VANTEL::OutOfRangeException& e) {
            EXPECT_EQ(e.GetMessage(), message);
        }
        EXPECT_EQ(f.get(*element).number, last.number);
    });
}

// Checks `element` as Check(true) does, validation on or off, and returns the
// log; the element ends up holding a record and no set flag.
QStringList checkLog(Obj& element, bool validate)
{
    // A new logger per call, so the returned log holds only this check.
    auto logger = makeRecordingLogger();
    element.SetValidate(validate);
    element.SetLogger(logger);
    // Check(true) is expected to log its findings and never throw, even with validation on.
    EXPECT_NO_THROW(element.Check(true));
    EXPECT_TRUE(element.IsInitialized());
    // The check must leave the record in place and no flag set; probe::Access::flag reads the flag
    // of each slot.
    for (int i = 0; i < element.classInfo().fieldCount; ++i)
        EXPECT_FALSE(probe::Access::flag(element, i)) << i;
    return logOf(*logger);
}

// Check() of a fresh element throws the first finding that Check(true) logs,
// and nothing when there is none.
void expectFirstFindingThrown(const ClassCase& c, bool validate, const QStringList& log)
{
    // A new element, so the findings match a fresh element's log.
    const auto element = c.ops.make();
    element->SetValidate(validate);
    try {
        element->Check();
        // Reached only when nothing was thrown, which is correct only when there is no finding.
        EXPECT_TRUE(log.isEmpty()) << "nothing thrown";
    } catch (const VANTEL::OutOfRangeException& e) {
        // The exception text is the first log line without its "ERROR " prefix. log.value(0) is an
        // empty string on an empty log, so a throw where no finding was expected fails this
        // comparison.
        EXPECT_EQ(error(e.GetMessage()), log.value(0));
    }
}

TEST(ElementApi, FreshCheckLogsEveryMissingRequiredFieldInSetBitOrderDownThroughRequiredChildren)
{
    for (const ClassCase& c : schema()) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        // Computed with afterResetToDefault false, because on a fresh element every required
        // scalar and list is missing.
        freshCheckLog(c, false, expected);
        EXPECT_EQ(checkLog(*c.ops.make(), false), expected);
        // With validation on the findings are the same errors; a choice
        // finding becomes an error too and has its own tests.
        if (probe::involvesChoice(c.ops.info()))
            continue;
        // With validation on, Check(true) must log the same findings. Choice-involving classes
        // stop before this.
        EXPECT_EQ(checkLog(*c.ops.make(), true), expected);
        // Check() without the argument must throw the first finding, with validation off or on.
        for (bool validate : {false, true})
            expectFirstFindingThrown(c, validate, expected);
    }
}

TEST(ElementApi, CheckAfterResetToDefaultLogsOnlyRequiredFieldsWithoutDefault)
{
    for (const ClassCase& c : schema()) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        // With afterResetToDefault true, required scalars that have a default drop out. Example:
        // AvailableResources_NumberedResources has only required fields with defaults, so its log
        // after ResetToDefault is empty, while CFE still reports CFEReceiverServerSupport.
        freshCheckLog(c, true, expected);
        const auto element = c.ops.make();
        element->ResetToDefault();
        auto logger = makeRecordingLogger();
        element->SetLogger(logger);
        element->Check(true);
        EXPECT_EQ(logOf(*logger), expected);
        if (probe::involvesChoice(c.ops.info()))
            continue;
        // ResetToDefault of a filled element leaves the same findings.
        const auto filled = c.ops.make();
        // A filled element reset to defaults must show exactly the findings of a fresh element
        // after ResetToDefault.
        probe::fill(*filled, 1);
        filled->ResetToDefault();
        logger->clear();
        filled->SetLogger(logger);
        filled->Check(true);
        EXPECT_EQ(logOf(*logger), expected);
    }
}

TEST(ElementApi, WriterPutsRequiredValuesAndSetDefaultsAndWarnsForRequiredChildren)
{
    // Both states run for every class: first fresh, then after ResetToDefault.
    for (bool afterResetToDefault : {false, true}) {
        for (const ClassCase& c : schema()) {
            SCOPED_TRACE(std::string(c.name) + (afterResetToDefault ? " after ResetToDefault" : " fresh"));
            auto logger = makeRecordingLogger();
            // The logger is attached before the write, so the warnings for required children are
            // captured.
            const auto element = loggedElement(c, logger);
            if (afterResetToDefault)
                element->ResetToDefault();
            // The writer's log is added after parsing, so the three lists are compared separately.
            Written actual = writtenXml(*element);
            actual.log = logOf(*logger);
            const Written expected = expectedXml(c, *element, afterResetToDefault);
            // Order matters in all three comparisons.
            EXPECT_EQ(actual.attributes, expected.attributes);
            EXPECT_EQ(actual.children, expected.children);
            EXPECT_EQ(actual.log, expected.log);
        }
    }
}

TEST(ElementApi, EmptyXmlElementReadsTheSchemaDefault)
{
    // Only element values of string and bool kind are taken. Attributes are left out, since the
    // document places the field as a child element.
    const auto elementValues = [](const ClassCase& c, const FieldCase& f) {
        return !f.attribute && ofKind({FieldKind::String, FieldKind::Bool})(c, f);
    };
    forEachField(elementValues, [](const ClassCase& c, const FieldCase& f) {
        auto logger = makeRecordingLogger();
        const auto element = loggedElement(c, logger);
        // The field as an empty child element. Example:
        // "<CFE><CFEReceiverServerSupport></CFEReceiverServerSupport></CFE>".
        const QString doc = QStringLiteral("<%1><%2></%2></%1>").arg(QLatin1String(c.name), QLatin1String(f.xml));
        EXPECT_TRUE(element->SetXmlString(doc));
        // Reading the element sets the flag even though the element carries no text.
        EXPECT_TRUE(f.isSet(*element));
        // An empty element reads the schema default when there is one. Example:
        // SGSimulation.SignalsIP reads its TEXT default.
        Value expected = expectedDefault(f, *element);
        QStringList log;
        // A string without a default reads empty and non-null, not the null text that an unset
        // field holds.
        if (f.kind == FieldKind::String && !f.def.has)
            expected.text = text(""); // no default: the empty, non-null text
        // A bool without a default reads 0 from expectedDefault and logs one warning asking for a
        // value or a default.
        if (f.kind == FieldKind::Bool && !f.def.has)
            log << warning(QStringLiteral("Please set a value or a default for the boolean '%1' in '%2'.")
                               .arg(QLatin1String(f.xml), QLatin1String(c.name)));
        EXPECT_TRUE(sameValue(f, f.get(*element), expected));
        EXPECT_EQ(logOf(*logger), log);
    });
}

// With validation on, GetXml is expected to check first and throw the first finding, leaving the
// output untouched.
TEST(ElementApi, ValidatingWriterThrowsTheFirstCheckFindingBeforeWritingAnything)
{
    for (const ClassCase& c : schema()) {
        SCOPED_TRACE(c.name);
        QStringList findings;
        // The findings of a fresh element; the first one is what the validating writer must throw.
        freshCheckLog(c, false, findings);
        const auto element = c.ops.make();
        element->SetValidate(true);
        QString xml;
        QXmlStreamWriter writer(&xml);
        try {
            element->GetXml(writer);
            EXPECT_TRUE(findings.isEmpty()) << "no exception";
            // With no finding the write succeeds, and the element must come out as an empty
            // element bearing the class name.
            EXPECT_EQ(xml, QStringLiteral("<%1/>").arg(QLatin1String(c.name)));
        } catch (const VANTEL::VTException& e) {
            ASSERT_FALSE(findings.isEmpty()) << qPrintable(e.GetMessage());
            // The message is the finding without its level word. section from index 1 drops
            // everything up to the first space, so "ERROR CFE: ..." becomes "CFE: ...". A choice's
            // warning is compared the same way.
            EXPECT_EQ(e.GetMessage(), findings.first().section(QLatin1Char(' '), 1));
            // Nothing must reach the output before the throw.
            EXPECT_TRUE(xml.isEmpty()) << qPrintable(xml);
        }
    }
}

TEST(ElementApi, AnyDataAndHasDataFollowTheDefaultsOfANewRecord)
{
    for (const ClassCase& c : schema()) {
        SCOPED_TRACE(c.name);
        const auto element = c.ops.make();
        // A fresh element has neither AnyData nor HasData.
        EXPECT_FALSE(element->AnyData());
        EXPECT_FALSE(element->HasData());
        {
            QString xml;
            QXmlStreamWriter writer(&xml);
            element->GetXml(writer); // creates the record, sets nothing, leaves the children alone
        }
        // A string with a default holds a non-null text without being set.
        const bool stringDefault = std::any_of(c.fields.begin(), c.fields.end(), [](const FieldCase& f) {
            return f.kind == FieldKind::String && f.def.has;
        });
        // After the write, a plain class reports AnyData only when one of its strings has a
        // default, since such a string holds a non-null text while unset. A choice class never
        // reports it. Example: GlobalResources has only bool defaults and stays without data.
        EXPECT_EQ(element->AnyData(), !c.choice && stringDefault);
        // Sets every field that has a default.
        element->ResetToDefault();
        const bool anyDefault =
            std::any_of(c.fields.begin(), c.fields.end(), [](const FieldCase& f) { return f.def.has; });
        const bool requiredAllDefaulted = std::all_of(c.fields.begin(), c.fields.end(), [](const FieldCase& f) {
            return !f.required || (f.isScalar() && f.def.has);
        });
        // Any default set by the reset counts as data for AnyData, though never for a choice.
        EXPECT_EQ(element->AnyData(), !c.choice && anyDefault);
        // HasData needs every required field to be a scalar with a default; a required child or
        // list never qualifies. Example: GlobalResources has two required bools with defaults, so
        // HasData is true. CFE has a required bool without one, so HasData is false.
        EXPECT_EQ(element->HasData(), !c.choice && requiredAllDefaulted);
    }
}

TEST(ElementApi, EveryEnumerationKeyTextReadsAsItsValueAndAnUnknownTextAsInvalid)
{
    // A choice branch also selects; its reading is tested with the choices.
    const auto plainEnumerations = [](const ClassCase& c, const FieldCase& f) {
        // Plain enumerations only.
        return !c.choice && f.kind == FieldKind::Enum;
    };
    forEachField(plainEnumerations, [](const ClassCase& c, const FieldCase& f) {
        // Every key, plus one text that is not a key.
        QStringList texts = f.keys;
        texts << QStringLiteral("unknown");
        for (int i = 0; i < texts.size(); ++i) {
            auto logger = makeRecordingLogger();
            // A new element and logger for each text, so each log holds a single read.
            const auto element = loggedElement(c, logger);
            EXPECT_TRUE(element->SetXmlString(
                QStringLiteral("<%1><%2>%3</%2></%1>").arg(QLatin1String(c.name), QLatin1String(f.xml), texts.at(i))));
            const bool known = i < f.keys.size();
            // Key i reads as value i, and the unknown text reads 255. Example:
            // DirectoryMirror.DirectoryMirrorMode given "Forward" reads 3.
            EXPECT_EQ(f.get(*element).number, known ? i : 255) << qPrintable(texts.at(i));
            // The flag is set whether or not the text was known.
            EXPECT_TRUE(f.isSet(*element));
            const QStringList log{warning(QStringLiteral("enum is not valid (classname=%1,membername=%2)")
                                              .arg(QLatin1String(c.name), f.member()))};
            // Only the unknown text logs, with one warning naming the class and the member.
            EXPECT_EQ(logOf(*logger), known ? QStringList() : log);
        }
    });
}

TEST(ElementApi, TakingAChildOrListForModificationMarksItSet)
{
    // Only rows built by CONTAINER_FIELD have touch.
    const auto containers = [](const ClassCase&, const FieldCase& f) { return f.touch != nullptr; };
    forEachField(containers, [](const ClassCase& c, const FieldCase& f) {
        const auto element = c.ops.make();
        // The non-const Get<F> alone must mark the field set.
        f.touch(*element);
        EXPECT_TRUE(f.isSet(*element));
        // Reset<F> clears it again.
        f.reset(*element);
        EXPECT_FALSE(f.isSet(*element));
    });
}

namespace {

// The field tables of the configuration schema, one row per field in table
// order (attributes first).
const std::vector<ClassCase>& schema()
{
    // Built once, on first call, as a function-local static; tests and helpers keep pointers into
    // it. Each row lists one class's fields in table order, attributes first. A row must agree
    // with the generated class in names, kinds, required flags, defaults, ranges and tags. Stems
    // of child elements and lists name other rows, which classNamed and the descriptor test look
    // up.
    static const std::vector<ClassCase> classes{
        CLASS(TiraxIT, 0x812b9dd6,
              {BOOL(TiraxIT, AutoStart_TiraxIT, REQ, NO_DEFAULT, 0x6f9b13aa),
               BOOL(TiraxIT, CheckJava, REQ, FLAG(true), 0x2f73eca7),
               STRING(TiraxIT, MassDataServerIP, REQ, NO_DEFAULT, 0xa5deb769),
               INT(TiraxIT, MassDataServerPort, REQ, NUMBER(18802), NO_RANGE, 0x2133aef1),
               STRING(TiraxIT, StreamStoreDirectory, REQ, NO_DEFAULT, 0x4f10d2e8),
               ELEMENT(TiraxIT, AvailableResources_NumberedResources, REQ, 0xee7f4e30),
               ELEMENT(TiraxIT, CFE, REQ, 0x48906694), LIST(TiraxIT, SGManager, OPT, 0x428b9025),
               LIST(TiraxIT, SGSimulation, OPT, 0xe6117a9a), ELEMENT(TiraxIT, WaveCom, REQ, 0x81984795),
               STRING(TiraxIT, TiraxNIC_SG, REQ, NO_DEFAULT, 0x4407dc53),
               STRING(TiraxIT, TiraxNIC_IT, REQ, NO_DEFAULT, 0x849a3d70),
               BOOL(TiraxIT, AntennaMatrixDefined, REQ, FLAG(false), 0x6f7567ac)}),
        CLASS(AvailableResources_NumberedResources, 0x01d95103,
              {INT(AvailableResources_NumberedResources, ResSuperTunerHF, REQ, NUMBER(3), NO_RANGE, 0x24d92f07),
               INT(AvailableResources_NumberedResources, ResSuperTunerVUHF, REQ, NUMBER(3), NO_RANGE, 0x4c0c4061),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCVoiceHF, REQ, FLAG(true), 0x8d7d30dc),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCVoiceVUHF, REQ, FLAG(true), 0xcd25f293),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCDataHF, REQ, FLAG(true), 0x2c4b67c4),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCDataVUHF, REQ, FLAG(true), 0x0c596532),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCClassHF, REQ, FLAG(true), 0x27787c0c),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCClassVUHF, REQ, FLAG(true), 0xcf3ca657),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCTunerHF, REQ, FLAG(true), 0x49df621a),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCTunerVUHF, REQ, FLAG(true), 0xe80ed758),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCTunerHFWB, REQ, FLAG(true), 0x60173744),
               BOOL(AvailableResources_NumberedResources, ResBaseIPCTunerVUHFWB, REQ, FLAG(true), 0x292436c2),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCVoiceHF, REQ, FLAG(true), 0xee639eb0),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCVoiceVUHF, REQ, FLAG(true), 0x489e621c),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCDataHF, REQ, FLAG(true), 0xeb5c28f8),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCDataVUHF, REQ, FLAG(true), 0x400763b7),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCClassHF, REQ, FLAG(true), 0x2e0b3fbe),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCClassVUHF, REQ, FLAG(true), 0x6f4f663e),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCDetConvHF, REQ, FLAG(true), 0x6ec1c5fd),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCDetConvVUHF, REQ, FLAG(true), 0xe77cb552),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCDetShortHF, REQ, FLAG(true), 0xeeae5045),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCDetShortVUHF, REQ, FLAG(true), 0x010f48c0),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCSpectralZoomHF, REQ, FLAG(true), 0x655b520b),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCSpectralZoomVUHF, REQ, FLAG(true), 0xa2de8875),
               BOOL(AvailableResources_NumberedResources, ResDDCIPCWBClassVUHF, REQ, FLAG(true), 0x20663935),
               BOOL(AvailableResources_NumberedResources, ResQuorbNB, REQ, FLAG(true), 0xe8b82885),
               BOOL(AvailableResources_NumberedResources, ResQuorbWB, REQ, FLAG(true), 0xe01a3bfb),
               BOOL_X(AvailableResources_NumberedResources, ResZN61DC_E, "ResZN61DC-E", REQ, FLAG(true), 0xaa97cdd2),
               BOOL_X(AvailableResources_NumberedResources, ResZN61BP_W, "ResZN61BP-W", REQ, FLAG(true), 0xe3958e83),
               BOOL_X(AvailableResources_NumberedResources, ResZN61DC_C, "ResZN61DC-C", REQ, FLAG(true), 0x42f66142),
               BOOL_X(AvailableResources_NumberedResources, ResZN61DC_ML, "ResZN61DC-ML", REQ, FLAG(true), 0x487002b2),
               BOOL(AvailableResources_NumberedResources, ResKM201VLF, REQ, FLAG(true), 0xe34faf56),
               BOOL(AvailableResources_NumberedResources, ResGNX19, REQ, FLAG(false), 0xee2f4be8),
               BOOL_X(AvailableResources_NumberedResources, ResGNX_CTL, "ResGNX-CTL", REQ, FLAG(false), 0x425d23af),
               BOOL(AvailableResources_NumberedResources, ResTR803, REQ, FLAG(true), 0x8b6a68ad),
               BOOL(AvailableResources_NumberedResources, ResTR810, REQ, FLAG(true), 0xc273d591),
               BOOL(AvailableResources_NumberedResources, ResKM210, REQ, FLAG(true), 0x2f32d8c4),
               BOOL(AvailableResources_NumberedResources, ResKM251, REQ, FLAG(true), 0xe697e8b0),
               BOOL(AvailableResources_NumberedResources, ResKM255, REQ, FLAG(true), 0xa7c625a3),
               BOOL(AvailableResources_NumberedResources, ResKMx5, REQ, FLAG(true), 0x8a3ac30d),
               BOOL(AvailableResources_NumberedResources, ResVRQ1, REQ, FLAG(true), 0x87f532dd),
               BOOL(AvailableResources_NumberedResources, ResVRQ2, REQ, FLAG(true), 0x4f35f1f9),
               BOOL(AvailableResources_NumberedResources, ResVRQ3, REQ, FLAG(true), 0x6972fbec),
               BOOL(AvailableResources_NumberedResources, ResPQ61, REQ, FLAG(true), 0x024ac513),
               BOOL(AvailableResources_NumberedResources, ResGNX14, REQ, FLAG(true), 0xcd7406cb)}),
        CLASS(CFE, 0x26301af5,
              {BOOL(CFE, CFEReceiverServerSupport, REQ, NO_DEFAULT, 0x8e825efe),
               BOOL(CFE, ExtTunerSim, OPT, FLAG(false), 0xe9dbcf80)}),
        CLASS(SGManager, 0xee84c95e, {STRING(SGManager, SGManagerDependencies, REQ, NO_DEFAULT, 0x4a30cae3)}),
        CLASS(SGSimulation, 0x6053c1cc,
              {STRING(SGSimulation, SignalsIP, REQ, TEXT("127.0.0.1:3000"), 0xebc98d74),
               STRING(SGSimulation, Position, REQ, NO_DEFAULT, 0x6d5256d1),
               STRING(SGSimulation, Station, REQ, NO_DEFAULT, 0xa1e735ce)}),
        CLASS(WaveCom, 0xcd123d75,
              {ENUM(WaveCom, WaveComServer, REQ, NUMBER(2), 0x65329cf2, "Client", "Server", "No"),
               STRING(WaveCom, WaveComServerIP, REQ, NO_DEFAULT, 0xe616c801)}),
        CLASS(QUORB, 0x04fdb267,
              {STRING(QUORB, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               BOOL(QUORB, AutoStart_QUORB, REQ, NO_DEFAULT, 0x276fd052),
               ELEMENT(QUORB, QUORBManager, REQ, 0x0ff1ffa4)}),
        CLASS(QUORBManager, 0x0c424bd6,
              {STRING(QUORBManager, QuorbManagerRegisterAtOtherWorkstations, REQ, TEXT(""), 0x6602982e),
               ELEMENT(QUORBManager, QuorbClient, OPT, 0x239f0ce5),
               ELEMENT(QUORBManager, QuorbServer, OPT, 0x8fe523e3)}),
        CLASS(QuorbClient, 0x886fb992,
              {STRING(QuorbClient, QuorbArchive, REQ, NO_DEFAULT, 0x61afcfde),
               BOOL(QuorbClient, QuorbPassiveFTPMode, REQ, FLAG(true), 0xeaa434e1)}),
        CLASS(QuorbServer, 0xa9668fae,
              {STRING(QuorbServer, NICQuorb, REQ, NO_DEFAULT, 0xa7251415),
               BOOL(QuorbServer, SelfTestOnStartUp, REQ, NO_DEFAULT, 0x8536f832),
               LIST(QuorbServer, QuorbDevices, REQ, 0x8da1671b)}),
        CLASS(QuorbDevices, 0x003a7a93,
              {STRING(QuorbDevices, QuorbDevID, REQ, TEXT("ZN66AR"), 0x6a9a9335),
               BOOL(QuorbDevices, QuorbForceCorba, REQ, NO_DEFAULT, 0xa49545a9),
               STRING(QuorbDevices, QuorbIP, REQ, TEXT("127.0.0.1"), 0x0d7ccedb),
               INT(QuorbDevices, QuorbTCPPort, REQ, NUMBER(8000), NO_RANGE, 0x48acfb3b)}),
        CLASS(AntennaMatrix, 0x0e066986,
              {STRING(AntennaMatrix, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               LIST(AntennaMatrix, AntennaMatrixGUI, OPT, 0xcfea6fbc),
               LIST(AntennaMatrix, AntennaMatrixDRV, OPT, 0x4ab7d3f8),
               LIST(AntennaMatrix, AntennaMatrixSimulation, OPT, 0x8dc5f5bd)}),
        CLASS(AntennaMatrixGUI, 0x8131b9d9,
              {BOOL(AntennaMatrixGUI, AutoStart_AntennaMatrixGUI, REQ, NO_DEFAULT, 0x2ad6781f),
               STRING(AntennaMatrixGUI, GUIName, OPT, NO_DEFAULT, 0xa5369195)}),
        CLASS(AntennaMatrixDRV, 0xce7e39f9,
              {STRING(AntennaMatrixDRV, AntennaMatrixServerCOM, REQ, NO_DEFAULT, 0xcd04a084),
               STRING(AntennaMatrixDRV, AntennaMatrixServerLabel, REQ, NO_DEFAULT, 0x898242f7),
               INT(AntennaMatrixDRV, AntennaPorts, REQ, NUMBER(4), NO_RANGE, 0x6b54ca65),
               BOOL(AntennaMatrixDRV, AutoStart_AntennaMatrixDRV, REQ, NO_DEFAULT, 0xac2b5588),
               STRING(AntennaMatrixDRV, DRVDependencies, OPT, NO_DEFAULT, 0x42e2605b),
               STRING(AntennaMatrixDRV, DRVName, OPT, NO_DEFAULT, 0x8319aa2b),
               INT(AntennaMatrixDRV, ReceiverPorts, REQ, NUMBER(4), NO_RANGE, 0xe8a3d25a),
               LIST(AntennaMatrixDRV, ConnectedAntennas, OPT, 0xad5cbf2a)}),
        CLASS(ConnectedAntennas, 0x891a02fd,
              {STRING(ConnectedAntennas, ConnectedAntennasId, REQ, NO_DEFAULT, 0x8f06c591),
               INT(ConnectedAntennas, ConnectedAntennasOffset, REQ, NO_DEFAULT, NO_RANGE, 0x6f24b066)}),
        CLASS(AntennaMatrixSimulation, 0x4493fa42,
              {BOOL(AntennaMatrixSimulation, AutoStart_SimulationAntennaMatrix, REQ, NO_DEFAULT, 0xc90ab3bc),
               INT(AntennaMatrixSimulation, SimPort, REQ, NUMBER(4), NO_RANGE, 0xed85081b)}),
        CLASS(Simple, 0x280a2685,
              {STRING(Simple, AllAudio_Host, REQ, TEXT("127.0.0.1"), 0x6fb62799),
               BOOL(Simple, AllowExportToCsv, REQ, FLAG(true), 0xaffd063c),
               BOOL(Simple, AutoStart_CCO, REQ, NO_DEFAULT, 0x8e2bcf32),
               BOOL(Simple, AutoStart_MassDataServer, REQ, NO_DEFAULT, 0x871a76ce),
               BOOL(Simple, AutoStart_ResultViewer, REQ, NO_DEFAULT, 0xe6f6fe74),
               STRING(Simple, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               BOOL(Simple, CorbaSupport, REQ, FLAG(false), 0x0eb01293),
               STRING(Simple, DBHost, REQ, TEXT("127.0.0.1"), 0xc5dc82b4),
               STRING(Simple, DBHostList, REQ, NO_DEFAULT, 0x44fed143),
               INT(Simple, DBPort, REQ, NUMBER(55100), NO_RANGE, 0x68d2cc5d),
               BOOL(Simple, EnableReport, REQ, NO_DEFAULT, 0xa38f216e),
               STRING(Simple, GenerateTextXML, REQ, TEXT("SORVEL"), 0x01cd5c62),
               BOOL(Simple, LocalRecorder, REQ, FLAG(true), 0x06d43a15),
               STRING(Simple, MDC_IT, REQ, NO_DEFAULT, 0x8638c7b2),
               INT(Simple, MDC_Port, REQ, NO_DEFAULT, NO_RANGE, 0x4f2a16b6),
               STRING(Simple, NIC_IT, REQ, NO_DEFAULT, 0x27d461d9),
               INT(Simple, PingTimeout, REQ, NUMBER(2000), NO_RANGE, 0xc7638a40),
               BOOL(Simple, OMBREL, REQ, FLAG(false), 0xa0f6d92c),
               STRING(Simple, RecordingPath, REQ, NO_DEFAULT, 0x26c5d0e2),
               BOOL(Simple, RemoveEXPConfiguration, REQ, FLAG(true), 0xaec42421),
               BOOL(Simple, StoreQueriesInDB, REQ, NO_DEFAULT, 0xa136ee3b),
               STRING(Simple, StreamStoreDirectory, REQ, NO_DEFAULT, 0x4f10d2e8),
               STRING(Simple, TargetListFolder, REQ, NO_DEFAULT, 0xe0b0a5f0),
               STRING(Simple, TechnicalParameterDir, REQ, NO_DEFAULT, 0x89eaf867),
               BOOL(Simple, UseScanBufferServer, REQ, FLAG(false), 0xc626e750),
               BOOL(Simple, UseSymbolServer, REQ, FLAG(false), 0x04d1c44a)}),
        CLASS(TiraxITCommon, 0xa8a415df,
              {ENUM(TiraxITCommon, AudioRemoteSpeed, REQ, NO_DEFAULT, 0xe2e47f6b, "LAN", "ISDN", "MODEM", "GSM", "CELP",
                    "Radio"),
               BOOL(TiraxITCommon, ReportHistoryDialog, REQ, NO_DEFAULT, 0x470fdf08),
               INT(TiraxITCommon, ReportHistoryMaximum, REQ, NUMBER(20), NO_RANGE, 0x66ee8a45),
               ELEMENT(TiraxITCommon, BusinessLogic, OPT, 0xa1ba45a3)}),
        CLASS(BusinessLogic, 0xae1d28cb,
              {STRING(BusinessLogic, BlTcpAddress, REQ, TEXT("127.0.0.1"), 0x81bd3eed),
               INT(BusinessLogic, BlTcpPort, REQ, NUMBER(50521), NO_RANGE, 0x84d6ea58)}),
        CLASS(ApplicationMonitoringCommon, 0xa6fd28da,
              {STRING(ApplicationMonitoringCommon, Address, REQ, TEXT("127.0.0.1"), 0x4eef30b0),
               STRING(ApplicationMonitoringCommon, AMServerPort, REQ, TEXT("55901"), 0xa5d1acd2)}),
        CLASS(CCOCommon, 0x073b16b0,
              {STRING(CCOCommon, SubSystemName, REQ, TEXT("LOCAL"), 0x87bef409),
               STRING(CCOCommon, SystemName, REQ, TEXT("SORVEL"), 0x02fa9b1f),
               STRING(CCOCommon, Workstations, REQ, NO_DEFAULT, 0x40dcd7ae)}),
        CLASS(CfgServerCommon, 0xe7bf5dca,
              {INT(CfgServerCommon, NetUseSynchTimeOut, OPT, NUMBER(0), NO_RANGE, 0xe058aa99),
               BOOL(CfgServerCommon, SorvelToolbar, REQ, FLAG(false), 0xcad7cea4),
               STRING_LIST(CfgServerCommon, RunCommand, OPT, 0xae4b6dba),
               BOOL(CfgServerCommon, SplashScreen, REQ, FLAG(true), 0x01e7fb70),
               BOOL(CfgServerCommon, Startup_CfgServer, OPT, NO_DEFAULT, 0x0ccf0261)}),
        CLASS(CNDCommon, 0x88e6e396,
              {BOOL(CNDCommon, EmissionDetectionToolbarVisible, REQ, FLAG(true), 0xc44acc1a),
               BOOL(CNDCommon, FrequencyMatchingMandatory, REQ, NO_DEFAULT, 0x04887660),
               BOOL(CNDCommon, NegativeMatchingEnabled, REQ, FLAG(false), 0xaf1ba400),
               BOOL(CNDCommon, ProfileMatchingEnabled, REQ, FLAG(false), 0x4586d9fa),
               STRING(CNDCommon, SubsystemNameShort, REQ, NO_DEFAULT, 0x8ac0819b),
               INT(CNDCommon, UpdateRate, REQ, NUMBER(10), NO_RANGE, 0x040fa40b),
               BOOL(CNDCommon, UseReceiverExtendedSettings, REQ, FLAG(false), 0x49aac71f),
               ELEMENT(CNDCommon, ActivityGeneration, REQ, 0xc9f7cfa8)}),
        CLASS(ActivityGeneration, 0x8d4b8560,
              {INT(ActivityGeneration, MaxStartDelay, REQ, NUMBER(60), NO_RANGE, 0x2448297b),
               INT(ActivityGeneration, MaxUpdateDelay, REQ, NUMBER(60), NO_RANGE, 0x6f070d00),
               STRING(ActivityGeneration, TransmissionSystemMapping, REQ, NO_DEFAULT, 0x205698fb),
               STRING(ActivityGeneration, UserModulationMapping, REQ, NO_DEFAULT, 0x29bd438f)}),
        CLASS(CNDServiceCommon, 0x695f13ac,
              {BOOL(CNDServiceCommon, ShowTrayIcon, REQ, FLAG(true), 0xe6b22e9e),
               BOOL(CNDServiceCommon, UDPInterface, REQ, FLAG(false), 0xc49cd2f1),
               INT(CNDServiceCommon, UDPPort, REQ, NUMBER(41209), NO_RANGE, 0xc4f76896)}),
        CLASS(ComDBServer, 0x8edb71b8,
              {STRING(ComDBServer, ComdbServerIP, REQ, TEXT("127.0.0.1"), 0x0deb234c),
               INT(ComDBServer, ComdbServerPort, REQ, NUMBER(55100), NO_RANGE, 0x06e6673e)}),
        CLASS(EDM, 0x298031c2,
              {STRING(EDM, EDMIcon, OPT, NO_DEFAULT, 0xab5afe47), STRING(EDM, EnableEDM, REQ, NO_DEFAULT, 0xe8956189),
               BOOL(EDM, RegisterEDM, REQ, FLAG(false), 0xc4de97cf)}),
        CLASS(JobManagementCommon, 0x6c733865,
              {ENUM(JobManagementCommon, TiraxFirmware, OPT, NO_DEFAULT, 0x812141af, "5.3x", "5.4x"),
               BOOL(JobManagementCommon, Ask4JobTerminationOnExit, REQ, FLAG(false), 0xaac479ca),
               ENUM(JobManagementCommon, BinaryAutoRecordingType, REQ, NUMBER(0), 0x2b271e91, "Text", "Binary", "Both"),
               STRING(JobManagementCommon, EDMDataPath, REQ, NO_DEFAULT, 0xe87bd748),
               BOOL(JobManagementCommon, GenerateDFRequestXml, REQ, FLAG(false), 0xc5787d1b),
               STRING(JobManagementCommon, JobFolder, REQ, NO_DEFAULT, 0x0be1312e),
               STRING(JobManagementCommon, JobProperties, REQ, NO_DEFAULT, 0x6299f307),
               INT(JobManagementCommon, MaximalTuner, REQ, NUMBER(3), NO_RANGE, 0x417d86a2),
               BOOL(JobManagementCommon, ReportTaskStateChanges, REQ, FLAG(false), 0x6e3d6047),
               BOOL(JobManagementCommon, SubSystemSelectionAllowed, REQ, FLAG(true), 0x0f5eaa8b),
               STRING(JobManagementCommon, TemplateFolder, REQ, NO_DEFAULT, 0x0bad8a48),
               STRING(JobManagementCommon, TemplatesForGeneratedJobs, REQ, NO_DEFAULT, 0x08f3198b)}),
        CLASS(JobStarter, 0x6ff6a773, {INT(JobStarter, DelayedStart, REQ, NUMBER(0), NO_RANGE, 0x233db35f)}),
        CLASS(Logging, 0xed3d2d8c,
              {STRING(Logging, LoggerDataPath, REQ, NO_DEFAULT, 0x4bcf6cda),
               INT(Logging, LoggingPort, REQ, NO_DEFAULT, NO_RANGE, 0xe5e1318d),
               STRING(Logging, LoggingServer, REQ, NO_DEFAULT, 0x820f6e5f),
               INT(Logging, MaximumLogSizeInMB, REQ, NUMBER(40), NO_RANGE, 0x856b3e0d),
               BOOL(Logging, OverwriteLogger, REQ, FLAG(false), 0x88fd8a4a)}),
        CLASS(MassDataServerCommon, 0xaa06427d,
              {BOOL(MassDataServerCommon, LocalRecorder, REQ, FLAG(true), 0x06d43a15),
               STRING(MassDataServerCommon, MassDataServerIP, REQ, TEXT("127.0.0.1"), 0xa5deb769),
               INT(MassDataServerCommon, MassDataServerPort, REQ, NUMBER(18802), NO_RANGE, 0x2133aef1)}),
        CLASS(MasterSlave, 0x8c11fb14, {STRING(MasterSlave, MshCentral, REQ, TEXT("127.0.0.1"), 0x627c99b6)}),
        CLASS(MDCConfiguration, 0x823e736b,
              {STRING(MDCConfiguration, Address, REQ, TEXT("127.0.0.1"), 0x4eef30b0),
               STRING(MDCConfiguration, MDC_Port, REQ, TEXT("38000"), 0x40f35832)}),
        CLASS(PresentationSuiteCOM, 0x65387a22,
              {INT(PresentationSuiteCOM, FrequencyUnit, REQ, NUMBER(2), NO_RANGE, 0x2348ee70)}),
        CLASS(OMBRELCommon, 0x6329810a,
              {INT(OMBRELCommon, LifeCycle, REQ, NUMBER(2), NO_RANGE, 0xc4265118),
               STRING(OMBRELCommon, OMBRELServerHost, REQ, TEXT("127.0.0.1"), 0x01d9cdd3),
               INT(OMBRELCommon, OMBRELXmlPort, REQ, NUMBER(17996), NO_RANGE, 0x04871c41)}),
        CLASS(ReceiverCommon, 0x623d8e2d,
              {BOOL(ReceiverCommon, AutoStart_ReceiverList, REQ, NO_DEFAULT, 0xc6622384),
               BOOL(ReceiverCommon, ReceiverList, REQ, FLAG(false), 0xa5d80f39)}),
        CLASS(SimulationCommon, 0x0301ad1e,
              {STRING(SimulationCommon, PortSimulationEditor, REQ, TEXT("18102"), 0xc601d8f3),
               STRING(SimulationCommon, PortSimulationServer, REQ, TEXT("18100"), 0xe75c1908),
               STRING(SimulationCommon, PortSimulationService, REQ, TEXT("18101"), 0x2a69d572),
               STRING(SimulationCommon, Repository, REQ, TEXT("SorvelData\\Repository"), 0x4403a8d1),
               STRING(SimulationCommon, SimulationCache, REQ, TEXT("SorvelData\\SimulationCache"), 0x0fc14261),
               STRING(SimulationCommon, SimulationServer, REQ, TEXT("127.0.0.1"), 0xa3149d2c)}),
        CLASS(System_Locate, 0xe571c7ff,
              {STRING(System_Locate, LocateClientAddress, REQ, TEXT("127.0.0.1"), 0xe1652f4a)}),
        CLASS(TaskPlannerCommon, 0x0a1317c6, {STRING(TaskPlannerCommon, ProfileDir, REQ, NO_DEFAULT, 0xa2ab0b4b)}),
        CLASS(Workstations, 0xc718b23c,
              {BOOL(Workstations, SdmOnEachWorkstation, REQ, NO_DEFAULT, 0x4954e0b7),
               STRING(Workstations, WorkstationsInSystem, REQ, TEXT(""), 0x4336dbeb)}),
        CLASS(AvailableResources, 0xea70448d,
              {BOOL(AvailableResources, ActivityGeneration, REQ, FLAG(true), 0x427db526),
               BOOL(AvailableResources, KV930, REQ, FLAG(false), 0x2e84fcfa),
               BOOL(AvailableResources, GNX11, REQ, FLAG(false), 0x63c05317),
               BOOL(AvailableResources, GNX14, REQ, FLAG(false), 0x2b3eb0d3),
               BOOL(AvailableResources, GNX16M, REQ, FLAG(false), 0x2f1b35f2),
               BOOL(AvailableResources, GNX17, REQ, FLAG(false), 0x25bd12dc),
               BOOL(AvailableResources, GNX19, REQ, FLAG(false), 0x4ef7e1f4),
               BOOL(AvailableResources, GNXCTL, REQ, FLAG(false), 0x072f7303),
               BOOL(AvailableResources, KM210, REQ, FLAG(false), 0xa0d512e6),
               BOOL(AvailableResources, TR810, REQ, FLAG(false), 0x2a6ad03d),
               BOOL(AvailableResources, TR812, REQ, FLAG(false), 0xc3ed41ed),
               BOOL(AvailableResources, KM251, REQ, FLAG(false), 0x6606c056),
               BOOL(AvailableResources, KM255, REQ, FLAG(false), 0xaf64fc9b),
               BOOL(AvailableResources, KM205, REQ, FLAG(false), 0xab48efd1),
               BOOL(AvailableResources, VRQ1, REQ, FLAG(false), 0xcdd61348),
               BOOL(AvailableResources, VRQ2, REQ, FLAG(false), 0x2b8bacda),
               BOOL(AvailableResources, VRQ3, REQ, FLAG(false), 0x2bdfedaf),
               BOOL(AvailableResources, PQ61, REQ, FLAG(false), 0x43e66437),
               BOOL(AvailableResources, ZPE, REQ, FLAG(false), 0x81a793b7),
               ELEMENT(AvailableResources, GlobalResources, REQ, 0xc826def1)}),
        CLASS(GlobalResources, 0x0f7cb1ea,
              {BOOL(GlobalResources, ExciterHF, REQ, FLAG(false), 0xae2e0e02),
               BOOL(GlobalResources, ExciterVUHF, REQ, FLAG(false), 0xe11d06d5)}),
        CLASS(MachineConfiguration, 0x69a96bae,
              {STRING_ATTRIBUTE(MachineConfiguration, version, OPT, NO_DEFAULT, 0x49d9012a),
               STRING(MachineConfiguration, CfgSorvelXmlPath, REQ, TEXT("D:\\SorvelData\\CfgSorvel.xml"), 0x208eaa28),
               STRING(MachineConfiguration, HostName, REQ, NO_DEFAULT, 0xeaa786f7),
               STRING(MachineConfiguration, SorvelDataDir, REQ, TEXT("D:\\SorvelData"), 0x6033f38e),
               STRING(MachineConfiguration, SorvelProgramDir, REQ, NO_DEFAULT, 0x2f7b3eb0),
               STRING(MachineConfiguration, SorvelVersion, REQ, NO_DEFAULT, 0x2bf2c0b5),
               ELEMENT(MachineConfiguration, Applications, OPT, 0x43a61952),
               ELEMENT(MachineConfiguration, Frame, REQ, 0x2521a5c5),
               ELEMENT(MachineConfiguration, addons, OPT, 0x4c7e9b2b)}),
        CLASS(Applications, 0x06a4b5fb,
              {ELEMENT(Applications, TiraxIT, OPT, 0x6f87c9d5),
               ELEMENT(Applications, QUORB, OPT, 0xc4518bfc),
               ELEMENT(Applications, AntennaMatrix, OPT, 0x0b678339),
               ELEMENT(Applications, Basic, OPT, 0x2589368f),
               ELEMENT(Applications, KV930, OPT, 0x801b28c5),
               ELEMENT(Applications, GNXSystemControlInterface, OPT, 0xcfbb37bd),
               ELEMENT(Applications, TR810, OPT, 0x2b2ae210),
               ELEMENT(Applications, FPDPMatrix, OPT, 0x444fdc92),
               ELEMENT(Applications, GraphicalSymbolEditor, OPT, 0xad070e44),
               ELEMENT(Applications, JobManagement, OPT, 0x6f9d007e),
               ELEMENT(Applications, Locate, OPT, 0xc2d6df93),
               ELEMENT(Applications, Login, OPT, 0x2c1fbe77),
               ELEMENT(Applications, MapView, OPT, 0xeac3f207),
               ELEMENT(Applications, PCT, OPT, 0x6dc224de),
               ELEMENT(Applications, PresentationSuitePT, OPT, 0xc613bd65),
               ELEMENT(Applications, OmbrelConverter, OPT, 0xa58c8ee0),
               ELEMENT(Applications, Ombrel, OPT, 0xe9fd61ed),
               ELEMENT(Applications, RadioNet, OPT, 0x898af50b),
               ELEMENT(Applications, SorvelTest, OPT, 0x0f195957),
               ELEMENT(Applications, TaskPlanner, OPT, 0x6a6d6211),
               ELEMENT(Applications, HXU700, OPT, 0x469beba6)}),
        CLASS(Basic, 0x261c75a7,
              {ELEMENT(Basic, Simple, REQ, 0xad22fef3),
               ELEMENT(Basic, TiraxITCommon, REQ, 0xe1803647),
               ELEMENT(Basic, ApplicationMonitoringCommon, OPT, 0x0227bd20),
               ELEMENT(Basic, AvailableResources, REQ, 0x0832741d),
               ELEMENT(Basic, CCOCommon, REQ, 0xc75d32ba),
               ELEMENT(Basic, CfgServerCommon, REQ, 0xa29199ab),
               ELEMENT(Basic, CNDCommon, REQ, 0x23a5c77e),
               ELEMENT(Basic, CNDServiceCommon, REQ, 0x2e2a163c),
               ELEMENT(Basic, ComDBServer, REQ, 0x6caa5d30),
               ELEMENT(Basic, EDM, REQ, 0xe3419e6d),
               ELEMENT(Basic, JobManagementCommon, REQ, 0xeb323e31),
               ELEMENT(Basic, JobStarter, REQ, 0x4dd48186),
               ELEMENT(Basic, Logging, REQ, 0x208fdb5a),
               ELEMENT(Basic, MassDataServerCommon, REQ, 0x2a875c0d),
               ELEMENT(Basic, MasterSlave, REQ, 0x06a5bbe2),
               ELEMENT(Basic, MDCConfiguration, OPT, 0xceb175ef),
               ELEMENT(Basic, PresentationSuiteCOM, REQ, 0xe7be9d73),
               ELEMENT(Basic, OMBRELCommon, OPT, 0xa82dcc85),
               ELEMENT(Basic, ReceiverCommon, REQ, 0x230245e4),
               ELEMENT(Basic, SimulationCommon, REQ, 0xee26206c),
               ELEMENT(Basic, System_Locate, REQ, 0xe5766f89),
               ELEMENT(Basic, TaskPlannerCommon, REQ, 0x0ce46fc0),
               ELEMENT(Basic, Workstations, REQ, 0x69338da7)}),
        CLASS(addons, 0xe4e9e73b,
              {STRING(addons, gnxConnections, OPT, NO_DEFAULT, 0xc17b7535),
               STRING(addons, locateStations, OPT, NO_DEFAULT, 0x672100c4),
               ELEMENT(addons, CCOConfig, OPT, 0x04af7bc3)}),
        CLASS(CCOConfig, 0x23eaeb65, {ELEMENT(CCOConfig, System, REQ, 0xcaea1efc)}),
        CLASS(System, 0xcfeb7853,
              {STRING_ATTRIBUTE(System, name, REQ, NO_DEFAULT, 0xcb4cf645),
               ELEMENT(System, SystemWorkStation, REQ, 0xab4b358a), LIST(System, SubSystem, OPT, 0xe45eed8a)}),
        CLASS(SystemWorkStation, 0xc5d76578, {STRING_ATTRIBUTE(SystemWorkStation, name, REQ, NO_DEFAULT, 0xcb4cf645)}),
        CLASS(SubSystem, 0x4fe71ebf,
              {STRING_ATTRIBUTE(SubSystem, name, REQ, NO_DEFAULT, 0xcb4cf645),
               LIST(SubSystem, WorkStation, OPT, 0x0777734c), LIST(SubSystem, RemoteWorkStation, OPT, 0x2b8c78b8)}),
        CLASS(WorkStation, 0xed330284,
              {STRING_ATTRIBUTE(WorkStation, name, REQ, NO_DEFAULT, 0xcb4cf645),
               BOOL_ATTRIBUTE(WorkStation, isDeviceServer, OPT, FLAG(false), 0xabb1d694)}),
        CLASS(RemoteWorkStation, 0x2280c185, {STRING_ATTRIBUTE(RemoteWorkStation, name, REQ, NO_DEFAULT, 0xcb4cf645)}),
        CLASS(TR810, 0xc5b25f34,
              {BOOL(TR810, DisconnectAudioOnStartup, REQ, FLAG(true), 0xeef2102d),
               BOOL(TR810, IFRecording, REQ, FLAG(true), 0xaa5c322e),
               BOOL(TR810, SelfTestOnStartUp, REQ, NO_DEFAULT, 0x8536f832),
               ENUM(TR810, SetupSelect, REQ, NO_DEFAULT, 0x8413e695, "Separated", "Combined"),
               LIST(TR810, TR810DRV, OPT, 0x8b3248d4), LIST(TR810, TR810GUI, OPT, 0x2ed5fc4f),
               LIST(TR810, TR810SIM, OPT, 0x0c16a852), LIST(TR810, TR810Common, OPT, 0x4592a3e3)}),
        CLASS(TR810DRV, 0xa217f92e,
              {STRING(TR810DRV, Address, REQ, TEXT("127.0.0.1"), 0x4eef30b0),
               BOOL(TR810DRV, AntennaControlBit, REQ, FLAG(false), 0x012ed327),
               BOOL(TR810DRV, AutoStart_TR810DRV, REQ, NO_DEFAULT, 0x4554f624),
               BOOL(TR810DRV, CheckFrequency, REQ, NO_DEFAULT, 0x64020244),
               BOOL(TR810DRV, ConfiguredForZN68, REQ, NO_DEFAULT, 0x6d1ad441),
               BOOL(TR810DRV, GNXGPS, REQ, FLAG(false), 0xe22372c2),
               INT(TR810DRV, DRVPort, REQ, NO_DEFAULT, NO_RANGE, 0xcb93940a),
               BOOL(TR810DRV, IsPoolTarget, REQ, FLAG(false), 0xa749642f),
               STRING(TR810DRV, NavArbiterAddress, REQ, NO_DEFAULT, 0xc73996e9),
               STRING(TR810DRV, NavigationIP, REQ, TEXT("127.0.0.1"), 0x8f2c4093),
               INT(TR810DRV, NavigationPort, REQ, NUMBER(9779), NO_RANGE, 0xaa1f8ed3),
               BOOL(TR810DRV, NavigationSuspend, REQ, FLAG(false), 0xa93d87e5),
               INT(TR810DRV, RemoteSpeed, REQ, NUMBER(0), NO_RANGE, 0xe975a2de),
               STRING(TR810DRV, RotorDriverIP, REQ, TEXT("127.0.0.1"), 0x2eeb4f60),
               INT(TR810DRV, RotorDriverPort, REQ, NUMBER(51020), NO_RANGE, 0x6885e08a),
               BOOL(TR810DRV, RotorDriverSuspend, REQ, FLAG(true), 0x24b043da),
               INT(TR810DRV, SynchronWriteDelay, REQ, NUMBER(2000), NO_RANGE, 0x43726a68),
               BOOL(TR810DRV, UseQuorb, REQ, NO_DEFAULT, 0x4150f53b),
               BOOL(TR810DRV, UseReplayMode, REQ, FLAG(true), 0x4510c0d1)}),
        CLASS(TR810GUI, 0x4b6ff13d,
              {BOOL(TR810GUI, AutoStart_TR810GUI, REQ, NO_DEFAULT, 0x65b9bb6c),
               BOOL(TR810GUI, SplashScreen, REQ, NO_DEFAULT, 0x01e7fb70)}),
        CLASS(TR810SIM, 0xc001aef2,
              {BOOL(TR810SIM, AutoStart_TR810SIM, REQ, NO_DEFAULT, 0xac451cb0),
               INT(TR810SIM, TR810SIM_GPSPort, REQ, NO_DEFAULT, NO_RANGE, 0x6c174151),
               STRING(TR810SIM, TR810SIM_Location, REQ, NO_DEFAULT, 0xa36f4420),
               INT(TR810SIM, TR810SIM_Port, REQ, NO_DEFAULT, NO_RANGE, 0x63e88e27),
               STRING(TR810SIM, TR810SIM_Position, REQ, NO_DEFAULT, 0x6d50ac1e)}),
        CLASS(TR810Common, 0xc4c4e71e,
              {STRING(TR810Common, DeviceDriverAddress, REQ, NO_DEFAULT, 0xe0fd03cf),
               STRING(TR810Common, DRVDependencies, REQ, NO_DEFAULT, 0x42e2605b),
               STRING(TR810Common, DRVName, REQ, NO_DEFAULT, 0x8319aa2b),
               STRING(TR810Common, GUIDependencies, REQ, NO_DEFAULT, 0x8c3d297a),
               STRING(TR810Common, GUIName, REQ, NO_DEFAULT, 0xa5369195),
               BOOL(TR810Common, HideDDcs, REQ, NO_DEFAULT, 0x8ae5ce12)}),
        CLASS(HXU700, 0x2a385579,
              {ENUM(HXU700, SetupSelect, REQ, NO_DEFAULT, 0x8413e695, "Separated", "Combined"),
               LIST(HXU700, SimulationHXU, OPT, 0xce6b39cc), LIST(HXU700, HXUCommon, REQ, 0x84e42a0d),
               LIST(HXU700, HXUDRV, OPT, 0xe19fa6bd), LIST(HXU700, HXUGUI, OPT, 0x6c3ca478)}),
        CLASS(SimulationHXU, 0x017a8e98,
              {INT(SimulationHXU, Address, REQ, NO_DEFAULT, NO_RANGE, 0xe1ac9e7a),
               STRING(SimulationHXU, Caption, REQ, NO_DEFAULT, 0xec89b347),
               STRING(SimulationHXU, ConfigName, REQ, NO_DEFAULT, 0x6504b7df),
               STRING(SimulationHXU, ConnectionA, REQ, NO_DEFAULT, 0xa6859dbf),
               STRING(SimulationHXU, ConnectionB, REQ, NO_DEFAULT, 0x47478340),
               STRING(SimulationHXU, DelimiterHex, REQ, TEXT("\r"), 0x40b4d2eb),
               STRING(SimulationHXU, DeviceTypeName, REQ, NO_DEFAULT, 0xc9b527b8),
               INT(SimulationHXU, DFAddress, REQ, NO_DEFAULT, NO_RANGE, 0x03f70ae4),
               STRING(SimulationHXU, ErrorFileName, REQ, NO_DEFAULT, 0x8ba97a40),
               STRING(SimulationHXU, FileName, REQ, NO_DEFAULT, 0x47c2b54b),
               INT(SimulationHXU, GPSAddress, REQ, NO_DEFAULT, NO_RANGE, 0x2939838f),
               STRING(SimulationHXU, LimitsFileName, REQ, NO_DEFAULT, 0x203e7578),
               STRING(SimulationHXU, Name, REQ, NO_DEFAULT, 0x8c9fbca8),
               BOOL(SimulationHXU, Once, REQ, NO_DEFAULT, 0x2adc3b0a),
               STRING(SimulationHXU, Position, REQ, NO_DEFAULT, 0x6d5256d1),
               BOOL(SimulationHXU, Startup_AutoStart, REQ, NO_DEFAULT, 0xe7ac5125),
               STRING(SimulationHXU, Startup_Exe, REQ, NO_DEFAULT, 0x8c0016f7),
               STRING(SimulationHXU, Startup_Param, REQ, NO_DEFAULT, 0x8bedbbc9),
               INT(SimulationHXU, Startup_ProductIcon, REQ, NO_DEFAULT, NO_RANGE, 0xc36c0df0),
               STRING(SimulationHXU, Startup_Right, REQ, NO_DEFAULT, 0x890245e4),
               STRING(SimulationHXU, Startup_Workingdir, REQ, NO_DEFAULT, 0xa22fbd93),
               STRING(SimulationHXU, Station, REQ, NO_DEFAULT, 0xa1e735ce)}),
        CLASS(HXUCommon, 0x484d214c,
              {STRING(HXUCommon, AudioLink_BasePath, OPT, NO_DEFAULT, 0x2baa59c2),
               BOOL(HXUCommon, AudioLink_LocalRecorder, OPT, NO_DEFAULT, 0x20677bb5),
               STRING(HXUCommon, AudioLink_Name, OPT, NO_DEFAULT, 0x2c85256b),
               INT(HXUCommon, ConnectLocateGUI_Address, OPT, NO_DEFAULT, NO_RANGE, 0xe4d7cf4e),
               STRING(HXUCommon, GNX_GPS_VTConnect_Address, OPT, NO_DEFAULT, 0x4cdf8bf2),
               STRING(HXUCommon, GNX_GPS_VTConnect_Tic01, OPT, NO_DEFAULT, 0x439f0aeb),
               STRING(HXUCommon, GNX_GPS_VTConnect_Tic02, OPT, NO_DEFAULT, 0x2761c961),
               STRING(HXUCommon, GNX_GPS_VTConnect_Tic03, OPT, NO_DEFAULT, 0x8549d987),
               STRING(HXUCommon, GNX1_VTConnect_Address, OPT, NO_DEFAULT, 0x2d7ae163),
               STRING(HXUCommon, GNX2_VTConnect_Address, OPT, NO_DEFAULT, 0xce9666a0),
               STRING(HXUCommon, GNXCl_VTConnect_Configuration, OPT, NO_DEFAULT, 0x0274e66c),
               STRING(HXUCommon, GnxSSL_VTConnect_HelpFile, OPT, NO_DEFAULT, 0x2b82d003),
               STRING(HXUCommon, GnxSSL_VTConnect_ServerBasePath, OPT, NO_DEFAULT, 0x4bf2792d),
               BOOL(HXUCommon, DeviceApplicationMonitor_Suspend, OPT, NO_DEFAULT, 0xea8582b4),
               INT(HXUCommon, DM_VTConnect_Address, OPT, NO_DEFAULT, NO_RANGE, 0x8e03de71),
               BOOL(HXUCommon, DM_VTConnect_Suspend, OPT, NO_DEFAULT, 0x6ac587d5),
               STRING(HXUCommon, DriverName, OPT, NO_DEFAULT, 0x060ab401),
               STRING(HXUCommon, ExternalDriver_AntennaNames, OPT, NO_DEFAULT, 0x0a9f74be),
               STRING(HXUCommon, ExternalDriver_ValuePath, OPT, NO_DEFAULT, 0x86c0e0f7),
               STRING(HXUCommon, ZB27_Tic01, OPT, NO_DEFAULT, 0x82f4aaac),
               STRING(HXUCommon, GuiName, OPT, NO_DEFAULT, 0xc90fb877),
               BOOL(HXUCommon, JMR_VTConnect_Suspend, OPT, NO_DEFAULT, 0xad340cc2),
               INT(HXUCommon, JobEdit_VTConnect_Address, OPT, NO_DEFAULT, NO_RANGE, 0x23648eac),
               BOOL(HXUCommon, MCS_Helpfile, OPT, NO_DEFAULT, 0x43155ac9),
               STRING(HXUCommon, MCS_Suspend, OPT, NO_DEFAULT, 0xa721d926),
               STRING(HXUCommon, NavArbiter_VTConnect_Address, OPT, NO_DEFAULT, 0x812dd7ae),
               BOOL(HXUCommon, NavArbiter_VTConnect_Suspend, OPT, NO_DEFAULT, 0x4c15966a),
               STRING(HXUCommon, PQ61_Address, OPT, NO_DEFAULT, 0xa89b932a),
               BOOL(HXUCommon, PQ61_Suspend, OPT, NO_DEFAULT, 0xc666adc6),
               STRING(HXUCommon, PQ61_Tic01, OPT, NO_DEFAULT, 0x84c36ef9),
               STRING(HXUCommon, PQ61_Tic02, OPT, NO_DEFAULT, 0x44f4edb6),
               STRING(HXUCommon, Recording_NameLocalTime, OPT, NO_DEFAULT, 0x279485a5),
               STRING(HXUCommon, Recording_RecordingPath, OPT, NO_DEFAULT, 0xeb36f96d),
               STRING(HXUCommon, Recording_STARTFREQ, OPT, NO_DEFAULT, 0xe7475c5b),
               STRING(HXUCommon, Recording_STOPFREQ, OPT, NO_DEFAULT, 0x2a6d4dd0),
               STRING(HXUCommon, Recording_ValuePath, OPT, NO_DEFAULT, 0xc155f9e5),
               STRING(HXUCommon, RotorDriver_VTConnect_Address, OPT, NO_DEFAULT, 0x28564d8a),
               BOOL(HXUCommon, RotorDriver_VTConnect_Suspend, OPT, NO_DEFAULT, 0xe5983a2d),
               STRING(HXUCommon, RP_VTConnect_Address, OPT, NO_DEFAULT, 0x06d65339),
               BOOL(HXUCommon, RP_VTConnect_Suspend, OPT, NO_DEFAULT, 0x8c972754),
               STRING(HXUCommon, SimName, OPT, NO_DEFAULT, 0x4deed91a),
               STRING(HXUCommon, VTConnect_Address, OPT, NO_DEFAULT, 0x473d787a),
               STRING(HXUCommon, VTConnect_ExplicitOnly, OPT, NO_DEFAULT, 0x66703d1c)}),
        CLASS(HXUDRV, 0x050cb091,
              {STRING(HXUDRV, Address, REQ, NO_DEFAULT, 0x4eef30b0),
               BOOL(HXUDRV, AntennaControlBit, REQ, NO_DEFAULT, 0x012ed327),
               STRING(HXUDRV, AntennaNames, REQ, NO_DEFAULT, 0x49525b70),
               STRING(HXUDRV, Base, REQ, NO_DEFAULT, 0x27520b42),
               STRING(HXUDRV, Caption, REQ, NO_DEFAULT, 0xec89b347),
               BOOL(HXUDRV, CheckFrequency, REQ, NO_DEFAULT, 0x64020244),
               BOOL(HXUDRV, CHMSnmp, REQ, NO_DEFAULT, 0x02bfe936),
               STRING(HXUDRV, ConfigName, REQ, NO_DEFAULT, 0x6504b7df),
               BOOL(HXUDRV, ConfiguredForKV930, REQ, NO_DEFAULT, 0x6f3c783b),
               BOOL(HXUDRV, QL90Control, REQ, NO_DEFAULT, 0x4aa12614),
               BOOL(HXUDRV, ExplicitOnly, REQ, NO_DEFAULT, 0x8ec6bc45),
               STRING(HXUDRV, FileName, REQ, NO_DEFAULT, 0x47c2b54b),
               STRING(HXUDRV, HFInputFrequency, REQ, NO_DEFAULT, 0x0f8ee93b),
               BOOL(HXUDRV, IFRecording, REQ, NO_DEFAULT, 0xaa5c322e),
               STRING(HXUDRV, IFRecordingPath, REQ, NO_DEFAULT, 0xab4e942e),
               STRING(HXUDRV, IS_QL90Configuration_IS, REQ, NO_DEFAULT, 0xe1ad8b06),
               STRING(HXUDRV, IS_JsonAdapter_IS, REQ, NO_DEFAULT, 0x0db0b357),
               STRING(HXUDRV, IS_MassDataMirrorAddress_IS, REQ, NO_DEFAULT, 0xa0f6619c),
               BOOL(HXUDRV, LocalRecorder, REQ, NO_DEFAULT, 0x06d43a15),
               INT(HXUDRV, MaxRecordingFileSizeInGB, REQ, NO_DEFAULT, NO_RANGE, 0x4505dc7e),
               STRING(HXUDRV, Msh_AllAudioStation, REQ, NO_DEFAULT, 0x06c30e45),
               STRING(HXUDRV, Msh_CentralAddress, REQ, NO_DEFAULT, 0x4b788493),
               INT(HXUDRV, Msh_CentralPort, REQ, NUMBER(4500), NO_RANGE, 0x08b3da55),
               BOOL(HXUDRV, Msh_IsPoolTarget, REQ, NO_DEFAULT, 0x896072fd),
               STRING(HXUDRV, Msh_LevelThresholdPath, REQ, NO_DEFAULT, 0x0f0afcc8),
               STRING(HXUDRV, Msh_SubGroup, REQ, NO_DEFAULT, 0xe0d0c8d8),
               INT(HXUDRV, RemoteSpeed, REQ, NO_DEFAULT, NO_RANGE, 0xe975a2de),
               INT(HXUDRV, RotorAngleTolerance, REQ, NO_DEFAULT, NO_RANGE, 0xab11dd5e),
               INT(HXUDRV, RotorStepSize, REQ, NO_DEFAULT, NO_RANGE, 0x0985cff4),
               INT(HXUDRV, RppServerPort, REQ, NO_DEFAULT, NO_RANGE, 0x85884f2b),
               BOOL(HXUDRV, SelfTestOnStartUp, REQ, NO_DEFAULT, 0x8536f832),
               STRING(HXUDRV, SimulationAddress, REQ, NO_DEFAULT, 0x69b7b927),
               BOOL(HXUDRV, Startup_AutoStart, REQ, NO_DEFAULT, 0xe7ac5125),
               STRING(HXUDRV, Startup_Dependencies, REQ, NO_DEFAULT, 0x609e507a),
               STRING(HXUDRV, Startup_Exe, REQ, NO_DEFAULT, 0x8c0016f7),
               STRING(HXUDRV, Startup_Param, REQ, NO_DEFAULT, 0x8bedbbc9),
               INT(HXUDRV, Startup_ProductionIcon, REQ, NO_DEFAULT, NO_RANGE, 0x4dbe4619),
               STRING(HXUDRV, Startup_Workingdir, REQ, NO_DEFAULT, 0xa22fbd93),
               INT(HXUDRV, SynchronWriteDelay, REQ, NO_DEFAULT, NO_RANGE, 0x43726a68),
               STRING(HXUDRV, TimeSyncher, REQ, NO_DEFAULT, 0x2bad8644),
               INT(HXUDRV, UdpPort, REQ, NO_DEFAULT, NO_RANGE, 0xa9d991df),
               INT(HXUDRV, UdpPort2, REQ, NO_DEFAULT, NO_RANGE, 0x2a7d1246),
               BOOL(HXUDRV, UseQuorb, REQ, NO_DEFAULT, 0x4150f53b),
               BOOL(HXUDRV, UseQuorb10GInterface, REQ, NO_DEFAULT, 0x448e6ec4),
               BOOL(HXUDRV, UseReplayMode, REQ, NO_DEFAULT, 0x4510c0d1),
               BOOL(HXUDRV, UseRollPitchBlanking, REQ, NO_DEFAULT, 0xcf5cd91f),
               BOOL(HXUDRV, UseRppServer, REQ, NO_DEFAULT, 0x80783c65),
               BOOL(HXUDRV, UseScanBufferServer, REQ, NO_DEFAULT, 0xc626e750),
               BOOL(HXUDRV, UseUserLock, REQ, NO_DEFAULT, 0x6f8af229),
               STRING(HXUDRV, ValuePath, REQ, NO_DEFAULT, 0xab3f4d9f)}),
        CLASS(HXUGUI, 0x25097990,
              {STRING(HXUGUI, Base, REQ, NO_DEFAULT, 0x27520b42),
               STRING(HXUGUI, Caption, REQ, NO_DEFAULT, 0xec89b347),
               STRING(HXUGUI, ConfigName, REQ, NO_DEFAULT, 0x6504b7df),
               BOOL(HXUGUI, ConnectionLostMsg, REQ, NO_DEFAULT, 0x60c23dd8),
               BOOL(HXUGUI, DdcGuiApp, REQ, NO_DEFAULT, 0x25238d38),
               BOOL(HXUGUI, QL90Control, REQ, NO_DEFAULT, 0x4aa12614),
               BOOL(HXUGUI, EnableChatDialog, REQ, NO_DEFAULT, 0xc396384d),
               STRING(HXUGUI, FileName, REQ, NO_DEFAULT, 0x47c2b54b),
               INT(HXUGUI, FrequencyResolution, REQ, NO_DEFAULT, NO_RANGE, 0xef851804),
               BOOL(HXUGUI, FrequencySpinwheel, REQ, NO_DEFAULT, 0xe9ca649c),
               STRING(HXUGUI, FrequencyStepwidths, REQ, NO_DEFAULT, 0x28f512f9),
               STRING(HXUGUI, GlobalSuppress, REQ, NO_DEFAULT, 0xe0a10301),
               STRING(HXUGUI, HelpFile, REQ, NO_DEFAULT, 0x26f58fdd),
               STRING(HXUGUI, KnownFrequencies, REQ, NO_DEFAULT, 0x6bda3f26),
               BOOL(HXUGUI, LocalRecorder, REQ, NO_DEFAULT, 0x06d43a15),
               STRING(HXUGUI, LocalSuppress, REQ, NO_DEFAULT, 0xc06c2c75),
               STRING(HXUGUI, Msh_CentralAddress_1, REQ, NO_DEFAULT, 0xeed8408c),
               STRING(HXUGUI, Msh_CentralAddress_2, REQ, NO_DEFAULT, 0x68100345),
               BOOL(HXUGUI, Msh_IsPoolTarget, REQ, NO_DEFAULT, 0x896072fd),
               STRING(HXUGUI, Msh_SubGroup, REQ, NO_DEFAULT, 0xe0d0c8d8),
               BOOL(HXUGUI, NewViewController, REQ, NO_DEFAULT, 0x2af28325),
               INT(HXUGUI, RemoteSpeed, REQ, NO_DEFAULT, NO_RANGE, 0xe975a2de),
               BOOL(HXUGUI, Should_use_GNX, REQ, NO_DEFAULT, 0x466f21ba),
               BOOL(HXUGUI, Startup_AutoStart, REQ, NO_DEFAULT, 0xe7ac5125),
               STRING(HXUGUI, Startup_Dependencies, REQ, NO_DEFAULT, 0x609e507a),
               STRING(HXUGUI, Startup_Exe, REQ, NO_DEFAULT, 0x8c0016f7),
               STRING(HXUGUI, Startup_Group, REQ, NO_DEFAULT, 0xeb588c94),
               INT(HXUGUI, Startup_NumParam, REQ, NO_DEFAULT, NO_RANGE, 0x8ef88e0c),
               STRING(HXUGUI, Startup_Param1, REQ, NO_DEFAULT, 0xc2460168),
               INT(HXUGUI, Startup_ProductIcon, REQ, NO_DEFAULT, NO_RANGE, 0xc36c0df0),
               STRING(HXUGUI, Startup_Right, REQ, NO_DEFAULT, 0x890245e4),
               STRING(HXUGUI, Startup_Workingdir, REQ, NO_DEFAULT, 0xa22fbd93),
               STRING(HXUGUI, SubGroup_1, REQ, NO_DEFAULT, 0x4736fbf9),
               BOOL(HXUGUI, ToReportShowCommentDialog, REQ, NO_DEFAULT, 0x4142cf0c),
               STRING(HXUGUI, ValuePath, REQ, NO_DEFAULT, 0xab3f4d9f)}),
        CLASS(KV930, 0xafcdffb2,
              {STRING(KV930, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               STRING(KV930, Dependencies, REQ, NO_DEFAULT, 0xc147a9ad),
               BOOL(KV930, DSCAttachmentsForAG, REQ, FLAG(false), 0xccf03683),
               STRING(KV930, PatchesPerformedByKV930Setups, REQ, NO_DEFAULT, 0x43f83b3c),
               ELEMENT(KV930, KV930Client, OPT, 0xaf57db2d), ELEMENT(KV930, KV930ConnectManager, OPT, 0x8231e618),
               ELEMENT(KV930, KV930Manager, OPT, 0xc1b4174e), ELEMENT(KV930, KV930Server, OPT, 0x6ed1b3a9),
               ELEMENT(KV930, SpectralTrainer, OPT, 0x496e8de4)}),
        CLASS(KV930Client, 0xa902db82,
              {STRING(KV930Client, DRVDependencies, REQ, NO_DEFAULT, 0x42e2605b),
               BOOL(KV930Client, MDCRunsInClientProcess, REQ, FLAG(true), 0x27a233ae),
               STRING(KV930Client, MassDataServerIP, REQ, NO_DEFAULT, 0xa5deb769)}),
        CLASS(KV930ConnectManager, 0xc0ef5574,
              {STRING(KV930ConnectManager, AgentFor, REQ, TEXT(""), 0xc1bf1a1b),
               INT(KV930ConnectManager, AgentMaxLocalDriverProcesses, REQ, NUMBER(64), NO_RANGE, 0xaeb4bb20)}),
        CLASS(KV930Manager, 0xe60623a0, {STRING(KV930Manager, KnownKV930ServerList, REQ, NO_DEFAULT, 0x24ddf243)}),
        CLASS(KV930Server, 0xe2592717,
              {BOOL(KV930Server, AutoStart_KV930Server, REQ, NO_DEFAULT, 0xe22e23c6),
               BOOL(KV930Server, BiteOnRestart, REQ, NO_DEFAULT, 0xac532289),
               STRING(KV930Server, KV930ServerDependencies, REQ, NO_DEFAULT, 0x80f0989e),
               STRING(KV930Server, KV930IP, REQ, TEXT("192.168.0.10"), 0xe8286c35),
               INT(KV930Server, KV930Port, REQ, NUMBER(7999), NO_RANGE, 0x2cfdf7d6),
               INT(KV930Server, ServerMaxLocalDriverProcesses, REQ, NUMBER(1024), NO_RANGE, 0x289efb23),
               STRING(KV930Server, TunerHierarchyFile, REQ, NO_DEFAULT, 0xc879a977)}),
        CLASS(SpectralTrainer, 0x0b07a795, {BOOL(SpectralTrainer, SpectralTrainerDummy, OPT, NO_DEFAULT, 0x63034c80)}),
        CLASS(GNXSystemControlInterface, 0x853f7fdc,
              {STRING(GNXSystemControlInterface, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               LIST(GNXSystemControlInterface, GNXSCI_Instance, OPT, 0x66a0e342)}),
        CLASS(GNXSCI_Instance, 0x87824241,
              {INT(GNXSCI_Instance, ControlConnectionPort, REQ, NUMBER(9155), NO_RANGE, 0xc071f510),
               INT(GNXSCI_Instance, GNXCLCmdPort, REQ, NUMBER(9158), NO_RANGE, 0x07b2988d),
               INT(GNXSCI_Instance, GNXClPort, REQ, NUMBER(9159), NO_RANGE, 0xe9fc3311),
               INT(GNXSCI_Instance, LogConnectionPort, REQ, NUMBER(9156), NO_RANGE, 0xc8e789f4),
               INT(GNXSCI_Instance, MassDataConnectionPort, REQ, NUMBER(9157), NO_RANGE, 0x4e90e5e8)}),
        CLASS(FPDPMatrix, 0x03a79c0f, {LIST(FPDPMatrix, FPDPMatrixServer, REQ, 0xa1be5ad2)}),
        CLASS(FPDPMatrixServer, 0xac3b224a,
              {STRING(FPDPMatrixServer, FPDPMatrixLabel, REQ, TEXT("LX 1500e"), 0xc03e193d),
               INT(FPDPMatrixServer, FPDPMatrixServerCOM, REQ, NO_DEFAULT, NO_RANGE, 0x21ffddcb),
               STRING(FPDPMatrixServer, FPDPMatrixType, REQ, TEXT("LX 1500e"), 0x28174abc),
               INT(FPDPMatrixServer, FPDPMaxPorts, REQ, NUMBER(8), NO_RANGE, 0x8187b59c),
               STRING(FPDPMatrixServer, RegisterAtRemoteWorkstations, REQ, NO_DEFAULT, 0x2b47cf37)}),
        CLASS(GraphicalSymbolEditor, 0x08f8e795,
              {BOOL(GraphicalSymbolEditor, GraphicalSymbolEditor_AutoStart, REQ, FLAG(false), 0xc414b1cf),
               STRING(GraphicalSymbolEditor, ConfigFilesDirectory, REQ, TEXT(""), 0x25674c28),
               BOOL(GraphicalSymbolEditor, ShowFavoritesSection, REQ, FLAG(true), 0xc23f1ec8),
               STRING(GraphicalSymbolEditor, SymbolDirectory, REQ, TEXT(""), 0xea9428ff),
               INT(GraphicalSymbolEditor, TcpServerPort, REQ, NUMBER(50605), NO_RANGE, 0x8a494333)}),
        CLASS(JobManagement, 0x6fcb0ac7,
              {STRING(JobManagement, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               STRING_LIST(JobManagement, AdditionalJobManagementDependency, OPT, 0x08a31e8c),
               ELEMENT(JobManagement, ActiveJobList, REQ, 0x4681f6d9),
               ELEMENT(JobManagement, AlarmWindow, REQ, 0x45267902),
               ELEMENT(JobManagement, JobEditorParts, REQ, 0x2993a5a8),
               LIST(JobManagement, JENJobManagement, OPT, 0x06f13bb8),
               ELEMENT(JobManagement, JobManager, REQ, 0xe687d6c4),
               ELEMENT(JobManagement, ResourceServer, OPT, 0x2ef22daf),
               ELEMENT(JobManagement, CommunicationsViewer, OPT, 0x6ba9c634)}),
        CLASS(ActiveJobList, 0xcfe7f07f, {BOOL(ActiveJobList, AutoStart_ActiveJobList, REQ, NO_DEFAULT, 0xc9bc74fc)}),
        CLASS(AlarmWindow, 0xa97875a6, {BOOL(AlarmWindow, AutoStart_AlarmWindow, REQ, NO_DEFAULT, 0x4914d474)}),
        CLASS(JobEditorParts, 0xaaed56e2,
              {BOOL(JobEditorParts, JobEditorForTirax, REQ, FLAG(false), 0xa04f112a),
               BOOL(JobEditorParts, JobEditorForKV930, REQ, FLAG(false), 0x62e867ba),
               BOOL(JobEditorParts, JobEditorForGNXCTL, REQ, FLAG(false), 0x2379d4fb)}),
        CLASS(JENJobManagement, 0x6a610893,
              {BOOL(JENJobManagement, JENJobManagemenTDummy, OPT, NO_DEFAULT, 0xefd021db)}),
        CLASS(JobManager, 0x8572d5b3, {BOOL(JobManager, AutoStart_JobManager, REQ, NO_DEFAULT, 0xea372986)}),
        CLASS(ResourceServer, 0x490ed798,
              {BOOL(ResourceServer, AutoStart_ResourceServer, REQ, FLAG(true), 0x68e6a53c),
               STRING(ResourceServer, ResourceFolder, REQ, NO_DEFAULT, 0x68620533),
               STRING(ResourceServer, ResourceServerDependencies, REQ, NO_DEFAULT, 0xeaeaca29),
               INT(ResourceServer, ResourceServerPort, REQ, NUMBER(51517), NO_RANGE, 0x4961f94b)}),
        CLASS(CommunicationsViewer, 0x2af843a2,
              {BOOL(CommunicationsViewer, AutoStart_CommunicationsViewer, REQ, FLAG(false), 0xe1f50777),
               STRING(CommunicationsViewer, CommunicationsViewerDependencies, REQ, TEXT("Cco"), 0x408d0cd5)}),
        CLASS(Locate, 0xc84a35fb, {LIST(Locate, LocateClient, OPT, 0x45e047f3)}),
        CLASS(LocateClient, 0x84f89de6,
              {BOOL(LocateClient, AutoStart_LocateClient, REQ, NO_DEFAULT, 0xa71b5862),
               BOOL(LocateClient, CleanConfiguration, REQ, FLAG(true), 0x03d45f45),
               ENUM(LocateClient, DefaultRequestMode, REQ, NUMBER(4), 0xe54c1fa8, "0", "1", "2", "Continuous",
                    "OnRequest", "OnActivity"),
               BOOL(LocateClient, DFRecorderDB, REQ, FLAG(true), 0xc10b113c),
               STRING(LocateClient, EDMXmlInPath, REQ, TEXT(""), 0x69d969e7),
               BOOL(LocateClient, EpsiDialog, REQ, FLAG(false), 0x02324d5f),
               STRING(LocateClient, FTWindowTimeDiffSec, REQ, TEXT("2"), 0xe569f1f3),
               INT(LocateClient, GatewayServer_ResultInterval, REQ, NUMBER(1), NO_RANGE, 0xcd18e6a4),
               BOOL(LocateClient, GatewayServer_UseVT1, REQ, FLAG(false), 0xe8088986),
               INT(LocateClient, ListenPort, REQ, NUMBER(1401), NO_RANGE, 0x86adc321),
               STRING(LocateClient, LocateClientName, OPT, NO_DEFAULT, 0x4cf3c7c7),
               BOOL(LocateClient, LocateExclusive, REQ, FLAG(false), 0x07186fb1),
               BOOL(LocateClient, OverwriteDB, REQ, FLAG(false), 0xcc8f96d9),
               BOOL(LocateClient, PoolTarget, REQ, NO_DEFAULT, 0x46e956d1),
               INT(LocateClient, QueryShutdown, REQ, NUMBER(2), RANGE(0, 2), 0x80a9e0b2),
               STRING(LocateClient, RadioProxy, REQ, NO_DEFAULT, 0x6cde995d),
               BOOL(LocateClient, UseAOIForSingleFrequencies, REQ, FLAG(false), 0x29b8d950),
               ELEMENT(LocateClient, Coupling, REQ, 0xa9428a09),
               ELEMENT(LocateClient, FunctionKeys, REQ, 0x4e59d26a),
               ELEMENT(LocateClient, HistoryRequest, REQ, 0x213dc0c0),
               ELEMENT(LocateClient, LocateClientCCOConfiguration, REQ, 0x4d885e1b),
               LIST(LocateClient, LocateClientDevice, OPT, 0x67eafdb3),
               ELEMENT(LocateClient, LocateClientInterfaceConfiguration, REQ, 0xe1987bf7),
               ELEMENT(LocateClient, LocateClientMapViewConfiguration, REQ, 0x0afbe44f),
               ELEMENT(LocateClient, LocateStationsFile, OPT, 0x0423e7c6),
               ELEMENT(LocateClient, XoMail, OPT, 0x095cd2ec)}),
        CLASS(Coupling, 0xe145ef98,
              {BOOL(Coupling, AllowCouple, REQ, FLAG(true), 0x6a71b732),
               BOOL(Coupling, AutoCouple, REQ, FLAG(true), 0x266d344b),
               BOOL(Coupling, AutoCoupleScan, REQ, FLAG(true), 0x8c5c150d),
               BOOL(Coupling, AutoSendCoupleMode, REQ, FLAG(false), 0x62aa0da2)}),
        CLASS(FunctionKeys, 0x89702ea7,
              {INT(FunctionKeys, ManualRequestFunctionKey, REQ, NUMBER(0), RANGE(0, 12), 0x483777d6),
               INT(FunctionKeys, RecordFunctionKey, REQ, NUMBER(7), RANGE(1, 12), 0x42120dcc),
               INT(FunctionKeys, SingleShotCoupleModeFunctionKey, REQ, NUMBER(8), RANGE(1, 12), 0xca40fe65)}),
        CLASS(HistoryRequest, 0xc4f5180d,
              {INT(HistoryRequest, HistoryRequestPort, REQ, NUMBER(45434), NO_RANGE, 0x4fe80c69),
               BOOL(HistoryRequest, UseHistoryRequestForMasterSlave, REQ, FLAG(false), 0xa71ebd32),
               BOOL(HistoryRequest, UseHistoryRequestForSingleShot, REQ, FLAG(false), 0x4cfdc5eb)}),
        CLASS(LocateClientCCOConfiguration, 0x0b0a158d,
              {BOOL(LocateClientCCOConfiguration, CCO, REQ, NO_DEFAULT, 0x8606b999),
               ENUM(LocateClientCCOConfiguration, CCODeviceTypeRestriction, OPT, NO_DEFAULT, 0xa273f1b4, "HF only",
                    "VUHF only", "HF and VUHF"),
               BOOL(LocateClientCCOConfiguration, CCOEnablePreferred, REQ, FLAG(false), 0x22b49a44),
               BOOL(LocateClientCCOConfiguration, CCOIsClient, REQ, FLAG(false), 0xafcc743f),
               BOOL(LocateClientCCOConfiguration, CCOIsServer, REQ, FLAG(false), 0xe74cefd0),
               STRING(LocateClientCCOConfiguration, CCOPreferredLocateServer, REQ, TEXT(""), 0x8d21fab4),
               BOOL(LocateClientCCOConfiguration, CCOReadDevices, REQ, FLAG(true), 0x03b7aca2),
               BOOL(LocateClientCCOConfiguration, CCOReadLocalGNXControlsOnly, REQ, NO_DEFAULT, 0xa3973204)}),
        CLASS(LocateClientDevice, 0x816759ee,
              {STRING(LocateClientDevice, Address, REQ, NO_DEFAULT, 0x4eef30b0),
               STRING(LocateClientDevice, DeviceType, REQ, NO_DEFAULT, 0xe66c0b69),
               STRING(LocateClientDevice, GUITitle, REQ, NO_DEFAULT, 0xe51604b5),
               STRING(LocateClientDevice, HandleName, OPT, NO_DEFAULT, 0x469d5847),
               INT(LocateClientDevice, IndexDDC, OPT, NO_DEFAULT, NO_RANGE, 0xe921d660),
               STRING(LocateClientDevice, LocateChannel, REQ, NO_DEFAULT, 0xac3579cf),
               STRING(LocateClientDevice, LocateClientDeviceName, REQ, NO_DEFAULT, 0xa45b237f),
               BOOL(LocateClientDevice, MultiChannelSelectStopInMC, REQ, FLAG(false), 0x038c4ecf)}),
        CLASS(LocateClientInterfaceConfiguration, 0x03688719,
              {STRING(LocateClientInterfaceConfiguration, COBOutInterfaces, REQ, TEXT(""), 0xc76f2784),
               STRING(LocateClientInterfaceConfiguration, DFOutInterfaces, REQ, TEXT(""), 0x2ac2947b)}),
        CLASS(LocateClientMapViewConfiguration, 0x2ae55677,
              {BOOL(LocateClientMapViewConfiguration, MapViewEnabled, REQ, FLAG(false), 0x28d0f404),
               INT(LocateClientMapViewConfiguration, MapViewIP, REQ, NO_DEFAULT, NO_RANGE, 0x413bf3c9),
               STRING(LocateClientMapViewConfiguration, MapViewOverlayPrefix, REQ, NO_DEFAULT, 0x278f9106)}),
        CLASS(LocateStationsFile, 0xc37c4779,
              {ENUM(LocateStationsFile, DevOptionsForLocateStationsFile, REQ, NO_DEFAULT, 0xce1d3581, "GNX-CL"),
               INT(LocateStationsFile, DevMaxChannelCount, REQ, NUMBER(120000), NO_RANGE, 0x0c48131f)}),
        CLASS(XoMail, 0xc9e53d98,
              {STRING(XoMail, XoMailServer, REQ, TEXT("127.0.0.1:5588"), 0x4470775d),
               BOOL(XoMail, XoMailUser, REQ, FLAG(true), 0x86b3162a)}),
        CLASS(Login, 0xc712d652,
              {STRING(Login, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               STRING(Login, DomainController, REQ, TEXT(""), 0xaaedf25e),
               BOOL(Login, UseFallback, REQ, FLAG(true), 0x8c35ba01), ELEMENT(Login, LoginApplication, OPT, 0xcf97cd4e),
               ELEMENT(Login, UserManagementServer, OPT, 0x83501535), ELEMENT(Login, UserManager, OPT, 0x42fd3956)}),
        CLASS(LoginApplication, 0x05012e39,
              {STRING(LoginApplication, AutoLoginPassword, OPT, TEXT(""), 0x69b11223),
               STRING(LoginApplication, AutoLoginUser, OPT, TEXT(""), 0xadc51ee2),
               BOOL(LoginApplication, AutoStart_Login, REQ, NO_DEFAULT, 0xaf52ca23),
               INT(LoginApplication, LoginPort, REQ, NUMBER(8000), NO_RANGE, 0x087bf104)}),
        CLASS(UserManagementServer, 0xe5eb9999,
              {BOOL(UserManagementServer, AutoStart_UserManagementServer, REQ, NO_DEFAULT, 0xcd9d574f),
               BOOL(UserManagementServer, LocalHost, REQ, FLAG(false), 0x875deb96),
               STRING(UserManagementServer, UserManagementDataSource, REQ, TEXT(""), 0x82bce454)}),
        CLASS(UserManager, 0xaceddc1b, {BOOL(UserManager, AutoStart_UserManager, REQ, NO_DEFAULT, 0x8a7fe2ed)}),
        CLASS(MapView, 0xe035e7c9,
              {BOOL(MapView, AutoStart_MapView, REQ, NO_DEFAULT, 0x413efd3d),
               STRING(MapView, MapDataPath, REQ, TEXT(""), 0xab959303),
               BOOL(MapView, WorkOffline, REQ, FLAG(false), 0xe9553593),
               ELEMENT(MapView, DirectoryMirror, OPT, 0x605a9af9)}),
        CLASS(DirectoryMirror, 0xab70a459,
              {BOOL(DirectoryMirror, AutoStart_DirectoryMirror, REQ, NO_DEFAULT, 0x06dbc79b),
               INT(DirectoryMirror, DirectoryMirrorMapViewPort, REQ, NUMBER(18003), NO_RANGE, 0x08b331e7),
               ENUM(DirectoryMirror, DirectoryMirrorMode, REQ, NUMBER(0), 0x264dd8fe, "TwoWay", "Receive", "Transmit",
                    "Forward", "AutoForward"),
               INT(DirectoryMirror, DirectoryMirrorPort, REQ, NUMBER(18004), NO_RANGE, 0x82be4375),
               STRING(DirectoryMirror, DirectoryMirrorRemoteAddress, REQ, TEXT("127.0.0.1:18004"), 0x2987387e),
               STRING(DirectoryMirror, IncomingDirectory, REQ, TEXT(""), 0xa6a69b05),
               STRING(DirectoryMirror, OutgoingDirectory, REQ, TEXT(""), 0x6a9db96e)}),
        CLASS(PCT, 0x87d34251, {BOOL(PCT, PCT_AutoStart, REQ, FLAG(false), 0xa75d0d1a)}),
        CLASS(PresentationSuitePT, 0x6d49a987,
              {BOOL(PresentationSuitePT, PresentationSuitePT_AutoStart, REQ, FLAG(false), 0xed3387bf)}),
        CLASS(OmbrelConverter, 0x80243710,
              {BOOL(OmbrelConverter, AutoStart_OmbrelConverter, REQ, NO_DEFAULT, 0xa1e2a1fd)}),
        CLASS(Ombrel, 0xa04247a2,
              {BOOL(Ombrel, AutoStart_Ombrel, REQ, NO_DEFAULT, 0xe28b8266),
               BOOL(Ombrel, CopyOnDemand, REQ, FLAG(false), 0xe52a51ec),
               STRING(Ombrel, DbHost, REQ, TEXT("127.0.0.1"), 0x24a2a74d),
               STRING(Ombrel, DbInstanceName, REQ, TEXT("OMBREL"), 0x2bbf67f0),
               STRING(Ombrel, DbPassword, REQ, SECRET_DEFAULT, 0x4740b92e),
               INT(Ombrel, DbPort, REQ, NUMBER(65434), NO_RANGE, 0xac43ca42),
               ENUM(Ombrel, DbType, REQ, NUMBER(0), 0x0f5df04f, "QPSQL", "QOCI"),
               STRING(Ombrel, DbUserName, REQ, SECRET_DEFAULT, 0x010e6855),
               STRING(Ombrel, StorageIP, REQ, NO_DEFAULT, 0x28ca7544), LIST(Ombrel, Tracker, OPT, 0x817821ac),
               LIST(Ombrel, Server, OPT, 0xc35e9094)}),
        CLASS(Tracker, 0x673d0083,
              {STRING(Tracker, TrackerIP, REQ, NO_DEFAULT, 0xadb6a754),
               INT(Tracker, TrackerPort, REQ, NO_DEFAULT, NO_RANGE, 0x02e4adab)}),
        CLASS(Server, 0xe7337441,
              {STRING(Server, ServerHost, REQ, TEXT("127.0.0.1"), 0xac67f2b2),
               INT(Server, ServerPort, REQ, NUMBER(17996), NO_RANGE, 0xc2c935ea)}),
        CLASS(RadioNet, 0x0246728e,
              {LIST(RadioNet, RadioNetDRV, OPT, 0xe6682ece), LIST(RadioNet, RotorDriver, OPT, 0x4adc3d7f),
               LIST(RadioNet, RadioNetGUI, OPT, 0x83ba9570)}),
        CLASS(RadioNetDRV, 0xcd3b6711,
              {STRING(RadioNetDRV, Address, REQ, TEXT("127.0.0.1"), 0x4eef30b0),
               INT(RadioNetDRV, Port, REQ, NO_DEFAULT, NO_RANGE, 0xce3ceca4),
               ENUM(RadioNetDRV, VDevType, REQ, NUMBER(0), 0xaa57c50c, "SaxNet", "Simulation", "SaxNet_sim", "Stargate",
                    "Stargate_sim"),
               ELEMENT(RadioNetDRV, Stargate, REQ, 0x23eb104a)}),
        CLASS(Stargate, 0xc51b591d,
              {STRING(Stargate, ConfigPwd, REQ, SECRET_DEFAULT, 0xc0ea268d),
               UINT(Stargate, ConfigTimeout, REQ, NUMBER(2000), NO_RANGE, 0x4dacd6ab),
               STRING(Stargate, ConfigUrl, REQ, TEXT("127.0.0.1"), 0x038dd14c),
               STRING(Stargate, ConfigUser, REQ, SECRET_DEFAULT, 0xc3f4cd46)}),
        CLASS(RadioNetGUI, 0x022045d0,
              {STRING(RadioNetGUI, NavigationAddress, REQ, NO_DEFAULT, 0x02811e71),
               LIST(RadioNetGUI, RNGRadioNetDRV, OPT, 0x2f78a0a1), LIST(RadioNetGUI, RNGRotorDriver, OPT, 0x215e037f),
               LIST(RadioNetGUI, Page, OPT, 0x4de2c0bc)}),
        CLASS(RNGRadioNetDRV, 0x625bfb7b,
              {STRING(RNGRadioNetDRV, Address, REQ, NO_DEFAULT, 0x4eef30b0),
               STRING(RNGRadioNetDRV, Alias, REQ, NO_DEFAULT, 0x678533d8)}),
        CLASS(RNGRotorDriver, 0xccdb7a40,
              {STRING(RNGRotorDriver, Address, REQ, NO_DEFAULT, 0x4eef30b0),
               STRING(RNGRotorDriver, Alias, REQ, NO_DEFAULT, 0x678533d8)}),
        CLASS(Page, 0x8106492a,
              {STRING(Page, Caption, REQ, NO_DEFAULT, 0xec89b347), STRING(Page, Alias, REQ, NO_DEFAULT, 0x678533d8),
               ELEMENT(Page, PageRotor, REQ, 0x446e04cc)}),
        CLASS(PageRotor, 0x6bcc6cfd,
              {STRING(PageRotor, Alias, REQ, NO_DEFAULT, 0x678533d8),
               BOOL(PageRotor, MshReceiver, REQ, FLAG(false), 0xc237d5b2),
               BOOL(PageRotor, BearingCalc, REQ, FLAG(false), 0x4aa89457)}),
        CLASS(RotorDriver, 0x482b295e,
              {STRING(RotorDriver, AddName, REQ, TEXT("Elevation"), 0x64369b03),
               UINT(RotorDriver, AddOffset, REQ, NUMBER(0), RANGE(0, 360), 0x8e05486f),
               UINT(RotorDriver, AzOffset, REQ, NUMBER(0), RANGE(0, 360), 0x03d99acb),
               BOOL(RotorDriver, MshReceiver, REQ, NO_DEFAULT, 0xc237d5b2),
               STRING(RotorDriver, NavigationAddress, REQ, NO_DEFAULT, 0x02811e71),
               ELEMENT(RotorDriver, RDSimulation, OPT, 0x047c78f4),
               ELEMENT(RotorDriver, RotorDriverCommon, REQ, 0x8cdae60c)}),
        CLASS(RDSimulation, 0x8c961b7d,
              {BOOL(RDSimulation, AutoStart_RotorSim, REQ, NO_DEFAULT, 0x059e3839),
               ELEMENT(RDSimulation, RotorDriverCommon, REQ, 0x8cdae60c)}),
        CLASS(RotorDriverCommon, 0x600a990a,
              {STRING(RotorDriverCommon, Address, REQ, NO_DEFAULT, 0x4eef30b0),
               UINT(RotorDriverCommon, RDPort, REQ, NUMBER(51020), NO_RANGE, 0x07da1a51),
               ENUM(RotorDriverCommon, RotorDriverType, REQ, NO_DEFAULT, 0x236b0c32, "QR45A", "QR88x"),
               ELEMENT(RotorDriverCommon, AzType, REQ, 0x8f5bff64),
               ELEMENT(RotorDriverCommon, AddType, REQ, 0xc73b3ef7),
               ELEMENT(RotorDriverCommon, MastType, REQ, 0x6f319896)}),
        CHOICE_CLASS(
            AzType, 0xcec12848,
            {ENUM(AzType, DefinedAzType, OPT, NO_DEFAULT, 0x08ac74ed, "KP3100AZ", "KP3900AZ", "KP5002M", "KP7713"),
             ELEMENT(AzType, CustomAzType, OPT, 0xadc7bc6d)}),
        CLASS(CustomAzType, 0x26607447,
              {UINT(CustomAzType, AzRangeMin, REQ, NUMBER(0), NO_RANGE, 0x8ef6a322),
               UINT(CustomAzType, AzRangeMax, REQ, NUMBER(0), NO_RANGE, 0x8d1c45a2)}),
        CHOICE_CLASS(AddType, 0x897f8a95,
                     {ENUM(AddType, DefinedAddType, OPT, NO_DEFAULT, 0x8640d721, "TM450", "TM7713"),
                      ELEMENT(AddType, CustomAddType, OPT, 0x05141c2c)}),
        CLASS(CustomAddType, 0x66ffc5ec,
              {INT(CustomAddType, AddRangeMin, REQ, NO_DEFAULT, NO_RANGE, 0xc6709322),
               INT(CustomAddType, AddRangeMax, REQ, NO_DEFAULT, NO_RANGE, 0x8f0a6cb3)}),
        CHOICE_CLASS(MastType, 0xa03bc750, {ELEMENT(MastType, CustomMastType, OPT, 0x8adf9bfb)}),
        CLASS(CustomMastType, 0x483e7676,
              {INT(CustomMastType, MastRangeMin, REQ, NO_DEFAULT, RANGE(0, 99), 0x484b683f),
               INT(CustomMastType, MastRangeMax, REQ, NO_DEFAULT, RANGE(0, 99), 0x2094b12e)}),
        CLASS(SorvelTest, 0x23c300c5, {BOOL(SorvelTest, SuppressOpenGlErrorMessageDlg, REQ, FLAG(false), 0x216bd8fd)}),
        CLASS(TaskPlanner, 0x8691012b,
              {STRING(TaskPlanner, CommonExeName, OPT, NO_DEFAULT, 0xe8f4d249),
               BOOL(TaskPlanner, ReportTaskStateChanges, REQ, FLAG(false), 0x6e3d6047),
               ELEMENT(TaskPlanner, TaskPlannerClient, OPT, 0x60a700a9),
               ELEMENT(TaskPlanner, TaskPlannerController, OPT, 0xe299ec7c),
               ELEMENT(TaskPlanner, TaskPlannerServer, OPT, 0x42adba11)}),
        CLASS(TaskPlannerClient, 0x80b2b338,
              {BOOL(TaskPlannerClient, ConnectToTaskPlannerControlServer, REQ, FLAG(false), 0xa768fd4e),
               BOOL(TaskPlannerClient, SupportOldTiraxAndReceiverTasks, REQ, FLAG(false), 0x2bf83e9b)}),
        CLASS(TaskPlannerController, 0x0b28c214,
              {STRING(TaskPlannerController, ResourceServerAddress, REQ, TEXT("127.0.0.1:51517"), 0x8f571428),
               LIST(TaskPlannerController, TPServerHost, REQ, 0xc7730931)}),
        CLASS(TPServerHost, 0x8ae3006b,
              {STRING(TPServerHost, TPServerHostName, REQ, NO_DEFAULT, 0xae251bd1),
               INT(TPServerHost, TPServerHostPort, REQ, NO_DEFAULT, NO_RANGE, 0xa955aa44),
               STRING(TPServerHost, TPServerHostSubSystem, REQ, NO_DEFAULT, 0x09b030d1)}),
        CLASS(TaskPlannerServer, 0x8a28738a,
              {BOOL(TaskPlannerServer, UnconnectedScheduler, REQ, FLAG(false), 0x6c088bd0),
               STRING(TaskPlannerServer, UnconnectedSchedulerWorkstationList, REQ, TEXT(""), 0x8689e790)}),
        CLASS(Frame, 0xa0df7bea,
              {ELEMENT(Frame, Administration, REQ, 0xcf8d7435), ELEMENT(Frame, ToReport, OPT, 0x0c6bdb5d),
               ELEMENT(Frame, UserInterface, REQ, 0xecada75c)}),
        CLASS(Administration, 0x8a43b437,
              {INT(Administration, MapViewPort, REQ, NUMBER(1361), NO_RANGE, 0xe850ce10),
               STRING(Administration, MyIPAddress, REQ, TEXT("127.0.0.1"), 0x0ddc82e1)}),
        CLASS(ToReport, 0xcb52133b,
              {STRING(ToReport, Folder, REQ, NO_DEFAULT, 0x85f485b2),
               STRING(ToReport, ReportEditScreenShotDir, REQ, TEXT("Report\\Temp"), 0xc80b87d3),
               BOOL(ToReport, ShowCommentDialog, OPT, FLAG(false), 0x21588b3c),
               BOOL(ToReport, UseNewInterface, REQ, FLAG(true), 0xa05dd8d0)}),
        CLASS(UserInterface, 0x656b8843,
              {STRING(UserInterface, Branding, REQ, TEXT("K&M"), 0x8426e9c6),
               STRING(UserInterface, Font, OPT, TEXT("Arial Narrow"), 0xcc938b5d),
               STRING(UserInterface, Language, OPT, NO_DEFAULT, 0x8583c209)}),
    };
    // Returns a reference to the static table, so the pointers that classNamed and setBitOrder
    // hand out stay valid to the end of the run.
    return classes;
}

} // namespace
