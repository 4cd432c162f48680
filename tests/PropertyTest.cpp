#include <OrvexDataBinder.h>

#include "FilledTree.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

// Round trips of random trees built through the descriptor tables: any class,
// a random subset of fields set, random list lengths, texts from the whole of
// Unicode that XML carries (non-BMP included), empty and null texts, extreme
// integers, invalid enumeration values and both branches of choice elements.
//
// A required field that is unset is written with its value and read back as
// set, a null text comes back from XML as the field's default and an invalid
// enumeration value as 255; so each form is judged on a tree that has been
// through that form once.

namespace {

using orvex::ClassInfo;
using orvex::Element;
using orvex::FieldInfo;
using orvex::FieldKind;

using probe::Access;

class RandomTree
{
public:
    explicit RandomTree(quint32 seed) : m_rng(seed) {}

    std::unique_ptr<Element> build(const ClassInfo& info)
    {
        auto element = probe::create(info);
        fill(*element, 0);
        return element;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return below(100) < percent; }

    QString text()
    {
        switch (below(8)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("");
        default:
            break;
        }
        // Characters that XML 1.0 carries, from every plane that matters.
        static const char32_t kSamples[] = {U'a',      U'Z',          U'0',          U' ',         U'\t',     U'\n',
                                            U'\r',     U'<',          U'>',          U'&',         U'"',      U'\'',
                                            U'\u00e4', U'\u00ff',     U'\u0416',     U'\u05d0',    U'\u20ac', U'\u4e2d',
                                            U'\ufffd', U'\U0001f600', U'\U00010348', U'\U0010fffd'};
        QString out;
        const int length = 1 + below(12);
        for (int i = 0; i < length; ++i) {
            const char32_t c = kSamples[below(int(std::size(kSamples)))];
            out += QString::fromUcs4(&c, 1);
        }
        return out;
    }

    qint64 number(const FieldInfo& field, bool isUnsigned)
    {
        const qint64 extremes[] = {0,
                                   -1,
                                   1,
                                   std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(),
                                   qint64(std::numeric_limits<uint>::max()),
                                   field.low,
                                   field.high,
                                   field.high + 1,
                                   field.low - 1,
                                   field.defaultNumber};
        if (chance(30))
            return std::uniform_int_distribution<qint64>(isUnsigned ? 0 : std::numeric_limits<int>::min(),
                                                         isUnsigned ? std::numeric_limits<uint>::max()
                                                                    : std::numeric_limits<int>::max())(m_rng);
        return extremes[below(int(std::size(extremes)))];
    }

    qint8 enumValue(const FieldInfo& field)
    {
        const int keys = field.enumeration->keys.size();
        switch (below(6)) {
        case 0:
            return qint8(255);
        case 1:
            return qint8(keys); // one past the last key
        case 2:
            return qint8(100 + below(100));
        default:
            return qint8(below(keys));
        }
    }

    void fill(Element& element, int depth)
    {
        const ClassInfo& info = element.classInfo();
        for (int i = 0; i < info.fieldCount; ++i) {
            if (!chance(info.choice ? 50 : 70))
                continue;
            const FieldInfo& field = info.fields[i];
            switch (field.kind) {
            case FieldKind::Bool:
                Access::writeBool(element, i, chance(50));
                break;
            case FieldKind::Int:
                Access::writeInt(element, i, int(number(field, false)));
                break;
            case FieldKind::UInt:
                Access::writeUInt(element, i, uint(number(field, true)));
                break;
            case FieldKind::String:
                Access::writeString(element, i, text());
                break;
            case FieldKind::StringList:
                for (int n = below(4); n > 0; --n)
                    Access::appendText(element, i, text());
                break;
            case FieldKind::Enum:
                Access::writeEnum(element, i, enumValue(field));
                break;
            case FieldKind::Element: {
                auto& child = *static_cast<Element*>(Access::marked(element, i));
                if (depth < 12)
                    fill(child, depth + 1);
                break;
            }
            case FieldKind::ElementList:
                for (int n = depth < 12 ? below(4) : 0; n > 0; --n) {
                    auto item = probe::create(field.childClass());
                    fill(*item, depth + 1);
                    Access::append(element, i, *item);
                }
                break;
            }
        }
    }

