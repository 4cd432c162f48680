/*
 * Feeds the document readers input that the writers never produce, and checks the exact report
 * each case leaves in a RecordingLogger. The broken inputs are cut and patched binary records,
 * list counts out of all proportion to their bytes, broken UTF-8 and UTF-16 text, XML that is
 * ill-formed, deeply nested or declares entities, and paths that are empty, a directory or
 * unopenable. The fixture reads the example configuration once and keeps its binary record as the
 * source of every truncated and patched variant. Each case gets a fresh root wired to the shared
 * logger, and the logger is cleared before each read so an assertion sees only that read. Where
 * memory is at stake, the process's peak resident size before and after the read bounds what a
 * huge sparse file may cost.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "RecordingLogger.h"
#include "ScratchFiles.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

// Input that is not what the writers produce, read whole through the
// document operations: every case ends in a report that says what was wrong,
// never in a crash, a hang or an allocation that the input's size does not
// justify.

namespace {

// The memory bounds below are 64 of these: far under the 3 GiB sparse files and the expanded
// entities, so a read that pulled its input into memory would cross the bound.
constexpr qint64 kMiB = 1024 * 1024;

// The process's peak resident size so far.
qint64 peakBytes()
{
    // ru_maxrss is in kibibytes here, hence the factor 1024. Being a peak, it never falls, so
    // after-minus-before is only what a read added above the earlier high-water mark, which is 0
    // if the read stayed below it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

QByteArray hex(const char* text)
{
    // fromHex skips characters that are not hex digits, so the spaced byte lists in the cases read
    // as their digits alone.
    return QByteArray::fromHex(text);
}

QByteArray header(qint32 version, qint32 length)
{
    // Gives the eight-byte header as QDataStream writes it, big-endian qint32 version then qint32
    // length, which is why the record's entries are taken as record.mid(8).
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << version << length;
    return data;
}

class MalformedInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        example = OrvexDB(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml")).readXMLFile(logger, false);
        ASSERT_TRUE(example);
        // Every cut and patched record below derives from this one, so its layout is the writer's
        // own.
        record = example->GetBinaryRepresentation();
        // Guarantees the cut loop walks many offsets past the eight-byte header, well into the
        // entries.
        ASSERT_GT(record.size(), 1000);
        // Reading the example may have logged; clearing here keeps that out of every test's
        // expectations.
        logger->clear();
    }

    QString file(const QString& name, const QByteArray& data) { return writeScratchFile(dir, name, data); }

    std::unique_ptr<orvex::MachineConfiguration> root(bool validate = false)
    {
        // Each call gives an independent root, so one case's partial read cannot leak into the
        // next; validate picks between returning false and throwing on the XML and file paths
        // below.
        auto r = std::make_unique<orvex::MachineConfiguration>();
        r->SetLogger(logger);
        r->SetValidate(validate);
        return r;
    }

    // Only ERROR-level texts are joined here, so the tests that look at warnings go through
    // logger->entries or texts(VANTEL::WARNING) instead.
    QString errors() const { return logger->texts(VANTEL::ERROR).join(QLatin1Char('\n')); }

    QTemporaryDir dir;
    std::shared_ptr<RecordingLogger> logger = makeRecordingLogger();
    std::shared_ptr<orvex::MachineConfiguration> example;
    QByteArray record;
};

// Binary length failures end with this text; other text may precede it, so the checks use endsWith
// rather than equality.
const QString kLengthError =
    QStringLiteral("MachineConfiguration::SetBinary(...): Length error occurred during processing of binary "
                   "representation");

} // namespace

// --- tagged records ------------------------------------------------------------

TEST_F(MalformedInput, WholeDocumentRecordCutAtAnyOffsetIsReportedNeverReadAsComplete)
{
    // Every proper prefix of the record is tried, from the empty one up to one byte short of the
    // whole.
    for (int cut = 0; cut < record.size(); ++cut) {
        QByteArray part = record.left(cut);
        auto target = root();
        logger->clear();
        // Below eight bytes not even the version and length are complete, so the reader returns
        // false; from eight on, the header is whole but declares more bytes than follow, and the
        // read throws instead.
        if (cut < 8) {
            EXPECT_FALSE(target->SetBinaryRepresentation(part)) << "cut at " << cut;
            EXPECT_EQ(errors(), QStringLiteral("MachineConfiguration: the binary representation is truncated"))
                << "cut at " << cut;
        } else {
            EXPECT_THROW(target->SetBinaryRepresentation(part), VANTEL::BinaryParsingException) << "cut at " << cut;
            EXPECT_TRUE(errors().endsWith(kLengthError)) << "cut at " << cut << ": " << errors().toStdString();
        }
    }
    // The uncut record reads back equal to the example, so every failure above came from the
    // missing bytes alone.
    auto whole = root();
    EXPECT_TRUE(whole->SetBinaryRepresentation(record));
    EXPECT_TRUE(*whole == *example);
}

TEST_F(MalformedInput, HeaderThatDoesNotFitTheRecordIsRefusedWithWhatWasWrong)
{
    // The example's entries stay untouched; only the header in front of them changes from case to
    // case.
    const QByteArray entries = record.mid(8);
    const struct
    {
        const char* name;
        qint32 version;
        qint32 length;
        // Length mismatches throw, while a bad version is refused by a false return; the table
        // records which behaviour each case expects.
        bool thrown;
        const char* message;
    } cases[] = {
        {"negative length", 1, -1, true, "Length error"},
        {"most negative length", 1, std::numeric_limits<qint32>::min(), true, "Length error"},
        {"length one past the data", 1, qint32(entries.size() + 1), true, "Length error"},
        {"length one short of the data", 1, qint32(entries.size() - 1), true, "Length error"},
        {"length far beyond the data", 1, 0x7fffffff, true, "the record length 2147483647 exceeds the limit"},
        {"version 0", 0, qint32(entries.size()), false, "unsupported binary representation version 0"},
        {"negative version", -1, qint32(entries.size()), false, "unsupported binary representation version -1"},
        {"version from the future", 2, qint32(entries.size()), false, "unsupported binary representation version 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the entries unchanged, the exact length is entries.size(), so the "one past" and
        // "one short" cases differ from it by a single byte.
        QByteArray data = header(c.version, c.length) + entries;
        auto target = root();
        logger->clear();
        if (c.thrown)
            EXPECT_THROW(target->SetBinaryRepresentation(data), VANTEL::BinaryParsingException);
        else
            EXPECT_FALSE(target->SetBinaryRepresentation(data));
        // contains rather than equality, since a thrown case reports with a longer prefix before
        // the part that names the fault.
        EXPECT_TRUE(errors().contains(QLatin1String(c.message))) << errors().toStdString();
    }
}

// The root's first entry is the version attribute, a string: its stated
// length and its string's byte count are changed one against the other.
TEST_F(MalformedInput, EntryWhoseLengthDisagreesWithItsValueEndsInTheLengthError)
{
    QDataStream in(record);
    // The stream walks the header and then the first entry's tag, entry length and string byte
    // count; the header puts the tag at offset 8, so the entry length sits at 12 and the count at
    // 16, the offsets patched below.
    qint32 version = 0, length = 0, tag = 0, size = 0, count = 0;
    in >> version >> length >> tag >> size >> count;
    // The tag must be the expected one, so that offsets 12 and 16 are known to belong to the
    // version attribute entry.
    ASSERT_EQ(quint32(tag), 0x49d9012au);
    // The entry length covers the four-byte count plus the string's bytes; a three-byte string
    // gives count 3 and size 7.
    ASSERT_EQ(size, count + 4);
    // ReadWrite on the existing copy makes the write at the seek position overwrite four bytes in
    // place rather than append them.
    const auto patched = [&](int at, qint32 value) {
        QByteArray data = record;
        QDataStream out(&data, QIODevice::ReadWrite);
        out.device()->seek(at);
        out << value;
        return data;
    };
    const struct
    {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"entry length one longer", patched(12, size + 1)},
        {"entry length one shorter", patched(12, size - 1)},
        {"entry length zero", patched(12, 0)},
        {"entry length negative", patched(12, -8)},
        {"entry length past the record", patched(12, 0x7ffffff0)},
        {"string count one longer", patched(16, count + 1)},
        {"string count one shorter", patched(16, count - 1)},
        {"string count negative", patched(16, -2)},
        {"string count past the record", patched(16, 0x7ffffff0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray data = c.data;
        auto target = root();
        logger->clear();
        // Every patch throws even with validation off: a disagreement between lengths is not a
        // value that can be kept.
        EXPECT_THROW(target->SetBinaryRepresentation(data), VANTEL::BinaryParsingException);
        EXPECT_TRUE(errors().endsWith(kLengthError)) << errors().toStdString();
    }
}

// Items of a list cost a few bytes in a record and far more as objects: a
// record may not make one read build far more objects than its bytes carry.
TEST_F(MalformedInput, ListItemsThatWouldBuildFarMoreThanTheRecordCarriesAreRefused)
{
    // Builds a list record: tag, length 4 + 4 * count for the count field and one four-byte empty
    // item per entry, then the items; count 200000 gives length 800004 and 800012 bytes in all.
    const auto emptyItems = [](qint32 tag, qint32 count) {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out << tag << qint32(4 + 4 * count) << count;
        for (qint32 i = 0; i < count; ++i)
            out << qint32(0); // an empty item record
        return data;
    };
    {
        // Small items, many of them: what a real list of workstations costs.
        const QByteArray manySmall = emptyItems(0x0777734c, 200000);
        // A list of the same count is accepted whole when its items are small, so the refusal
        // below depends on what each item builds, not on the count alone.
        orvex::SubSystem subsystem;
        QDataStream in(manySmall);
        subsystem.SetBinary(in, manySmall.size());
        EXPECT_EQ(std::as_const(subsystem).GetWorkStation().size(), 200000);
    }
    // The widest items, empty: each asks for its whole record from four bytes.
    const QByteArray manyWide = emptyItems(qint32(0xe19fa6bd) /* the HXUDRV list of HXU700 */, 200000);
    // The same 800012 bytes, with items whose objects are large, must throw.
    orvex::HXU700 application;
    application.SetLogger(logger);
    QDataStream in(manyWide);
    EXPECT_THROW(application.SetBinary(in, manyWide.size()), VANTEL::BinaryParsingException);
    EXPECT_EQ(errors(),
              QStringLiteral("HXU700::SetBinary(...): the record would build far more objects than its bytes carry"));
    // Fewer items than the count stated shows the read stopped before building the list in full.
    EXPECT_LT(std::as_const(application).GetHXUDRV().size(), 200000);
}

