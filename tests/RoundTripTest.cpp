/*
 * Round-trips every element class: each class name becomes one test parameter, and the fixture
 * builds a filled source and an empty target that share validation and a recording logger. Three
 * tests write the source as XML, as a tagged record or in the compact form and expect the target
 * to read back equal. Two more cut the tagged and compact encodings at every byte and expect each
 * cut to fail. TearDown requires that nothing was logged, so any writer or reader report on valid
 * data fails the test.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "RecordingLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every element class, with every field (children and list items included)
// set to a value other than its default, must come back equal from each of
// its three forms.

namespace {

// Collected once when the tests are instantiated; each name becomes a parameter and, through the
// generator at the bottom, the suffix of the test name.
std::vector<std::string> allClassNames()
{
    std::vector<std::string> names;
    for (const orvex::ClassInfo* info : orvex::allClasses())
        names.push_back(info->name.toStdString());
    return names;
}

class RoundTrip : public ::testing::TestWithParam<std::string>
{
protected:
    const orvex::ClassInfo& info() const
    {
        // Looks the class up by the parameter's name; gtest's ASSERT macros need a void-returning
        // function, so EXPECT_NE records a failed lookup here.
        const auto* found = orvex::classByName(QString::fromStdString(GetParam()));
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // A filled element with validation on and a logger, so that a writer
    // that skipped or rejected anything would show.
    std::unique_ptr<orvex::Element> source()
    {
        auto element = filled::filledElement(info());
        element->SetLogger(logger);
        element->SetValidate(true);
        // Fails when the filled element equals a fresh one, which would let the round trips pass
        // trivially.
        EXPECT_FALSE(probe::Access::same(*element, *probe::create(info())));
        return element;
    }

    std::unique_ptr<orvex::Element> target()
    {
        auto element = probe::create(info());
        element->SetLogger(logger);
        element->SetValidate(true);
        return element;
    }

    void TearDown() override { EXPECT_TRUE(nothingLogged(*logger)); }

    std::shared_ptr<RecordingLogger> logger = makeRecordingLogger();
};

} // namespace

TEST_P(RoundTrip, XmlReadsBackEqual)
{
    auto written = source();
    const QString xml = xmlOf(*written);
    auto read = target();
    ASSERT_TRUE(readXml(*read, xml)) << xml.toStdString();
    EXPECT_TRUE(probe::Access::same(*read, *written)) << xml.toStdString() << "\nread back:\n"
                                                      << xmlOf(*read).toStdString();
}

TEST_P(RoundTrip, TaggedRecordReadsBackEqual)
{
    auto written = source();
    bool ok = false;
    // Written with version 7; the record opens with two qint32 values, version and length, so
    // length counts everything after those 8 bytes.
    const QByteArray data = taggedOf(*written, 7, true, &ok);
    ASSERT_TRUE(ok);
    QDataStream in(data);
    qint32 version = 0;
    qint32 length = 0;
    in >> version >> length;
    EXPECT_EQ(version, 7);
    EXPECT_EQ(length, data.size() - 8);
    auto read = target();
    read->SetBinary(in, length);
    // SetBinary consumes exactly length bytes, and atEnd confirms no bytes are left over.
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(probe::Access::same(*read, *written)) << xmlOf(*read).toStdString();
}

TEST_P(RoundTrip, CompactFormReadsBackEqual)
{
    auto written = source();
    const QByteArray data = compactOf(*written);
    auto read = target();
    int consumed = 0;
    EXPECT_EQ(readCompact(*read, data, &consumed), QDataStream::Ok);
    EXPECT_EQ(consumed, data.size());
    EXPECT_TRUE(probe::Access::same(*read, *written)) << xmlOf(*read).toStdString();
}

TEST_P(RoundTrip, TaggedRecordCutAtAnyByteEndsInTheLengthError)
{
    const QByteArray record = taggedOf(*source(), 1, false);
    // length is the whole remainder after the first 4 bytes, so every cut from 4 up to one byte
    // short gives SetBinary fewer bytes than promised.
    const qint32 length = record.size() - 4;
    for (int cut = 4; cut < record.size(); ++cut) {
        auto read = probe::create(info());
        QDataStream in(record.left(cut));
        in.skipRawData(4);
        EXPECT_THROW(read->SetBinary(in, length), VANTEL::BinaryParsingException) << "cut at " << cut;
    }
}

TEST_P(RoundTrip, CompactFormCutAtAnyByteSetsTheStreamStatus)
{
    const QByteArray data = compactOf(*source());
    // Every prefix, the empty one included, must leave the stream in a non-Ok state.
    for (int cut = 0; cut < data.size(); ++cut) {
        auto read = probe::create(info());
        EXPECT_NE(readCompact(*read, data.left(cut)), QDataStream::Ok) << "cut at " << cut;
    }
}

// Names each instantiation after its class, so a failure shows which class broke.
INSTANTIATE_TEST_SUITE_P(EveryElementClass, RoundTrip, ::testing::ValuesIn(allClassNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });
