/*
 * Tests the compact binary form of the elements: a run of flag bytes with one bit per field, then
 * the values of the flagged fields with no tags, written and read through a QDataStream. Most
 * cases build an element, write it with compactOf and compare the hex, or feed hex to readCompact
 * and check the stream status and the fields left behind. ForwardOnlyDevice acts as a pipe, to
 * show that a read takes exactly the form's bytes even where the device cannot seek or tell its
 * size. Counts, lengths and text follow the stream's byte order; the flag bytes keep one order.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "RecordingLogger.h"
#include "ScratchFiles.h"
#include "Topology.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Gives lowercase hex with no separators, so an expected form reads as a byte string; for example,
// bytes 0x01 0x01 give "0101".
std::string hexOf(const QByteArray& data)
{
    return data.toHex().toStdString();
}

// A device that can only be read forward and tells only what it holds now,
// as a pipe or a socket does.
class ForwardOnlyDevice : public QIODevice
{
public:
    // Opens itself read-only on construction, so a stream can read at once; m_at starts at the
    // first byte.
    explicit ForwardOnlyDevice(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    // Sequential means QIODevice treats the device as having no position to seek to, so a reader
    // can rely only on bytesAvailable and on short reads.
    bool isSequential() const override { return true; }
    // What this device still holds plus what QIODevice has already buffered from it; for example,
    // 10 bytes with 4 taken and none buffered gives 6.
    qint64 bytesAvailable() const override { return m_data.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* out, qint64 most) override
    {
        // Never gives more than remains, so at the end it returns 0 and a stream reading a cut
        // form ends in ReadPastEnd, as the reading test expects.
        const qint64 count = qMin(most, m_data.size() - m_at);
        if (out) // Qt skips by reading into no buffer
            memcpy(out, m_data.constData() + m_at, size_t(count));
        // Advances even when out is null, so a skip uses up the bytes just as a read does.
        m_at += count;
        return count;
    }
    // Read-only: every write fails with -1.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // The whole content, fixed at construction.
    QByteArray m_data;
    // Offset of the next byte to hand out; it runs from 0 up to m_data.size().
    qint64 m_at = 0;
};

} // namespace

// --- layout -----------------------------------------------------------------

TEST(CompactBinary, WritesFlagBytesThenThePresentValuesUntagged)
{
    // ActiveJobList has one field, so one flag byte is written; with the flag clear, nothing
    // follows it.
    orvex::ActiveJobList list;
    EXPECT_EQ(hexOf(compactOf(list)), "00");
    // Setting the bool sets bit 0 and adds its value byte, giving 01 then 01 for true.
    list.SetAutoStart_ActiveJobList(true);
    EXPECT_EQ(hexOf(compactOf(list)), "0101");

    // Required values are present although unset; the unset bool is not.
    EXPECT_EQ(hexOf(compactOf(orvex::Logging())), "00"
                                                  "ffffffff"
                                                  "0000000000000000"
                                                  "ffffffff"
                                                  "0000000000000028");

    // Nine fields: two flag bytes; the string list is bit 1.
    orvex::JobManagement management;
    // Two items set the string-list flag, bit 1 of the first byte, and its value becomes a count
    // followed by each string.
    management.AppendAdditionalJobManagementDependency(QStringLiteral("a"));
    management.AppendAdditionalJobManagementDependency(QStringLiteral("b"));
    // After flag bytes 02 00 come the count 00000002 and then each QString as a 32-bit byte length
    // followed by UTF-16 code units, so 00000002 0061 is "a".
    EXPECT_EQ(hexOf(compactOf(management)), "0200"
                                            "00000002"
                                            "000000020061"
                                            "000000020062");
}

TEST(CompactBinary, NumbersCountsAndTextFollowTheStreamsByteOrder)
{
    orvex::JobManagement management;
    management.AppendAdditionalJobManagementDependency(QStringLiteral("a"));
    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        // Little-endian turns the count 1 into 01000000, the length 2 into 02000000 and 'a' into
        // 6100, while the flag bytes stay 0200.
        out.setByteOrder(QDataStream::LittleEndian);
        management.GetVersionSpecificBinaryWithoutValidation(out);
    }
    // The flag bytes are least significant bit first in either order.
    EXPECT_EQ(hexOf(data), "0200"
                           "01000000"
                           "020000006100");

    orvex::JobManagement back;
    QDataStream in(data);
    // The reader must use the same order; read big-endian, the count 01000000 would mean 16777216
    // items.
    in.setByteOrder(QDataStream::LittleEndian);
    back.SetVersionSpecificBinaryWithoutValidation(in);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(back, management);
}

TEST(CompactBinary, AttributeValuesFollowAllElementValues)
{
    // SubSystem bits: WorkStation 0, RemoteWorkStation 1, name 2.
    const orvex::SubSystem subsystem =
        topology::subSystem(QStringLiteral("N"), {topology::workStation(QStringLiteral("a"))});
    // Flag byte 05 sets bits 0 and 2, the WorkStation list and the name. The list (count 1, then
    // the station's own flag byte 01 and its name "a") comes before the attribute value "N".
    EXPECT_EQ(hexOf(compactOf(subsystem)), "05"
                                           "00000001"
                                           "01"
                                           "000000020061"
                                           "00000002004e");
}

TEST(CompactBinary, EnumerationTravelsAsItsValueByteAndTheInvalidValueAsFF)
{
    orvex::JobManagementCommon common;
    // 255 is no enumerator, yet it is stored and marked set, so it is written as the byte ff.
    common.SetTiraxFirmware(orvex::JobManagementCommon::TiraxFirmware(255)); // warned, stored
    common.SetBinaryAutoRecordingType(orvex::JobManagementCommon::BinaryAutoRecordingType_Both);
    const QByteArray data = compactOf(common);
    // In the flags 0500, the first byte holds bits 0 and 2 and the second holds none; each
    // enumeration value then follows as one byte, in field order.
    EXPECT_EQ(hexOf(data.left(4)), "0500" // flags: TiraxFirmware (0) and BinaryAutoRecordingType (2)
                                   "ff"
                                   "02");

    orvex::JobManagementCommon read;
    EXPECT_EQ(readCompact(read, data), QDataStream::Ok);
    // Read back, the byte outside the range keeps its value rather than being reset.
    EXPECT_EQ(quint8(read.GetTiraxFirmware()), 255);
    EXPECT_TRUE(read.IsTiraxFirmwareSet());
    EXPECT_EQ(read.GetBinaryAutoRecordingType(), orvex::JobManagementCommon::BinaryAutoRecordingType_Both);
}

// --- reading ----------------------------------------------------------------

// Whatever the device, the read takes the form's bytes and no more, and a cut
// form is a short read.
TEST(CompactBinary, ReadsFromAnyDeviceAndLeavesItJustAfterTheForm)
{
    orvex::JobManagement written;
    written.AppendAdditionalJobManagementDependency(QStringLiteral("a"));
    written.SetCommonExeName(QStringLiteral("jm"));
    const QByteArray form = compactOf(written);
    // The scratch files live in dir, which is declared before the devices and so outlives every
    // file opened in the loop.
    const QTemporaryDir dir;
    // Two kinds of device: a scratch file, which can seek and knows its size, and the forward-only
    // device, which knows only what remains in it.
    const std::function<std::unique_ptr<QIODevice>(const QByteArray&)> devices[] = {
        [&](const QByteArray& bytes) {
            auto file = std::make_unique<QFile>(writeScratchFile(dir, QStringLiteral("form"), bytes));
            EXPECT_TRUE(file->open(QIODevice::ReadOnly));
            return std::unique_ptr<QIODevice>(std::move(file));
        },
        [](const QByteArray& bytes) { return std::unique_ptr<QIODevice>(std::make_unique<ForwardOnlyDevice>(bytes)); },
    };
    for (const auto& open : devices) {
        // The trailing 7f shows the read stops where the form ends; readAll then returns exactly
        // that one byte.
        const std::unique_ptr<QIODevice> whole = open(form + "\x7f");
        QDataStream in(whole.get());
        orvex::JobManagement read;
        read.SetVersionSpecificBinaryWithoutValidation(in);
        EXPECT_EQ(in.status(), QDataStream::Ok);
        EXPECT_TRUE(read == written);
        EXPECT_EQ(hexOf(whole->readAll()), "7f");

        // Without its last byte the final value is cut, so on both devices the read must end in
        // ReadPastEnd.
        const std::unique_ptr<QIODevice> cut = open(form.left(form.size() - 1));
        QDataStream shortIn(cut.get());
        orvex::JobManagement partial;
        partial.SetVersionSpecificBinaryWithoutValidation(shortIn);
        EXPECT_EQ(shortIn.status(), QDataStream::ReadPastEnd);
    }
}

TEST(CompactBinary, ClearFlagReadsNoFurtherByte)
{
    orvex::ActiveJobList list;
    int consumed = -1;
    // Flag byte 00 marks AutoStart absent, so the 01 after it stays unread and only one byte is
    // taken.
    EXPECT_EQ(readCompact(list, QByteArray::fromHex("0001"), &consumed), QDataStream::Ok);
    EXPECT_EQ(consumed, 1);
    EXPECT_FALSE(list.IsAutoStart_ActiveJobListSet());
}

TEST(CompactBinary, FieldWhoseFlagArrivesClearTakesItsUnsetValue)
{
    // Flags all clear; the required values present in the stream are not the
    // unset values and must not be taken.
    const QByteArray data = QByteArray::fromHex("00"
                                                "000000020061"
                                                "0000000000000007"
                                                "ffffffff"
                                                "0000000000000063");
    // Each field starts with a value other than its unset value, so the read must clear each one
    // itself.
    orvex::Logging logging;
    logging.SetLoggerDataPath(QStringLiteral("old"));
    logging.SetLoggingPort(5);
    logging.SetMaximumLogSizeInMB(99);
    logging.SetOverwriteLogger(true);
    EXPECT_EQ(readCompact(logging, data), QDataStream::Ok);
    EXPECT_FALSE(logging.IsLoggerDataPathSet());
    EXPECT_TRUE(logging.GetLoggerDataPath().isNull());
    // The unset values are port 0, size 40 (the trailing 0000000000000028 a fresh Logging writes
    // above) and false.
    EXPECT_EQ(logging.GetLoggingPort(), 0);
    EXPECT_EQ(logging.GetMaximumLogSizeInMB(), 40);
    EXPECT_FALSE(logging.GetOverwriteLogger());
    EXPECT_TRUE(logging == orvex::Logging());

    // Optional fields, children and lists whose flags arrive clear are emptied.
    orvex::JobManagement target;
    // target starts from filled::fill's values; the equality with source then shows each one
    // replaced or cleared by the read.
    filled::fill(target);
    orvex::JobManagement source;
    source.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    EXPECT_EQ(readCompact(target, compactOf(source)), QDataStream::Ok);
    EXPECT_TRUE(target == source);
    EXPECT_TRUE(target.GetCommonExeName().isNull());
    // std::as_const calls the const overload of the getter.
    EXPECT_FALSE(std::as_const(target).GetResourceServer().IsInitialized());
    EXPECT_TRUE(std::as_const(target).GetJENJobManagement().isEmpty());
}

TEST(CompactBinary, ListsThatArePresentAppendToTheItemsHeld)
{
    const orvex::SubSystem source = topology::subSystem(QString(), {topology::workStation(QStringLiteral("b"))});
    orvex::SubSystem target = topology::subSystem(QString(), {topology::workStation(QStringLiteral("a"))});
    // A list whose flag is set adds to the items already held: "b" follows "a" instead of
    // replacing it.
    EXPECT_EQ(readCompact(target, compactOf(source)), QDataStream::Ok);
    const auto& stations = std::as_const(target).GetWorkStation();
    ASSERT_EQ(stations.size(), 2);
    EXPECT_EQ(stations[0].Getname(), QStringLiteral("a"));
    EXPECT_EQ(stations[1].Getname(), QStringLiteral("b"));
}

TEST(CompactBinary, CountsAndLengthsPastTheDataSetTheStreamStatusAndStopTheRead)
{
    const struct
    {
        const char* name;
        const char* className;
        const char* data;
    } cases[] = {
        {"no flag byte", "ActiveJobList", ""},
        {"bool value missing", "ActiveJobList", "01"},
        {"string-list count past the data", "JobManagement", "02007fffffff000000020061"},
        {"string-list item past the data", "JobManagement", "020000000002000000020061"},
        {"string byte count past the data", "JobManagement", "01007ffffffe0061"},
        {"string of an odd byte count", "JobManagement", "0100000000030061"},
        {"list count past the data", "SubSystem", "017fffffff01000000020061"},
        {"negative list count", "SubSystem", "01ffffff00"},
        {"list item cut short", "SubSystem", "0100000002010000000200610100"},
        {"child cut short", "JobManagement", "0400"},
    };
    // For example, "01ffffff00" is flag bit 0 followed by the count ffffff00, which is -256 as a
    // signed 32-bit number. "0100000000030061" gives a string length of 3, which no whole number
    // of two-byte code units fills.
    for (const auto& c : cases) {
        // Each case reads into the element probe::create gives for the named class.
        auto element = probe::create(*orvex::classByName(QLatin1String(c.className)));
        EXPECT_NE(readCompact(*element, QByteArray::fromHex(c.data)), QDataStream::Ok) << c.name;
    }

    // Only complete items are taken.
    orvex::SubSystem subsystem;
    // Count 7fffffff is followed by one whole station. The read fails, yet it keeps that station
    // and drops only the item it could not finish.
    readCompact(subsystem, QByteArray::fromHex("017fffffff01000000020061"));
    ASSERT_EQ(std::as_const(subsystem).GetWorkStation().size(), 1);
    EXPECT_EQ(std::as_const(subsystem).GetWorkStation()[0].Getname(), QStringLiteral("a"));
}

TEST(CompactBinary, RunsWithoutValidationAndReportsNothing)
{
    orvex::Logging logging; // nothing set: Check would fail
    auto logger = makeRecordingLogger();
    logging.SetLogger(logger);
    // Validation and a logger are on for both sides; the unset required fields would fail Check,
    // yet the compact write and read still succeed and log nothing.
    logging.SetValidate(true);
    const QByteArray data = compactOf(logging);
    orvex::Logging read;
    read.SetLogger(logger);
    read.SetValidate(true);
    EXPECT_EQ(readCompact(read, data), QDataStream::Ok);
    EXPECT_TRUE(read == logging);
    EXPECT_TRUE(nothingLogged(*logger));
}