// A large file whose header declares the largest record: refused by the cap
// on the record length, before its bytes are read.
TEST_F(MalformedInput, HugeBinaryFileWithAHugeDeclaredLengthIsRefusedWithoutReadingIt)
{
    // 0x7ffffff0 is 2147483632, the figure the expected message names, and it is more than the
    // 1073741824-byte limit.
    const QString path = file(QStringLiteral("huge.bin"), header(1, 0x7ffffff0));
    {
        QFile huge(path);
        // The file grows to 3 << 30 bytes, so the declared length is not simply longer than the
        // file.
        ASSERT_TRUE(huge.resize(qint64(3) << 30)); // sparse: no disk space used
    }
    const qint64 before = peakBytes();
    auto target = root();
    EXPECT_THROW(target->LoadBinary(path), VANTEL::BinaryParsingException);
    // Reading even part of the 2147483632 declared bytes would exceed 64 MiB; staying below the
    // bound shows the cap acted before any bytes were buffered.
    EXPECT_LT(peakBytes() - before, 64 * kMiB);
    EXPECT_EQ(errors(), QStringLiteral("MachineConfiguration::SetBinary(...): the record length 2147483632 exceeds "
                                       "the limit of 1073741824 bytes"));
}

// --- text encodings --------------------------------------------------------------

