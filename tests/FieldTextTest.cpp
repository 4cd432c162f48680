// Field texts: what each kind's texts read as, leniently (stored documents)
// and strictly (user input), why a text is not the one the writer writes, and
// the written texts that the XML Schema describes.

#include <orvex/FieldText.h>
#include <runtime/Descriptors.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

using orvex::FieldInfo;
using orvex::FieldKind;
using orvex::detail::EnumInfo;
using namespace orvex::fieldtext;

namespace {

// Every Enum field below uses this two-key enumeration, with OnRequest = 0 and Always = 1; the
// notes list its keys as "OnRequest, Always".
const EnumInfo kMode("Mode", {"OnRequest", "Always"});

// Value-initialises the descriptor, so it has no default and no range. Only the Enum kind gets an
// enumeration.
FieldInfo field(FieldKind kind)
{
    FieldInfo info{};
    info.kind = kind;
    info.xmlName = QStringLiteral("Field");
    if (kind == FieldKind::Enum)
        info.enumeration = &kMode;
    return info;
}

// Sets defaultNumber for numbers and bools and defaultText for strings. The default text stays
// null when none is given.
FieldInfo withDefault(FieldKind kind, qint64 number, const char* text = nullptr)
{
    FieldInfo info = field(kind);
    info.hasDefault = true;
    info.defaultNumber = number;
    info.defaultText = text ? QString::fromUtf8(text) : QString();
    return info;
}

const FieldInfo kBool = field(FieldKind::Bool);
// A bool that defaults to true: an empty element reads as the default, true, but an empty
// attribute still reads as false.
const FieldInfo kBoolTrueByDefault = withDefault(FieldKind::Bool, 1);
const FieldInfo kInt = field(FieldKind::Int);
const FieldInfo kUInt = field(FieldKind::UInt);
const FieldInfo kString = field(FieldKind::String);
// An empty element of this string reads as the default "abc", while an empty attribute reads as
// "".
const FieldInfo kStringWithDefault = withDefault(FieldKind::String, 0, "abc");
const FieldInfo kEnum = field(FieldKind::Enum);
// This kind has no single text, so strict reading refuses any text for it.
const FieldInfo kElement = field(FieldKind::Element);

// Holds uint's maximum, 4294967295, in a qint64 so that the UInt cases can compare the number
// directly.
constexpr qint64 kUIntMax = std::numeric_limits<uint>::max();

struct LenientCase
{
    const FieldInfo& field;
    Place place;
    const char* text;
    qint64 number;      // the value read, for every kind but strings
    const char* string; // the value read, for strings
    const char* note;   // null when the text is the written one
    // In these cases the expected missing flag is true only for a bool without a default read from
    // an empty element.
    bool missing;
};

} // namespace

