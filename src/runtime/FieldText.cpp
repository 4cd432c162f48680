#include <orvex/FieldText.h>
#include <runtime/Descriptors.h>

#include <QRegularExpression>

#include <limits>

namespace orvex::fieldtext {
namespace {

// A text as a note names it.
QString shown(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("an empty text") : QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The readings below leave in `note` only why a text is not the written one;
// the lenient reading adds what it reads as, the strict one refuses.

Reading readBool(const FieldInfo& field, const QString& text, Place place, bool explain)
{
    Reading reading;
    if (text.isEmpty()) {
        // An empty element takes the default; an attribute, or an element
        // without a default, reads false.
        if (place == Place::Element && field.hasDefaultValue())
            reading.number = field.defaultNumber != 0;
        else
            reading.missing = place == Place::Element;
    } else {
        // "0" and "false" (any case) read false, any other text true.
        reading.number =
            !(text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    if (explain && text != numberText(field, reading.number))
        reading.note = shown(text) + QStringLiteral(" is not true or false");
    return reading;
}

QString wholeNumberNote(const FieldInfo& field, const QString& text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!wholeNumber.match(text).hasMatch())
        return shown(text) + QStringLiteral(" is not a whole number");
    const bool isInt = field.kind == FieldKind::Int;
    const qint64 low = isInt ? std::numeric_limits<int>::min() : 0;
    const qint64 high = isInt ? std::numeric_limits<int>::max() : std::numeric_limits<uint>::max();
    return QStringLiteral("%1 is not a whole number from %2 to %3").arg(shown(text)).arg(low).arg(high);
}

// Malformed numbers read 0. The whole uint range is read; "-1" and other
// negative numbers read as their unsigned image, as stored files may hold them.
Reading readWholeNumber(const FieldInfo& field, const QString& text, bool explain)
{
    Reading reading;
    bool ok = false;
    if (field.kind == FieldKind::Int) {
        reading.number = text.toInt(&ok, 10);
    } else {
        reading.number = text.toUInt(&ok, 10);
        bool negative = false;
        const int image = ok ? 0 : text.toInt(&negative, 10);
        if (negative)
            reading.number = uint(image);
    }
    if (!explain)
        return reading;
    const QString written = numberText(field, reading.number);
    if (!ok)
        reading.note = wholeNumberNote(field, text);
    else if (text != written)
        reading.note = QStringLiteral("%1 is not the plain decimal form of %2").arg(shown(text), written);
    return reading;
}

// An empty element reads as the string's default where it has one.
Reading readString(const FieldInfo& field, const QString& text, Place place, bool explain)
{
    Reading reading;
    const bool takesDefault = text.isEmpty() && place == Place::Element && !field.defaultText.isNull();
    reading.text = takesDefault ? field.defaultText : text.isNull() ? QString(QLatin1String("")) : text;
    if (explain && takesDefault && !field.defaultText.isEmpty())
        reading.note = QStringLiteral("an empty text is not the default's text");
    return reading;
}

QString notAKeyNote(const FieldInfo& field, const QString& text)
{
    return QStringLiteral("%1 is not one of %2").arg(shown(text), field.enumeration->keys.join(QStringLiteral(", ")));
}

// Unknown keys read 255, the value without a key, whose written text is empty.
Reading readEnum(const FieldInfo& field, const QString& text, bool explain)
{
    Reading reading;
    reading.number = field.enumeration->valueOf(text);
    if (explain && text != numberText(field, reading.number))
        reading.note = notAKeyNote(field, text);
    return reading;
}

// Lists and child elements are not one text.
Reading readWithoutValue(bool explain)
{
    Reading reading;
    if (explain)
        reading.note = QStringLiteral("a list or element field has no single text");
    return reading;
}

Reading readReason(const FieldInfo& field, const QString& text, Place place, bool explain)
{
    switch (field.kind) {
    case FieldKind::Bool:
        return readBool(field, text, place, explain);
    case FieldKind::Int:
    case FieldKind::UInt:
        return readWholeNumber(field, text, explain);
    case FieldKind::String:
        return readString(field, text, place, explain);
    case FieldKind::Enum:
        return readEnum(field, text, explain);
    default:
        return readWithoutValue(explain);
    }
}

QString valueText(const FieldInfo& field, const Reading& reading)
{
    if (field.kind == FieldKind::String)
        return QLatin1Char('\'') + reading.text + QLatin1Char('\'');
    const QString written = numberText(field, reading.number);
    return written.isEmpty() ? QString::number(reading.number) : written;
}

// `pattern` as one term of an alternation.
QString grouped(const QString& pattern)
{
    return pattern.contains(QLatin1Char('|')) ? QLatin1Char('(') + pattern + QLatin1Char(')') : pattern;
}

// Any `count` digits.
QString anyDigits(int count)
{
    return count == 0 ? QString() : QStringLiteral("[0-9]{%1}").arg(count);
}

// The digit strings from `low` to `high`, both of one length: a shared first
// digit and the rest, or the rest of `low` up, whole first digits between,
// and the rest of `high` down.
QString sameLengthRange(const QString& low, const QString& high)
{
    if (low == high)
        return low;
    const int rest = low.size() - 1;
    if (low.at(0) == high.at(0))
        return low.at(0) + grouped(sameLengthRange(low.mid(1), high.mid(1)));
    const QString zeros(rest, QLatin1Char('0'));
    const QString nines(rest, QLatin1Char('9'));
    QStringList parts;
    QChar first = low.at(0);
    if (low.mid(1) != zeros) {
        parts.append(first + grouped(sameLengthRange(low.mid(1), nines)));
        first = QChar(first.unicode() + 1);
    }
    const bool highWhole = high.mid(1) == nines;
    const QChar last = highWhole ? high.at(0) : QChar(high.at(0).unicode() - 1);
    if (first < last)
        parts.append(QStringLiteral("[%1-%2]").arg(first).arg(last) + anyDigits(rest));
    else if (first == last)
        parts.append(first + anyDigits(rest));
    if (!highWhole)
        parts.append(high.at(0) + grouped(sameLengthRange(zeros, high.mid(1))));
    return parts.join(QLatin1Char('|'));
}

// The plain decimal texts of the numbers from `low` to `high`, both >= 0,
// one alternative per number of digits.
QString nonNegativeRange(qint64 low, qint64 high)
{
    QStringList parts;
    qint64 first = 0;
    for (qint64 end = 9; first <= high; first = end + 1, end = end * 10 + 9) {
        if (end >= low)
            parts.append(sameLengthRange(QString::number(qMax(low, first)), QString::number(qMin(high, end))));
    }
    return parts.join(QLatin1Char('|'));
}

// The written texts of the whole numbers from `low` to `high`: no sign but a
// minus, no leading zeros, no blanks.
QString wholeNumberPattern(qint64 low, qint64 high)
{
    QStringList parts;
    if (low < 0)
        parts.append(QLatin1Char('-') + grouped(nonNegativeRange(high < 0 ? -high : 1, -low)));
    if (high >= 0)
        parts.append(nonNegativeRange(qMax<qint64>(low, 0), high));
    return parts.join(QLatin1Char('|'));
}

} // namespace

Reading readLenient(const FieldInfo& field, const QString& text, Place place, bool explain)
{
    Reading reading = readReason(field, text, place, explain);
    if (!reading.canonical())
        reading.note += QStringLiteral("; it reads as ") + valueText(field, reading);
    return reading;
}

Reading readStrict(const FieldInfo& field, const QString& text)
{
    if (field.kind == FieldKind::String) {
        Reading reading;
        reading.text = text.isNull() ? QString(QLatin1String("")) : text;
        return reading;
    }
    Reading reading = readReason(field, text, Place::Element, true);
    // The empty text an enumeration without a value is written as is no key.
    if (reading.canonical() && field.kind == FieldKind::Enum && !field.enumeration->isValid(int(reading.number)))
        reading.note = notAKeyNote(field, text);
    return reading;
}

QString numberText(const FieldInfo& field, qint64 number)
{
    switch (field.kind) {
    case FieldKind::Bool:
        return number ? QStringLiteral("true") : QStringLiteral("false");
    case FieldKind::Int:
    case FieldKind::UInt:
        return QString::number(number);
    case FieldKind::Enum:
        return field.enumeration->nameOf(int(number));
    default:
        return QString();
    }
}

QString writtenText(const FieldInfo& field, const void* value)
{
    switch (field.kind) {
    case FieldKind::Bool:
        return numberText(field, *static_cast<const bool*>(value));
    case FieldKind::Int:
        return numberText(field, *static_cast<const int*>(value));
    case FieldKind::UInt:
        return numberText(field, *static_cast<const uint*>(value));
    case FieldKind::Enum:
        return numberText(field, *static_cast<const quint8*>(value));
    case FieldKind::String:
        return *static_cast<const QString*>(value);
    default:
        return QString();
    }
}

TextShape writtenShape(const FieldInfo& field)
{
    switch (field.kind) {
    // Patterns over strings: the boolean and number types of XML Schema
    // would collapse the blanks around " false", which reads as true.
    case FieldKind::Bool:
        return {QStringLiteral("xs:string"), numberText(field, 1) + QLatin1Char('|') + numberText(field, 0), {}};
    case FieldKind::Int:
        return {QStringLiteral("xs:string"),
                field.ranged ? wholeNumberPattern(field.low, field.high)
                             : wholeNumberPattern(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                {}};
    case FieldKind::UInt:
        return {QStringLiteral("xs:string"),
                wholeNumberPattern(field.ranged ? qMax<qint64>(field.low, 0) : 0,
                                   field.ranged ? field.high : std::numeric_limits<uint>::max()),
                {}};
    case FieldKind::Enum:
        // A value without a key (an unset required enumeration) is written
        // empty, but it is no value: the reader and check refuse it.
        return {QStringLiteral("xs:string"), QString(), field.enumeration->keys};
    case FieldKind::String:
        // An empty element reads as the field's default: written, the
        // default's text stands there.
        if (!field.attribute && !field.defaultText.isEmpty())
            return {QStringLiteral("xs:string"), QStringLiteral("[\\s\\S]+"), {}};
        return {QStringLiteral("xs:string"), QString(), {}};
    default:
        return {QStringLiteral("xs:string"), QString(), {}};
    }
}

TextShape writtenShape(FieldKind kind)
{
    FieldInfo plain{};
    plain.kind = kind;
    return writtenShape(plain);
}

QString defaultText(const FieldInfo& field)
{
    if (!field.hasDefaultValue())
        return QString();
    return field.kind == FieldKind::String ? field.defaultText : numberText(field, field.defaultNumber);
}

} // namespace orvex::fieldtext