    std::mt19937 m_rng;
};

// One write and read through a form.
using Pass = std::unique_ptr<Element> (*)(const Element&);

std::unique_ptr<Element> throughXml(const Element& element)
{
    auto read = probe::create(element.classInfo());
    EXPECT_TRUE(readXml(*read, xmlOf(element)));
    return read;
}

std::unique_ptr<Element> throughTagged(const Element& element)
{
    auto read = probe::create(element.classInfo());
    readTagged(*read, taggedOf(element, 1, false));
    return read;
}

std::unique_ptr<Element> throughCompact(const Element& element)
{
    auto read = probe::create(element.classInfo());
    int consumed = 0;
    const QByteArray data = compactOf(element);
    EXPECT_EQ(readCompact(*read, data, &consumed), QDataStream::Ok);
    EXPECT_EQ(consumed, data.size());
    return read;
}

const struct
{
    const char* name;
    Pass pass;
} kForms[] = {{"xml", throughXml}, {"tagged", throughTagged}, {"compact", throughCompact}};

// The classes a seed starts from: every class in turn, and the document root
// every fourth seed so that whole documents are covered often.
const ClassInfo& classForSeed(quint32 seed)
{
    const auto& classes = orvex::allClasses();
    if (seed % 4 == 0)
        return orvex::MachineConfiguration::StaticClassInfo();
    return *classes.at(int(seed % quint32(classes.size())));
}

constexpr quint32 kSeeds = 400;

} // namespace

TEST(RandomTreeProperty, EachFormGivesBackAnEqualTreeAfterOnePass)
{
    for (quint32 seed = 1; seed <= kSeeds; ++seed) {
        const auto original = RandomTree(seed).build(classForSeed(seed));
        for (const auto& form : kForms) {
            SCOPED_TRACE(testing::Message()
                         << "seed " << seed << ", " << original->GetObjectName().toStdString() << ", " << form.name);
            const auto once = form.pass(*original);
            const auto twice = form.pass(*once);
            EXPECT_TRUE(probe::Access::same(*twice, *once)) << xmlOf(*once).toStdString() << "\nthen\n"
                                                            << xmlOf(*twice).toStdString();
        }
    }
}

// The compact form carries the tree exactly as held: unset required fields,
// null texts and invalid enumeration values included, with no pass first.
TEST(RandomTreeProperty, CompactFormGivesBackTheTreeAsHeld)
{
    for (quint32 seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const auto original = RandomTree(seed).build(classForSeed(seed));
        EXPECT_TRUE(probe::Access::same(*throughCompact(*original), *original));
    }
}

// A tree that has been through any form reads back equal through every other.
TEST(RandomTreeProperty, EveryFormReadsBackATreeThatCameThroughAnother)
{
    for (quint32 seed = 1; seed <= kSeeds; seed += 3) {
        const auto original = RandomTree(seed).build(classForSeed(seed));
        const auto normal = throughXml(*throughTagged(*original));
        for (const auto& form : kForms) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << form.name);
            EXPECT_TRUE(probe::Access::same(*form.pass(*normal), *normal));
        }
    }
}

TEST(RandomTreeProperty, WritingIsDeterministicForEqualTrees)
{
    for (quint32 seed = 1; seed <= kSeeds; seed += 2) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const auto a = RandomTree(seed).build(classForSeed(seed));
        const auto b = RandomTree(seed).build(classForSeed(seed)); // built anew, same content
        ASSERT_TRUE(probe::Access::same(*a, *b));
        EXPECT_EQ(xmlOf(*a), xmlOf(*b));
        EXPECT_EQ(taggedOf(*a), taggedOf(*b));
        EXPECT_EQ(compactOf(*a), compactOf(*b));
        // Writing twice gives the same bytes, and so does a tree read back.
        EXPECT_EQ(taggedOf(*a), taggedOf(*a));
        const auto read = throughTagged(*throughXml(*a));
        EXPECT_EQ(taggedOf(*read), taggedOf(*throughTagged(*read)));
        EXPECT_EQ(xmlOf(*read), xmlOf(*throughXml(*read)));
        EXPECT_EQ(compactOf(*read), compactOf(*throughCompact(*read)));
    }
}