TEST(FieldText, LenientReadingGivesTheValueAndWhyTheTextIsNotTheWrittenOne)
{
    const Place E = Place::Element;
    const Place A = Place::Attribute;
    // A text that is not in written form still gives a value. Bools read false for "0", "FALSE" or
    // an empty text and true for any other text. Ints keep the value when only the form differs
    // ("+5", "007", " 7") and read 0 when the text is not a number or is out of range. A negative
    // UInt wraps to 2^32 - n, so "-2" reads as 4294967294.
    const LenientCase cases[] = {
        {kBool, E, "true", 1, nullptr, nullptr, false},
        {kBool, E, "false", 0, nullptr, nullptr, false},
        {kBool, A, "true", 1, nullptr, nullptr, false},
        {kBool, E, "0", 0, nullptr, "'0' is not true or false; it reads as false", false},
        {kBool, E, "FALSE", 0, nullptr, "'FALSE' is not true or false; it reads as false", false},
        {kBool, E, "1", 1, nullptr, "'1' is not true or false; it reads as true", false},
        {kBool, E, "no", 1, nullptr, "'no' is not true or false; it reads as true", false},
        {kBool, A, "no", 1, nullptr, "'no' is not true or false; it reads as true", false},
        {kBool, E, "", 0, nullptr, "an empty text is not true or false; it reads as false", true},
        {kBoolTrueByDefault, E, "", 1, nullptr, "an empty text is not true or false; it reads as true", false},
        {kBoolTrueByDefault, A, "", 0, nullptr, "an empty text is not true or false; it reads as false", false},
        {kInt, E, "-42", -42, nullptr, nullptr, false},
        {kInt, E, "2147483647", 2147483647, nullptr, nullptr, false},
        {kInt, E, "93o0", 0, nullptr, "'93o0' is not a whole number; it reads as 0", false},
        {kInt, E, "", 0, nullptr, "an empty text is not a whole number; it reads as 0", false},
        {kInt, E, "1.5", 0, nullptr, "'1.5' is not a whole number; it reads as 0", false},
        {kInt, E, "+5", 5, nullptr, "'+5' is not the plain decimal form of 5; it reads as 5", false},
        {kInt, E, "007", 7, nullptr, "'007' is not the plain decimal form of 7; it reads as 7", false},
        {kInt, E, " 7", 7, nullptr, "' 7' is not the plain decimal form of 7; it reads as 7", false},
        {kInt, E, "2147483648", 0, nullptr,
         "'2147483648' is not a whole number from -2147483648 to 2147483647; it reads as 0", false},
        {kUInt, E, "4294967295", kUIntMax, nullptr, nullptr, false},
        {kUInt, E, "-1", kUIntMax, nullptr, "'-1' is not a whole number from 0 to 4294967295; it reads as 4294967295",
         false},
        {kUInt, E, "-2", kUIntMax - 1, nullptr,
         "'-2' is not a whole number from 0 to 4294967295; it reads as 4294967294", false},
        {kUInt, E, "4294967296", 0, nullptr, "'4294967296' is not a whole number from 0 to 4294967295; it reads as 0",
         false},
        {kUInt, E, "93o0", 0, nullptr, "'93o0' is not a whole number; it reads as 0", false},
        {kString, E, " any text ", 0, " any text ", nullptr, false},
        {kString, E, "", 0, "", nullptr, false},
        {kStringWithDefault, E, "", 0, "abc", "an empty text is not the default's text; it reads as 'abc'", false},
        {kStringWithDefault, A, "", 0, "", nullptr, false},
        {kEnum, E, "Always", 1, nullptr, nullptr, false},
        {kEnum, E, "OnRequest", 0, nullptr, nullptr, false},
        // The writer writes an enumeration without a value as an empty element.
        {kEnum, E, "", 255, nullptr, nullptr, false},
        {kEnum, E, "always", 255, nullptr, "'always' is not one of OnRequest, Always; it reads as 255", false},
    };
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "' in a field of kind " + std::to_string(int(c.field.kind)));
        const QString text = QString::fromUtf8(c.text);
        // The reading with notes is checked for value, note and canonical(); canonical() is
        // expected to hold exactly when there is no note.
        const Reading explained = readLenient(c.field, text, c.place, true);
        // String cases compare the text read; all other kinds compare the number.
        if (c.string) {
            EXPECT_EQ(explained.text, QString::fromUtf8(c.string));
        } else {
            EXPECT_EQ(explained.number, c.number);
        }
        EXPECT_EQ(explained.note, c.note ? QString::fromUtf8(c.note) : QString());
        EXPECT_EQ(explained.canonical(), c.note == nullptr);
        EXPECT_EQ(explained.missing, c.missing);

        // The reader's own reading, without notes, gives the same value.
        const Reading quick = readLenient(c.field, text, c.place, false);
        // The quick reading must give the same value and missing flag, so asking for a note never
        // changes what is read.
        EXPECT_EQ(quick.number, explained.number);
        EXPECT_EQ(quick.text, explained.text);
        EXPECT_EQ(quick.missing, explained.missing);
        EXPECT_TRUE(quick.note.isNull());
    }
}

