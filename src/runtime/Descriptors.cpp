/*
 * Implements the descriptor lookups. EnumInfo maps key texts to values, and ClassInfo finds a
 * field by XML name, by binary tag or by a near-miss spelling. A set of free functions exposes
 * these tables to code outside the runtime. The ClassInfo constructor runs once per class and
 * precomputes the name hashes and the written-when-unset and required bit masks that the lookups
 * and writers consult. Field indices are positions in the fields table, and bit i of each mask
 * refers to field i.
 */
#include <runtime/Descriptors.h>

#include <QObject>

#include <algorithm>
#include <vector>

namespace orvex::detail {

EnumInfo::EnumInfo(const char* enumName, std::initializer_list<const char*> keyTexts) : name(QLatin1String(enumName))
{
    keys.reserve(int(keyTexts.size()));
    for (const char* key : keyTexts) {
        keys.append(QLatin1String(key));
        // The raw text is kept so that displayTexts can pass it to QObject::tr as the translation
        // key.
        sourceTexts.append(key);
    }
}

int EnumInfo::valueOf(QStringView text) const
{
    // A linear, exact comparison; if keys repeat, the first one wins.
    for (int i = 0; i < keys.size(); ++i) {
        if (text == keys.at(i))
            return i;
    }
    return kInvalidEnum;
}

int EnumInfo::valueOf(const QString& text) const
{
    return valueOf(QStringView(text));
}

QString EnumInfo::nameOf(int value) const
{
    // The value is read as a signed byte. For example, 200 becomes -56, fails isValid and gives a
    // null string, while 0 to 127 index the keys directly.
    const int signedValue = qint8(value);
    return isValid(signedValue) ? keys.at(signedValue) : QString();
}

QStringList EnumInfo::displayTexts() const
{
    QStringList texts;
    texts.reserve(sourceTexts.size());
    for (const char* key : sourceTexts)
        texts.append(QObject::tr(key, nullptr, -1));
    return texts;
}

} // namespace orvex::detail