TEST_F(MalformedInput, InvalidUtf8InATaggedTextIsReadAsReplacementAndReported)
{
    // Logging: LoggerDataPath and, for a list, JobManagement's
    // AdditionalJobManagementDependency. Valid UTF-8 next to each case shows
    // that only broken bytes are reported.
    const struct
    {
        const char* name;
        QByteArray bytes;
        // False for sequences that are valid UTF-8, which must be read without any report at
        // either level.
        bool reported;
    } cases[] = {
        {"stray continuation byte", hex("61 80 62"), true}, {"byte ff", hex("ff"), true},
        {"truncated sequence", hex("61 e2 82"), true},      {"overlong encoding of '/'", hex("c0 af"), true},
        {"encoded surrogate", hex("ed a0 80"), true},       {"replacement character itself", hex("ef bf bd"), false},
        {"non-BMP character", hex("f0 9f 98 80"), false},
    };
    orvex::Logging logging;
    logging.SetLoggerDataPath(QStringLiteral("x"));
    const QByteArray good = taggedOf(logging, 1, false);
    // at is the offset of the string's count; the four bytes before it hold the entry's length.
    const int at = good.indexOf(hex("00000001 78")); // the string: count 1, "x"
    ASSERT_GT(at, 0);
    for (const auto& c : cases) {
        for (bool validate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (validate ? ", validation on" : ""));
            QByteArray data = good;
            QByteArray value;
            {
                QDataStream encode(&value, QIODevice::WriteOnly);
                // QDataStream writes a QByteArray as a quint32 byte count followed by the bytes,
                // the same shape as the five bytes it replaces.
                encode << c.bytes;
            }
            // The replacement can change the record's size: a one-byte case gives a five-byte
            // value, the same size as what it replaces, and a four-byte case gives eight bytes,
            // three more.
            data.replace(at, 5, value);
            QDataStream lengths(&data, QIODevice::ReadWrite);
            // The first four bytes hold the length of everything after them, so they are rewritten
            // to data.size() - 4, and the entry's own length at at - 4 becomes the new value's
            // size.
            lengths << qint32(data.size() - 4);
            lengths.device()->seek(at - 4);
            lengths << qint32(value.size());

            orvex::Logging read;
            read.SetLogger(logger);
            read.SetValidate(validate);
            logger->clear();
            readTagged(read, data); // never thrown
            // The text kept is exactly what QString::fromUtf8 makes of the bytes, so each invalid
            // sequence becomes U+FFFD in the same places.
            EXPECT_EQ(read.GetLoggerDataPath(), QString::fromUtf8(c.bytes));
            if (c.reported) {
                ASSERT_EQ(logger->entries.size(), 1u);
                // Validation only raises the level of the report from warning to error; in both
                // modes the read goes on and keeps the text.
                EXPECT_EQ(logger->entries[0].level, validate ? VANTEL::ERROR : VANTEL::WARNING);
                EXPECT_EQ(logger->entries[0].text,
                          QStringLiteral("Logging::SetBinary(...): the text of LoggerDataPath is not valid UTF-8; its "
                                         "invalid bytes read as U+FFFD"));
            } else {
                EXPECT_TRUE(nothingLogged(*logger));
            }
            // What is written again is valid UTF-8.
            read.SetValidate(false);
            EXPECT_EQ(taggedOf(read, 1, false), taggedOf(orvex::Logging(read), 1, false));
        }
    }

    orvex::JobManagement management;
    management.AppendAdditionalJobManagementDependency(QStringLiteral("x"));
    QByteArray data = taggedOf(management, 1, false);
    const int item = data.indexOf(hex("00000001 78"));
    ASSERT_GT(item, 0);
    // Overwrites the item's single text byte in place; its count stays 1, so no length needs
    // patching.
    data[item + 4] = char(0xff);
    orvex::JobManagement read;
    read.SetLogger(logger);
    logger->clear();
    readTagged(read, data);
    // The whole item becomes one replacement character, and the report names the list field.
    EXPECT_EQ(read.GetAdditionalJobManagementDependency(), QVector<QString>{QString(QChar::ReplacementCharacter)});
    EXPECT_EQ(logger->texts(VANTEL::WARNING),
              QStringList{QStringLiteral("JobManagement::SetBinary(...): the text of AdditionalJobManagementDependency "
                                         "is not valid UTF-8; its invalid bytes read as U+FFFD")});
}