TEST(FieldText, StrictReadingTakesOnlyWrittenTextsAndSaysWhyItRefuses)
{
    const struct
    {
        const FieldInfo& field;
        const char* text;
        qint64 number;
        const char* refusal; // null when the text is taken
    } cases[] = {
        {kBool, "true", 1, nullptr},
        {kBool, "false", 0, nullptr},
        {kBool, "1", 0, "'1' is not true or false"},
        {kBool, "True", 0, "'True' is not true or false"},
        {kBool, " true", 0, "' true' is not true or false"},
        {kBoolTrueByDefault, "", 0, "an empty text is not true or false"},
        {kInt, "-12", -12, nullptr},
        {kInt, " 12", 0, "' 12' is not the plain decimal form of 12"},
        {kInt, "seven", 0, "'seven' is not a whole number"},
        {kUInt, "4294967295", kUIntMax, nullptr},
        {kUInt, "-1", 0, "'-1' is not a whole number from 0 to 4294967295"},
        {kEnum, "Always", 1, nullptr},
        {kEnum, "Sometimes", 0, "'Sometimes' is not one of OnRequest, Always"},
        {kEnum, "", 0, "an empty text is not one of OnRequest, Always"},
        {kElement, "x", 0, "a list or element field has no single text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "' in a field of kind " + std::to_string(int(c.field.kind)));
        const Reading reading = readStrict(c.field, QString::fromUtf8(c.text));
        // The note holds the refusal and stays null when the text is accepted; the number is
        // checked only for accepted texts.
        EXPECT_EQ(reading.note, c.refusal ? QString::fromUtf8(c.refusal) : QString());
        if (!c.refusal) {
            EXPECT_EQ(reading.number, c.number);
        }
    }
}

// Any text is a string's value, the empty one too (even where the XML reader
// would read an empty element as the default), and never a null string.
TEST(FieldText, StrictReadingTakesAnyTextForAString)
{
    // A null input comes back as an empty, non-null text, and the default "abc" is never
    // substituted, unlike a lenient reading of an empty element.
    for (const QString& text : {QString(), QString(QLatin1String("")), QStringLiteral(" a b ")}) {
        const Reading reading = readStrict(kStringWithDefault, text);
        EXPECT_TRUE(reading.canonical());
        EXPECT_FALSE(reading.text.isNull());
        EXPECT_EQ(reading.text, text.isNull() ? QLatin1String("") : text);
    }
}

// What the writer writes for a value reads back, leniently and strictly, as
// that value and as the written text.
TEST(FieldText, WrittenTextsReadBackAsTheirValue)
{
    const struct
    {
        const FieldInfo& field;
        qint64 number;
        const char* written;
    } cases[] = {
        {kBool, 1, "true"},
        {kBool, 0, "false"},
        {kInt, 0, "0"},
        {kInt, std::numeric_limits<int>::min(), "-2147483648"},
        {kInt, std::numeric_limits<int>::max(), "2147483647"},
        {kUInt, kUIntMax, "4294967295"},
        {kEnum, 0, "OnRequest"},
        {kEnum, 1, "Always"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // numberText writes the value, for example "-2147483648" for int's minimum. Both readers
        // must then give that value back with no note.
        const QString written = numberText(c.field, c.number);
        EXPECT_EQ(written, QLatin1String(c.written));
        EXPECT_TRUE(readLenient(c.field, written, Place::Element, true).canonical());
        EXPECT_EQ(readLenient(c.field, written, Place::Element, true).number, c.number);
        EXPECT_TRUE(readStrict(c.field, written).canonical());
        EXPECT_EQ(readStrict(c.field, written).number, c.number);
    }
    // writtenText takes a pointer to the stored value, typed by the kind: uint for UInt, quint8
    // for Enum and QString for String.
    const uint uintValue = 7;
    const quint8 enumValue = 255;
    EXPECT_EQ(writtenText(kUInt, &uintValue), QStringLiteral("7"));
    // 255 has no key, so it is written as an empty text.
    EXPECT_EQ(writtenText(kEnum, &enumValue), QString());
    const QString stringValue = QStringLiteral("x\ry");
    // A string is written unchanged, carriage return included.
    EXPECT_EQ(writtenText(kString, &stringValue), stringValue);
}

// The XML Schema's pattern or enumeration of a kind accepts exactly the texts
// that read as written ones.
TEST(FieldText, WrittenShapeAcceptsExactlyTheWrittenTexts)
{
    const struct
    {
        const FieldInfo& field;
        QStringList texts;
    } cases[] = {
        {kBool, {"true", "false", "1", "0", "TRUE", "", "no", "false ", " true"}},
        {kInt,
         {"0", "-7", "12", "+7", "007", "-0", " 7", "7\n", "1.0", "", "2147483647", "2147483648", "-2147483648",
          "-2147483649", "99999999999"}},
        {kUInt, {"0", "4294967295", "4294967296", "-1", "+7", "010", "", " 7"}},
        {kEnum, {"OnRequest", "Always", "always", "Sometimes"}},
        {kStringWithDefault, {"abc", "", " ", "\n"}},
    };
    for (const auto& c : cases) {
        const TextShape shape = writtenShape(c.field);
        // A string base: the schema's boolean and number types would take
        // blanks around a text, which the reader does not.
        EXPECT_EQ(shape.base, QStringLiteral("xs:string"));
        // anchoredPattern makes the expression match the whole text, as XML Schema patterns do.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(shape.pattern));
        for (const QString& text : c.texts) {
            SCOPED_TRACE(text.toStdString());
            const bool written = readLenient(c.field, text, Place::Element, true).canonical();
            // A null pattern means the shape lists the allowed texts in its enumeration instead.
            const bool accepted =
                shape.pattern.isNull() ? shape.enumeration.contains(text) : pattern.match(text).hasMatch();
            EXPECT_EQ(accepted, written) << shape.base.toStdString();
        }
    }
    // The empty text an enumeration without a value is written as is no value
    // to fill in, so the schema refuses it as the check does.
    EXPECT_FALSE(writtenShape(kEnum).enumeration.contains(QString()));
}

// A ranged number's pattern takes the written texts of the numbers in its
// range and nothing else, near each bound and at the ends of the kind.
TEST(FieldText, WrittenShapeOfARangeTakesExactlyItsNumbers)
{
    const struct
    {
        FieldKind kind;
        qint64 low;
        qint64 high;
    } ranges[] = {
        {FieldKind::Int, 0, 2},
        {FieldKind::Int, 1, 12},
        {FieldKind::Int, 0, 99},
        {FieldKind::Int, -10, 90},
        {FieldKind::Int, -1000, -5},
        {FieldKind::Int, 7, 10007},
        {FieldKind::UInt, 0, 360},
        {FieldKind::Int, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {FieldKind::UInt, 0, kUIntMax},
    };
    for (const auto& r : ranges) {
        FieldInfo info = field(r.kind);
        info.ranged = true;
        info.low = r.low;
        info.high = r.high;
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(writtenShape(info).pattern));
        // The generated pattern must be a valid expression before any matching is tried.
        ASSERT_TRUE(pattern.isValid()) << writtenShape(info).pattern.toStdString();
        SCOPED_TRACE(writtenShape(info).pattern.toStdString());
        // Sweeps 1100 values on each side of each bound and of zero, so every change in digit
        // count near a bound is covered. For the range 7 to 10007, values 9999 to 10008 cross from
        // four digits to five.
        for (const qint64 bound : {r.low, r.high, qint64(0)}) {
            // For int's minimum, the sweep also reaches values the kind cannot hold; the pattern
            // must reject those too.
            for (qint64 value = bound - 1100; value <= bound + 1100; ++value) {
                const bool inRange = r.low <= value && value <= r.high;
                // The plain decimal text must match exactly when the value is within the range.
                ASSERT_EQ(pattern.match(QString::number(value)).hasMatch(), inRange) << value;
                // A leading '+' or an extra leading '0' must never match, even for a value in
                // range; for a negative value the '0' gives texts such as "0-5".
                ASSERT_FALSE(pattern.match(QStringLiteral("+%1").arg(value)).hasMatch()) << value;
                ASSERT_FALSE(pattern.match(QStringLiteral("0%1").arg(value)).hasMatch()) << value;
            }
        }
    }
}