namespace orvex {

using detail::EnumInfo;
using detail::RecordBase;

ClassInfo::ClassInfo(QString className, qint64 classId, const FieldInfo* fieldTable, int count, int attributes,
                     const EnumInfo* choiceKeys, RecordBase* (*makeRecord)(), Element* (*makeElement)(),
                     int bytesOfRecord)
    : name(std::move(className)), id(classId), fields(fieldTable), fieldCount(count), attributeCount(attributes),
      choice(choiceKeys), createRecord(makeRecord), createElement(makeElement), recordSize(bytesOfRecord)
{
    m_nameHashes.reserve(fieldCount);
    for (int i = 0; i < fieldCount; ++i) {
        // fieldByXmlName compares hashes before strings, so a non-matching field usually costs one
        // integer comparison.
        m_nameHashes.append(qHash(QStringView(fields[i].xmlName)));
        // Bits are shifted into a quint64, so the masks describe fields 0 to 63.
        if (fields[i].isWritten(false))
            writtenWhenUnset |= quint64(1) << i;
        if (fields[i].required)
            requiredFields |= quint64(1) << i;
    }
}

int ClassInfo::fieldByXmlName(QStringView xmlName) const
{
    const uint hash = qHash(xmlName);
    for (int i = 0; i < fieldCount; ++i) {
        if (m_nameHashes.at(i) == hash && xmlName == fields[i].xmlName)
            return i;
    }
    return -1;
}

namespace {

// Edits (insertions, deletions, substitutions, swaps of two neighbours)
// between two names, ignoring case.
int editDistance(QStringView a, QStringView b)
{
    const size_t width = size_t(b.size()) + 1;
    // Three rolling rows are enough: the swap step reads row i - 2, and i % 3 cycles through the
    // three slots.
    std::vector<int> rows(3 * width); // the rows for i - 2, i - 1 and i
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return rows[size_t(i % 3) * width + size_t(j)]; };
    for (qsizetype i = 0; i <= a.size(); ++i) {
        for (qsizetype j = 0; j <= b.size(); ++j) {
            // The first row and column hold the cost from an empty prefix, which is the length of
            // the other prefix.
            if (i == 0 || j == 0) {
                at(i, j) = int(i + j);
                continue;
            }
            const bool same = a.at(i - 1).toLower() == b.at(j - 1).toLower();
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
            // This is the swap case: when the last two letters are crossed, the cost is one edit
            // from two letters back. For example, "nmae" against "name" gives 1 rather than 2.
            if (i > 1 && j > 1 && a.at(i - 1).toLower() == b.at(j - 2).toLower() &&
                a.at(i - 2).toLower() == b.at(j - 1).toLower())
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(a.size(), b.size());
}

} // namespace

int ClassInfo::nearestField(QStringView name, bool attribute) const
{
    // Attributes occupy the tail of the fields table, so the kind of name picks the range that is
    // searched.
    const int first = attribute ? elementFieldCount() : 0;
    const int last = attribute ? fieldCount : elementFieldCount();
    int best = -1;
    // The limit is exclusive. For example, a 5-letter name matches at distance 1 but not 2, while
    // "azOfset" (7 letters) matches "azOffset" at distance 1 because the limit is 3. On a tie, the
    // earlier field is kept.
    int bestDistance = name.size() >= 6 ? 3 : 2; // one more than the slips allowed
    for (int i = first; i < last; ++i) {
        const int distance = editDistance(name, fields[i].xmlName);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int ClassInfo::fieldByTag(quint32 tag, int hint) const
{
    // An out-of-range hint makes the search start at 0 instead of failing.
    if (hint < 0 || hint >= fieldCount)
        hint = 0;
    for (int n = 0; n < fieldCount; ++n) {
        // The search wraps around: with 5 fields and hint 3, it visits 3, 4, 0, 1, 2, so every
        // field is tried once.
        const int i = hint + n < fieldCount ? hint + n : hint + n - fieldCount;
        if (fields[i].tag == tag)
            return i;
    }
    return -1;
}

const ClassInfo* classByName(const QString& name)
{
    // A linear search over every registered class; the first name that matches wins.
    for (const ClassInfo* info : allClasses()) {
        if (info->name == name)
            return info;
    }
    return nullptr;
}

QString className(const ClassInfo& info)
{
    return info.name;
}

qint64 classId(const ClassInfo& info)
{
    return info.id;
}

int fieldCount(const ClassInfo& info)
{
    return info.fieldCount;
}

int elementFieldCount(const ClassInfo& info)
{
    return info.elementFieldCount();
}

QVector<int> writtenFieldOrder(const ClassInfo& info)
{
    QVector<int> order;
    order.reserve(info.fieldCount);
    forEachFieldInWrittenOrder(info, [&order](int i) { order.append(i); });
    return order;
}

const FieldInfo& fieldAt(const ClassInfo& info, int index)
{
    // The index is checked only in debug builds.
    Q_ASSERT(index >= 0 && index < info.fieldCount);
    return info.fields[index];
}

int fieldByXmlName(const ClassInfo& info, QStringView xmlName)
{
    return info.fieldByXmlName(xmlName);
}

int nearestField(const ClassInfo& info, QStringView name, bool attribute)
{
    return info.nearestField(name, attribute);
}

bool isChoice(const ClassInfo& info)
{
    return info.choice != nullptr;
}

QStringList choiceKeys(const ClassInfo& info)
{
    return info.choice ? info.choice->keys : QStringList();
}

QString fieldName(const FieldInfo& field)
{
    return field.name;
}

QString fieldXmlName(const FieldInfo& field)
{
    return field.xmlName;
}

FieldKind fieldKind(const FieldInfo& field)
{
    return field.kind;
}

bool fieldIsAttribute(const FieldInfo& field)
{
    return field.attribute;
}

bool fieldIsRequired(const FieldInfo& field)
{
    return field.required;
}

bool fieldHasDefault(const FieldInfo& field)
{
    return field.hasDefaultValue();
}

bool fieldIsSecret(const FieldInfo& field)
{
    return field.secret;
}

bool fieldIsRanged(const FieldInfo& field)
{
    return field.ranged;
}

qint64 fieldLow(const FieldInfo& field)
{
    return field.low;
}

qint64 fieldHigh(const FieldInfo& field)
{
    return field.high;
}

quint32 fieldTag(const FieldInfo& field)
{
    return field.tag;
}

QString fieldEnumName(const FieldInfo& field)
{
    return field.enumeration ? field.enumeration->name : QString();
}

QStringList fieldKeys(const FieldInfo& field)
{
    return field.enumeration ? field.enumeration->keys : QStringList();
}

QString fieldKeyOf(const FieldInfo& field, int value)
{
    return field.enumeration ? field.enumeration->nameOf(value) : QString();
}

const ClassInfo* fieldChildClass(const FieldInfo& field)
{
    // childClass is a function that returns the descriptor; a field without one gives null.
    return field.childClass ? &field.childClass() : nullptr;
}

} // namespace orvex
