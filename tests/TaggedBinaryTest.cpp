#include <OrvexDataBinder.h>

#include "RecordingLogger.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

namespace {

QByteArray binaryOf(const VANTEL::IVTObject& element, int version, bool writeVersion, bool* result = nullptr)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    const bool ok = element.GetBinary(stream, version, writeVersion);
    if (result)
        *result = ok;
    return data;
}

} // namespace

TEST(TaggedBinary, WritesTheWorkedExampleOfOneBoolEntry)
{
    orvex::ActiveJobList list;
    list.SetAutoStart_ActiveJobList(true);
    bool ok = false;
    EXPECT_EQ(binaryOf(list, 1, true, &ok).toHex(), QByteArray("0000000100000009c9bc74fc0000000101"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(binaryOf(list, 1, false).toHex(), QByteArray("00000009c9bc74fc0000000101"));
}

TEST(TaggedBinary, NestsAChildRecordUnderItsFieldTag)
{
    orvex::JobManagement management;
    management.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    const QByteArray hex = binaryOf(management, 1, false).toHex();
    EXPECT_TRUE(hex.contains("4681f6d900000009c9bc74fc0000000101")) << hex.constData();
}

TEST(TaggedBinary, ReadsEntriesSkipsUnknownTagsAndReportsLengthErrors)
{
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
    const QByteArray full = binaryOf(management, 1, false);
    const int length = full.size() - 4;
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
    EXPECT_EQ(binaryOf(target, 1, false), full);
}
