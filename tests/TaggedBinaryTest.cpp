/*
 * These tests cover the tagged binary form of elements. A record written by taggedOf begins with
 * four bytes holding its length, and then holds entries; each entry carries its own tag and length
 * before its value, and a child element sits inside its parent's entry as a nested record.
 * SetBinary reads entries for the given byte count. The tests fix the exact bytes written for each
 * kind of value. They also check that reading skips unknown tags, keeps fields that have no entry
 * and appends to lists. Any length or count that does not fit the data must end in
 * BinaryParsingException, logged as an error, and never in a crash.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "ProbeElements.h"
#include "RecordingLogger.h"
#include "Topology.h"

#include <QBuffer>
#include <QDataStream>

#include <functional>

#include <gtest/gtest.h>

TEST(TaggedBinary, WritesTheWorkedExampleOfOneBoolEntry)
{
    orvex::ActiveJobList list;
    list.SetAutoStart_ActiveJobList(true);
    bool ok = false;
    EXPECT_EQ(taggedOf(list, 1, true, &ok).toHex(), QByteArray("0000000100000009c9bc74fc0000000101"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(taggedOf(list, 1, false).toHex(), QByteArray("00000009c9bc74fc0000000101"));
}

TEST(TaggedBinary, NestsAChildRecordUnderItsFieldTag)
{
    orvex::JobManagement management;
    management.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    const QByteArray hex = taggedOf(management, 1, false).toHex();
    EXPECT_TRUE(hex.contains("4681f6d900000009c9bc74fc0000000101")) << hex.constData();
}

TEST(TaggedBinary, ReadsEntriesSkipsUnknownTagsAndReportsLengthErrors)
{
    // The entry is 9 bytes long, so SetBinary(in, 9) consumes exactly this one entry.
    const QByteArray entry = QByteArray::fromHex("c9bc74fc0000000101");
    {
        orvex::ActiveJobList list;
        QDataStream in(entry);
        list.SetBinary(in, 9);
        EXPECT_TRUE(list.GetAutoStart_ActiveJobList());
        EXPECT_TRUE(list.IsAutoStart_ActiveJobListSet());
    }
    {
        orvex::ActiveJobList list;
        QDataStream in(entry);
        try {
            list.SetBinary(in, 10);
            FAIL() << "no length error";
        } catch (const VANTEL::BinaryParsingException& e) {
            EXPECT_EQ(e.GetMessage(), QStringLiteral("ActiveJobList::SetBinary(...): Length error occurred during "
                                                     "processing of binary representation"));
        }
        EXPECT_TRUE(list.IsAutoStart_ActiveJobListSet());
    }
    {
        orvex::ActiveJobList list;
        // An unknown 11-byte entry comes first. 11 + 9 = 20, so the unknown entry is skipped by
        // its own length and the known one after it is still read.
        const QByteArray data = QByteArray::fromHex("1234567800000003aabbcc") + entry;
        QDataStream in(data);
        list.SetBinary(in, 20);
        EXPECT_TRUE(list.GetAutoStart_ActiveJobList());
    }
}

TEST(TaggedBinary, CutAtEveryOffsetGivesTheLengthErrorNeverACrash)
{
    orvex::JobManagement management;
    management.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    management.AppendAdditionalJobManagementDependency(QStringLiteral("a"));
    management.GetResourceServer().SetResourceFolder(QStringLiteral("folder"));
    const QByteArray full = taggedOf(management, 1, false);
    const int length = full.size() - 4;
    // Each cut leaves fewer bytes than the length claims, at any offset inside an entry header, a
    // value or a nested record. Every cut must therefore throw.
    for (int cut = 4; cut < full.size(); ++cut) {
        orvex::JobManagement target;
        QDataStream in(full.left(cut));
        in.skipRawData(4);
        EXPECT_THROW(target.SetBinary(in, length), VANTEL::BinaryParsingException) << "cut at " << cut;
    }
    orvex::JobManagement target;
    QDataStream in(full);
    in.skipRawData(4);
    target.SetBinary(in, length);
    // Reading the whole record and writing it again gives identical bytes, which proves that the
    // cut-down reads above failed only because of truncation.
    EXPECT_EQ(taggedOf(target, 1, false), full);
}

// --- entry layout -----------------------------------------------------------

TEST(TaggedBinary, WritesEachKindInItsFixedLayout)
{
    // Each case is named after the kind of value it pins. Its expected bytes begin with the record
    // length, except the enumeration case, which slices the record.
    const struct
    {
        const char* name;
        std::function<QByteArray()> record;
        QByteArray hex;
    } cases[] = {
        {"required fields of a fresh element, null strings included",
         [] { return taggedOf(orvex::Logging(), 1, false); },
         "00000038"
         "4bcf6cda00000004ffffffff"
         "e5e1318d000000080000000000000000"
         "820f6e5f00000004ffffffff"
         "856b3e0d000000080000000000000028"},
        {"string \"ab\"",
         [] {
             orvex::JobManagement management;
             management.SetCommonExeName(QStringLiteral("ab"));
             return taggedOf(management, 1, false);
         },
         "0000000e"
         "e8f4d2490000000600000002"
         "6162"},
        {"int -1",
         [] {
             orvex::JobStarter starter;
             starter.SetDelayedStart(-1);
             return taggedOf(starter, 1, false);
         },
         "00000010"
         "233db35f00000008ffffffffffffffff"},
        {"uint 4294967295 zero-extended",
         [] {
             testclasses::Probe probe;
             probe.SetCount(4294967295u);
             return taggedOf(probe, 1, false);
         },
         "00000010"
         "7e5700010000000800000000ffffffff"},
        {"enumeration as its key text",
         [] {
             orvex::JobManagementCommon common;
             common.ResetToDefault();
             common.SetEDMDataPath(QStringLiteral(""));
             // mid(4, 46) drops the record length and keeps only the first 46 bytes of entries, so
             // the rest of the defaulted element does not affect the comparison.
             return taggedOf(common, 1, false).mid(4, 46);
         },
         "aac479ca0000000100"
         "2b271e91000000080000000454657874"
         "e87bd7480000000400000000"
         "c5787d1b0000000100"},
        {"string list with an empty item",
         [] {
             orvex::JobManagement management;
             management.AppendAdditionalJobManagementDependency(QStringLiteral("a"));
             management.AppendAdditionalJobManagementDependency(QStringLiteral(""));
             return taggedOf(management, 1, false);
         },
         "0000001d"
         "08a31e8c00000015"
         "00000002"
         "000000050000000161"
         "0000000400000000"},
        {"attributes first, list of children with item records",
         [] {
             // A subsystem with one workstation. Its name attribute must come before the list
             // entry, and the list holds an item count followed by one length-prefixed record per
             // item.
             return taggedOf(
                 topology::subSystem(QStringLiteral("N"), {topology::workStation(QStringLiteral("a"), true)}), 1,
                 false);
         },
         "00000033"
         "cb4cf64500000005000000014e"
         "0777734c0000001e00000001"
         "00000016"
         "cb4cf6450000000500000001"
         "61"
         "abb1d6940000000101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.record().toHex().toStdString(), c.hex.toStdString()) << c.name;
}

TEST(TaggedBinary, UnsetFieldWritesOnlyTheHeaderAndValidationStopsAnIncompleteElement)
{
    orvex::ActiveJobList list;
    bool ok = false;
    // An element with no set field still writes a record, consisting only of the header.
    EXPECT_EQ(taggedOf(list, 1, true, &ok).toHex(), QByteArray("0000000100000000"));
    EXPECT_TRUE(ok);

    list.SetValidate(true);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    try {
        list.GetBinary(stream, 1, true);
        FAIL() << "no exception";
    } catch (const VANTEL::OutOfRangeException& e) {
        EXPECT_EQ(e.GetMessage(), QStringLiteral("ActiveJobList: Please set AutoStart_ActiveJobList properly."));
    }
    EXPECT_TRUE(data.isEmpty());
}

TEST(TaggedBinary, EmptyListsAndUnsetChildrenWriteNoEntryEvenWhenMarked)
{
    orvex::JobManagement management;
    management.GetAdditionalJobManagementDependency();
    management.GetJENJobManagement();
    EXPECT_TRUE(management.IsJENJobManagementSet());
    EXPECT_EQ(taggedOf(management, 1, false).toHex(), QByteArray("00000000"));
}

// --- reading ----------------------------------------------------------------

TEST(TaggedBinary, ZeroLengthReadsNothingAndReportsNothing)
{
    const QByteArray entry = QByteArray::fromHex("c9bc74fc0000000101");
    orvex::ActiveJobList list;
    auto logger = makeRecordingLogger();
    list.SetLogger(logger);
    QDataStream in(entry);
    // A length of 0 is valid. Nothing is read, the stream does not move and nothing is logged.
    EXPECT_NO_THROW(list.SetBinary(in, 0));
    EXPECT_FALSE(list.IsAutoStart_ActiveJobListSet());
    EXPECT_EQ(in.device()->pos(), 0);
    EXPECT_TRUE(nothingLogged(*logger));
}

TEST(TaggedBinary, ReadingKeepsFieldsWithoutAnEntryAndAppendsToLists)
{
    orvex::JobManagement source;
    source.AppendAdditionalJobManagementDependency(QStringLiteral("new"));
    source.GetActiveJobList().SetAutoStart_ActiveJobList(true);

    orvex::JobManagement target;
    target.SetCommonExeName(QStringLiteral("kept"));
    target.AppendAdditionalJobManagementDependency(QStringLiteral("old"));
    // Reading merges into the target. CommonExeName has no entry and keeps its value, the list
    // item is appended after the existing one, and the child is created and marked set.
    readTagged(target, taggedOf(source, 1, false));
    EXPECT_EQ(target.GetCommonExeName(), QStringLiteral("kept"));
    EXPECT_EQ(std::as_const(target).GetAdditionalJobManagementDependency(),
              (QVector<QString>{QStringLiteral("old"), QStringLiteral("new")}));
    EXPECT_TRUE(target.IsActiveJobListSet());
    EXPECT_TRUE(target.GetActiveJobList().GetAutoStart_ActiveJobList());
}

TEST(TaggedBinary, UnknownTagsAreSkippedAlsoInsideAChildRecord)
{
    // JobManagement { unknown entry, ActiveJobList { unknown entry, AutoStart = true } }
    const QByteArray record = QByteArray::fromHex("00000029"
                                                  "0badf00d00000002beef"
                                                  "4681f6d900000017"
                                                  "0badf00d00000006000000026162"
                                                  "c9bc74fc0000000101");
    // Each unknown entry is skipped by its own length at both levels, so the known entry after it
    // still lands in the nested child.
    orvex::JobManagement management;
    readTagged(management, record);
    EXPECT_TRUE(management.IsActiveJobListSet());
    EXPECT_TRUE(management.GetActiveJobList().GetAutoStart_ActiveJobList());
}

TEST(TaggedBinary, LengthErrorIsThrownAndLoggedWhateverTheValidationFlag)
{
    const QByteArray entry = QByteArray::fromHex("c9bc74fc0000000101");
    // 10 runs past the data, 8 cuts the entry short and -1 is negative. Each must throw and log
    // the same ERROR text. No validation flag is set here, so this is the element's default
    // behaviour.
    for (const int length : {10, 8, -1}) {
        orvex::ActiveJobList list;
        auto logger = makeRecordingLogger();
        list.SetLogger(logger);
        QDataStream in(entry);
        EXPECT_THROW(list.SetBinary(in, length), VANTEL::BinaryParsingException) << length;
        EXPECT_EQ(
            logger->texts(VANTEL::ERROR),
            QStringList{QStringLiteral("ActiveJobList::SetBinary(...): Length error occurred during processing of "
                                       "binary representation")})
            << length;
    }
}

TEST(TaggedBinary, CountsAndLengthsThatRunPastTheDataOrMissTheirEntryEndInTheLengthError)
{
    const struct
    {
        const char* name;
        const char* className;
        const char* entries;
    } cases[] = {
        {"bool value longer than one byte", "ActiveJobList", "c9bc74fc000000020100"},
        {"bool value of length 0", "ActiveJobList", "c9bc74fc00000000"},
        {"int value of length 4", "Logging", "e5e1318d0000000400000007"},
        {"int value of length 9", "Logging", "e5e1318d00000009000000000000000700"},
        {"string shorter than its entry", "JobManagement", "e8f4d24900000007000000026162ff"},
        {"string byte count past its entry", "JobManagement", "e8f4d24900000006000000056162"},
        {"string byte count past all data", "JobManagement", "e8f4d249000000067fffffff6162"},
        {"string-list count past the data", "JobManagement", "08a31e8c000000087fffffff00000000"},
        {"string-list item length past the data", "JobManagement", "08a31e8c0000000d00000001000000ff0000000161"},
        {"string-list item longer than its string", "JobManagement", "08a31e8c0000000e0000000100000006000000016100"},
        {"list count past the data", "SubSystem", "0777734c000000047fffffff"},
        {"list item length past the data", "SubSystem", "0777734c0000000800000001000000ff"},
        {"entry length past the record", "Logging", "0badf00d000000ff00"},
        {"negative entry length", "Logging", "0badf00dffffffff"},
        {"child record overrunning its entry", "JobManagement", "4681f6d900000009c9bc74fc0000000201"},
    };
    // Each byte string is passed with its exact size as the length, so the outer length always
    // fits. The error must come from the inner count or length named by the case.
    for (const auto& c : cases) {
        const QByteArray entries = QByteArray::fromHex(c.entries);
        // Builds a fresh element of the class named in the case, so one loop covers several
        // element types.
        auto element = probe::create(*orvex::classByName(QLatin1String(c.className)));
        QDataStream in(entries);
        EXPECT_THROW(element->SetBinary(in, entries.size()), VANTEL::BinaryParsingException) << c.name;
    }
}

TEST(TaggedBinary, ListCountCountsOnlyItemsThatWroteARecord)
{
    // The middle item passes Check but has no data, so with validation on it
    // writes no record.
    testclasses::Probe holder;
    holder.SetCount(2);
    const testclasses::ProbeItem complete = testclasses::completeProbeItem();
    const testclasses::ProbeItem empty = testclasses::emptyProbeItem();
    holder.AppendProbeItem(complete);
    holder.AppendProbeItem(empty);
    holder.AppendProbeItem(complete);
    holder.SetValidate(true);

    const QByteArray itemRecord = QByteArray::fromHex("00000019"
                                                      "7e5700030000001100000001"
                                                      "00000009efd021db0000000101");
    // The list count is 2 rather than 3 because the empty item wrote no record. The list's entry
    // length covers only the two item records.
    const QByteArray record = taggedOf(holder, 1, false);
    const QByteArray expected = QByteArray::fromHex("00000056"
                                                    "7e570001000000080000000000000002"
                                                    "7e5700020000003e00000002") +
                                itemRecord + itemRecord;
    EXPECT_EQ(record.toHex().toStdString(), expected.toHex().toStdString());

    testclasses::Probe read;
    read.SetValidate(true);
    readTagged(read, record);
    // Reading back with validation on gives the two complete items, so the empty item is neither
    // restored nor turned into a placeholder.
    ASSERT_EQ(read.GetProbeItem().size(), 2);
    EXPECT_TRUE(read.GetProbeItem()[1] == complete);
}