// The compact form carries UTF-16 code units as they are: an unpaired
// surrogate is held and written back unchanged, and the form reports nothing.
TEST_F(MalformedInput, UnpairedUtf16InTheCompactFormIsKeptAsItCame)
{
    // Each string is a run of two-byte UTF-16 units, so its byte count halved is the number of
    // QChars expected.
    for (const char* units : {"d800", "dc00", "0061d800", "dbff0062dfff"}) {
        SCOPED_TRACE(units);
        const QByteArray code = hex(units);
        QByteArray data = hex("01"); // LoggerDataPath set
        QDataStream out(&data, QIODevice::Append);
        // The compact form gives the text as a quint32 byte count followed by the raw units.
        out << quint32(code.size());
        out.writeRawData(code.constData(), code.size());
        // Fills the remaining fields so the record is complete and consumed can be compared with
        // its full size.
        out << qint64(0) << QString() << qint64(40); // LoggingPort, LoggingServer, MaximumLogSizeInMB
        orvex::Logging read;
        read.SetLogger(logger);
        int consumed = 0;
        EXPECT_EQ(readCompact(read, data, &consumed), QDataStream::Ok);
        // Every byte must be consumed, so the units were not cut short at the surrogate.
        EXPECT_EQ(consumed, data.size());
        EXPECT_EQ(read.GetLoggerDataPath().size(), code.size() / 2);
        // Writing the tree back reproduces the input byte for byte, so the unpaired units survive
        // the round trip.
        EXPECT_EQ(compactOf(read), data);
    }
    // Checked once after all cases: none of them may have logged anything.
    EXPECT_TRUE(nothingLogged(*logger));
}

// --- XML ---------------------------------------------------------------------------

TEST_F(MalformedInput, XmlThatIsNotWellFormedIsReportedWithFileLineAndColumn)
{
    const struct
    {
        const char* name;
        const char* xml;
        // Expected start of the report after the path; "invalid UTF-8 byte" only requires ":"
        // because the reported line may run ahead.
        const char* where; // ":line:"
    } cases[] = {
        {"mismatched end tag", "<MachineConfiguration>\n  <HostName>a</Host>\n</MachineConfiguration>\n", ":2:"},
        {"unclosed root", "<MachineConfiguration>\n  <HostName>a</HostName>\n", ":3:"},
        {"second root", "<MachineConfiguration/>\n<MachineConfiguration/>\n", ":2:"},
        {"unquoted attribute", "<MachineConfiguration version=3>\n</MachineConfiguration>\n", ":1:"},
        {"bare ampersand", "<MachineConfiguration>\n<HostName>a & b</HostName>\n</MachineConfiguration>\n", ":2:"},
        // The decoder works ahead of the reader: the position is where it stood.
        {"invalid UTF-8 byte", "<MachineConfiguration>\n<HostName>a\xff</HostName>\n</MachineConfiguration>\n", ":"},
        {"control character", "<MachineConfiguration>\n<HostName>a\x01</HostName>\n</MachineConfiguration>\n", ":2:"},
        {"reference to a surrogate", "<MachineConfiguration>\n<HostName>&#xD800;</HostName>\n</MachineConfiguration>",
         ":2:"},
        {"reference to U+FFFE", "<MachineConfiguration>\n<HostName>&#xFFFE;</HostName>\n</MachineConfiguration>",
         ":2:"},
        {"text after the root", "<MachineConfiguration/>\ntrailing", ":2:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("broken.xml"), QByteArray(c.xml));
        const QString start = path + QLatin1String(c.where);
        logger->clear();
        EXPECT_FALSE(root()->LoadXml(path));
        // Exactly one error, so a single fault does not cascade into follow-up reports.
        ASSERT_EQ(logger->texts(VANTEL::ERROR).size(), 1) << errors().toStdString();
        EXPECT_TRUE(errors().startsWith(start)) << errors().toStdString();
        EXPECT_TRUE(errors().contains(QLatin1String(": XML error: "))) << errors().toStdString();

        logger->clear();
        // With validation the same fault throws InvalidXmlException, and the log still begins with
        // the same location.
        EXPECT_THROW(root(true)->LoadXml(path), VANTEL::InvalidXmlException);
        EXPECT_TRUE(errors().startsWith(start)) << errors().toStdString();

        // OrvexDB passes the report on, and with validation on names the exception.
        logger->clear();
        // OrvexDB returns a tree even for a document that is not well-formed, with the reader's
        // report passed on as its first error.
        EXPECT_TRUE(OrvexDB(path).readXMLFile(logger, false));
        EXPECT_TRUE(logger->texts(VANTEL::ERROR).value(0).startsWith(start)) << errors().toStdString();
        logger->clear();
        // With validation it still returns a tree; the exception is logged behind the fixed
        // prefix, and the location appears inside the message.
        EXPECT_TRUE(OrvexDB(path).readXMLFile(logger, true));
        EXPECT_TRUE(errors().contains(QStringLiteral("Catched the following exception in OrvexDB::readXMLFile: ")))
            << errors().toStdString();
        EXPECT_TRUE(errors().contains(start)) << errors().toStdString();
    }
}

// Unknown elements are skipped by depth; 100000 levels must neither recurse
// nor lose the reader's place, wherever they stand.
TEST_F(MalformedInput, UnknownElementsNestedOneHundredThousandDeepDoNotExhaustTheStack)
{
    const int depth = 100000;
    // Six and seven bytes per level make 1.3 MB of markup; a reader that recursed once per level
    // would need 100000 stack frames.
    const QByteArray nested = QByteArray("<Deep>").repeated(depth) + QByteArray("</Deep>").repeated(depth);
    const struct
    {
        const char* name;
        QByteArray xml;
    } cases[] = {
        {"in the root", "<MachineConfiguration>" + nested + "<HostName>host</HostName></MachineConfiguration>"},
        {"in a child element",
         "<MachineConfiguration><Frame>" + nested + "</Frame><HostName>host</HostName></MachineConfiguration>"},
        {"in a text field", "<MachineConfiguration><SorvelVersion>v" + nested +
                                "</SorvelVersion><HostName>host</HostName></MachineConfiguration>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("deep.xml"), c.xml);
        auto target = root();
        EXPECT_TRUE(target->LoadXml(path));
        // HostName follows the nested run, so reading it shows the reader came back to the right
        // depth after skipping.
        EXPECT_EQ(target->GetHostName(), QStringLiteral("host"));
        auto fromString = root();
        // The string reader is checked as well as the file reader, since the two are separate
        // entry points.
        EXPECT_TRUE(fromString->SetXmlString(QString::fromUtf8(c.xml)));
        EXPECT_EQ(fromString->GetHostName(), QStringLiteral("host"));
    }
    // Unclosed, it is an XML error like any other.
    const QString path =
        file(QStringLiteral("open.xml"), "<MachineConfiguration>" + QByteArray("<Deep>").repeated(depth));
    logger->clear();
    EXPECT_FALSE(root()->LoadXml(path));
    EXPECT_TRUE(errors().startsWith(path + QLatin1String(":1:"))) << errors().toStdString();
}

// A few entity declarations can expand to gigabytes: the classic nested
// "billion laughs" and one large entity referenced many times. A document
// that declares entities is refused before anything is expanded.
TEST_F(MalformedInput, EntityDeclarationsAreRefusedBeforeAnyExpansion)
{
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE MachineConfiguration [\n<!ENTITY l0 \"lol\">\n";
    // Each level names the previous one ten times, so l9 stands for 10^9 copies of "lol", about 3
    // GB once expanded.
    for (int i = 1; i < 10; ++i)
        laughs += QByteArray("<!ENTITY l") + QByteArray::number(i) + " \"" +
                  (QByteArray("&l") + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    laughs += "]>\n<MachineConfiguration><HostName>&l9;</HostName></MachineConfiguration>\n";
    // One 4000-byte entity referenced 200000 times would expand to 800 million characters, though
    // the file is about 1.2 MB.
    const QByteArray quadratic = "<!DOCTYPE MachineConfiguration [<!ENTITY a \"" + QByteArray(4000, 'x') +
                                 "\">]>\n<MachineConfiguration><Unknown>" + QByteArray("&a;").repeated(100000) +
                                 "</Unknown><HostName>" + QByteArray("&a;").repeated(100000) +
                                 "</HostName></MachineConfiguration>\n";
    const QByteArray external = "<!DOCTYPE MachineConfiguration [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>\n"
                                "<MachineConfiguration><HostName>&e;</HostName></MachineConfiguration>\n";
    const struct
    {
        const char* name;
        QByteArray xml;
        int line;
    } cases[] = {{"billion laughs", laughs, 13}, {"quadratic blowup", quadratic, 1}, {"external entity", external, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = peakBytes();
        const QString path = file(QStringLiteral("bomb.xml"), c.xml);
        const QString message =
            QStringLiteral("%1:%2: the document declares entities, which a configuration does not accept")
                .arg(path)
                .arg(c.line);
        logger->clear();
        auto target = root();
        EXPECT_FALSE(target->LoadXml(path));
        EXPECT_EQ(errors(), message);
        // HostName stays unset, so nothing in the document body was read before the refusal.
        EXPECT_FALSE(target->IsHostNameSet());
        EXPECT_THROW(root(true)->LoadXml(path), VANTEL::InvalidXmlException);
        logger->clear();
        EXPECT_FALSE(root()->SetXmlString(QString::fromUtf8(c.xml)));
        // Text read from a string is reported under "<string>" instead of a path.
        EXPECT_TRUE(errors().startsWith(QStringLiteral("<string>:"))) << errors().toStdString();
        logger->clear();
        auto read = OrvexDB(path).readXMLFile(logger, false);
        ASSERT_TRUE(read);
        EXPECT_EQ(logger->texts(VANTEL::ERROR).value(0), message);
        EXPECT_FALSE(read->IsHostNameSet());
        // The bound covers all five reads of the case, so none of them expanded the entities.
        EXPECT_LT(peakBytes() - before, 64 * kMiB);
    }

    // A document type without entities is read as before.
    const QString plain = file(QStringLiteral("plain.xml"), "<!DOCTYPE MachineConfiguration>\n<MachineConfiguration>"
                                                            "<HostName>h</HostName></MachineConfiguration>\n");
    auto target = root();
    // Refusing entity declarations must not refuse every DOCTYPE; this one has no internal subset.
    EXPECT_TRUE(target->LoadXml(plain));
    EXPECT_EQ(target->GetHostName(), QStringLiteral("h"));
}

// A large file of zero bytes (sparse, so it costs no disk) behind a start tag:
// the reader stops at the first character that XML does not allow.
TEST_F(MalformedInput, HugeXmlFileOfInvalidCharactersEndsAtTheFirstOne)
{
    const QString path = file(QStringLiteral("huge.xml"), "<MachineConfiguration>\n<HostName>");
    {
        QFile huge(path);
        // Growing the file fills it with zero bytes, and a zero byte is not a character that XML
        // allows.
        ASSERT_TRUE(huge.resize(qint64(3) << 30));
    }
    const qint64 before = peakBytes();
    EXPECT_FALSE(root()->LoadXml(path));
    EXPECT_TRUE(errors().startsWith(path + QLatin1String(":2:"))) << errors().toStdString();
    logger->clear();
    EXPECT_TRUE(OrvexDB(path).readXMLFile(logger, false));
    EXPECT_TRUE(logger->texts(VANTEL::ERROR).value(0).startsWith(path + QLatin1String(":2:")));
    // Both reads together stay under 64 MiB, which shows neither one took in the 3 GiB.
    EXPECT_LT(peakBytes() - before, 64 * kMiB);
}

// --- files -------------------------------------------------------------------------

TEST_F(MalformedInput, EmptyFileDirectoryOrUnreadablePathIsReportedByEveryReader)
{
    // An empty file can be opened yet holds nothing, unlike the two paths below, which cannot be
    // opened at all.
    const QString empty = file(QStringLiteral("empty"), QByteArray());
    const QString regular = file(QStringLiteral("regular"), QByteArray("x"));
    const struct
    {
        const char* name;
        QString path;
        const char* xmlMessage;
        const char* binaryMessage;
    } cases[] = {
        {"empty file", empty, ":1:0: XML error: ", "MachineConfiguration: the binary representation is truncated"},
        {"directory", dir.path(), ": cannot open the file for reading", ": cannot open the file for reading"},
        {"path below a regular file", regular + QStringLiteral("/child"), ": cannot open the file for reading",
         ": cannot open the file for reading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logger->clear();
        EXPECT_FALSE(root()->LoadXml(c.path));
        EXPECT_TRUE(errors().contains(QLatin1String(c.xmlMessage))) << errors().toStdString();
        logger->clear();
        EXPECT_FALSE(root()->LoadBinary(c.path));
        EXPECT_TRUE(errors().contains(QLatin1String(c.binaryMessage))) << errors().toStdString();
        // With validation the binary loader throws for all three cases, including the empty file
        // that returned false above.
        EXPECT_THROW(root(true)->LoadBinary(c.path), VANTEL::BinaryParsingException);
    }
    // OrvexDB: a path it cannot open gives no tree; an empty file a tree whose
    // report begins with the XML error.
    EXPECT_FALSE(OrvexDB(regular + QStringLiteral("/child")).readXMLFile(logger, false));
    logger->clear();
    EXPECT_TRUE(OrvexDB(empty).readXMLFile(logger, false));
    // Unlike the unopenable path, an empty file gives OrvexDB a tree, and the first error it logs
    // is the XML reader's.
    EXPECT_TRUE(logger->texts(VANTEL::ERROR).value(0).startsWith(empty + QLatin1String(":1:0: XML error: ")));
}
