/*
 * Exercises the document methods of generated elements: XML as a string and as files, the
 * version-tagged binary representation in plain, compressed and streamed forms, and MergeVTObject.
 * The element's validation flag chooses how a failure shows: with it off the method returns false
 * and logs one error; with it on it throws. Reading back is judged by operator== or
 * probe::Access::same against the element that was written. The helpers supply a sample
 * JobManagement and whole-file reads and writes.
 */
#include <OrvexDataBinder.h>

#include "FilledTree.h"
#include "ProbeElements.h"
#include "RecordingLogger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The values include a carriage return, markup characters and an empty list entry, so the round
// trips below must keep what XML escapes or normalises.
orvex::JobManagement sampleManagement()
{
    orvex::JobManagement management;
    management.SetCommonExeName(QStringLiteral("\rjm <x>.exe"));
    management.AppendAdditionalJobManagementDependency(QStringLiteral("\r"));
    management.AppendAdditionalJobManagementDependency(QStringLiteral(""));
    management.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    return management;
}

// Returns empty bytes when the file cannot be opened, so a later comparison fails instead of
// stopping the test.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT ends only this helper; the calling test keeps running.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

// --- XML documents ----------------------------------------------------------

TEST(Document, XmlStringIsTheRootElementIndentedByFourSpaces)
{
    orvex::JobManagement management;
    management.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    // Each nesting level is indented four spaces, and this declaration has no encoding attribute,
    // unlike the one SaveXml writes.
    EXPECT_EQ(management.GetXmlString(),
              QStringLiteral("<?xml version=\"1.0\"?>\n"
                             "<JobManagement>\n"
                             "    <ActiveJobList>\n"
                             "        <AutoStart_ActiveJobList>true</AutoStart_ActiveJobList>\n"
                             "    </ActiveJobList>\n"
                             "</JobManagement>\n"));
}

TEST(Document, XmlStringOfEveryFilledClassReadsBackEqualDespiteIndentation)
{
    // Every class is filled, written to XML, read into a fresh probe element and compared; reading
    // must also log nothing.
    for (const orvex::ClassInfo* info : orvex::allClasses()) {
        auto written = filled::filledElement(*info);
        const QString xml = written->GetXmlString();
        auto read = probe::create(*info);
        auto logger = makeRecordingLogger();
        read->SetLogger(logger);
        EXPECT_TRUE(read->SetXmlString(xml)) << xml.toStdString();
        EXPECT_TRUE(probe::Access::same(*read, *written)) << xml.toStdString();
        EXPECT_TRUE(nothingLogged(*logger));
    }
}

TEST(Document, UnusableXmlStringIsReportedLoggedOrThrownByTheValidationFlag)
{
    const struct
    {
        const char* name;
        const char* xml;
        const char* message; // exact text, or null when only the start is fixed
        const char* messageStart;
    } cases[] = {
        {"empty text", "", nullptr, "<string>:1:0: XML error: "},
        {"another root", "<Logging/>", "<string>: the root element is 'Logging', expected 'ActiveJobList'", nullptr},
        {"not XML", "not xml at all", nullptr, "<string>:1:"},
        {"premature end", "<ActiveJobList><AutoStart_ActiveJobList>true</AutoStart_ActiveJobList>", nullptr,
         "<string>:1:"},
        {"mismatched tag", "<ActiveJobList></Other>", nullptr, "<string>:1:"},
    };
    // Each text is read twice: once logging, where exactly one error must appear, and once with
    // validation on, where InvalidXmlException must be thrown.
    for (const auto& c : cases) {
        {
            orvex::ActiveJobList list;
            auto logger = makeRecordingLogger();
            list.SetLogger(logger);
            EXPECT_FALSE(list.SetXmlString(QLatin1String(c.xml))) << c.name;
            const QStringList errors = logger->texts(VANTEL::ERROR);
            ASSERT_EQ(errors.size(), 1) << c.name;
            if (c.message)
                EXPECT_EQ(errors[0].toStdString(), c.message) << c.name;
            else
                EXPECT_TRUE(errors[0].startsWith(QLatin1String(c.messageStart)))
                    << c.name << ": " << errors[0].toStdString();
        }
        {
            orvex::ActiveJobList list;
            list.SetValidate(true);
            EXPECT_THROW(list.SetXmlString(QLatin1String(c.xml)), VANTEL::InvalidXmlException) << c.name;
        }
    }
}

TEST(Document, SaveXmlWritesAUtf8DocumentThatLoadXmlReadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("management.xml"));
    const orvex::JobManagement management = sampleManagement();
    ASSERT_TRUE(management.SaveXml(path));
    const QByteArray bytes = readFile(path);
    // The saved file's declaration names UTF-8, which the string form leaves out.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<JobManagement>\n    <CommonExeName>"))
        << bytes.constData();

    orvex::JobManagement loaded;
    EXPECT_TRUE(loaded.LoadXml(path));
    EXPECT_TRUE(loaded == management);

    orvex::JobManagement fromFile;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // LoadXml also accepts a device that is already open.
    EXPECT_TRUE(fromFile.LoadXml(&file));
    EXPECT_TRUE(fromFile == management);
}

TEST(Document, FilesThatCannotBeUsedAreReportedAndLeaveNoFileBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    auto logger = makeRecordingLogger();
    orvex::JobManagement management = sampleManagement();
    management.SetLogger(logger);

    EXPECT_FALSE(management.LoadXml(missing));
    EXPECT_FALSE(management.LoadXml(dir.path()));
    QFile closed(missing);
    EXPECT_FALSE(management.LoadXml(&closed));
    EXPECT_FALSE(management.LoadXml(static_cast<QFile*>(nullptr)));
    EXPECT_FALSE(management.LoadBinary(missing));
    // One error each from the five failed loads above: a missing file, a directory, an unopened
    // QFile, a null device and a missing binary file.
    EXPECT_EQ(logger->texts(VANTEL::ERROR).size(), 5) << logger->texts().join(QLatin1Char('\n')).toStdString();

    // Cleared so that the save failure is counted alone.
    logger->clear();
    const QString inMissingDir = dir.filePath(QStringLiteral("no/such/dir/out.xml"));
    EXPECT_FALSE(management.SaveXml(inMissingDir));
    EXPECT_EQ(logger->texts(VANTEL::ERROR).size(), 1);
    EXPECT_FALSE(QFile::exists(inMissingDir));

    // A failing write leaves the previous file as it was.
    const QString existing = dir.filePath(QStringLiteral("existing.xml"));
    writeFile(existing, "previous");
    // A default Logging with validation on: its save throws OutOfRangeException, and the existing
    // file must keep "previous".
    orvex::Logging incomplete;
    incomplete.SetValidate(true);
    EXPECT_THROW(incomplete.SaveXml(existing), VANTEL::OutOfRangeException);
    EXPECT_EQ(readFile(existing), QByteArray("previous"));

    orvex::JobManagement strict;
    strict.SetValidate(true);
    // With validation on, the same missing file throws instead of logging.
    EXPECT_THROW(strict.LoadXml(missing), VANTEL::InvalidXmlException);
    EXPECT_THROW(strict.LoadBinary(missing), VANTEL::BinaryParsingException);
}

// --- binary representations -------------------------------------------------

TEST(Document, BinaryRepresentationIsTheVersionThenTheTaggedRecord)
{
    orvex::ActiveJobList list;
    list.SetAutoStart_ActiveJobList(true);
    EXPECT_EQ(list.GetVersion(), 1);
    // The version comes first, then the record. The expected bytes are fixed, so any change to the
    // format fails here.
    EXPECT_EQ(list.GetBinaryRepresentation().toHex().toStdString(), "0000000100000009c9bc74fc0000000101");
    // qUncompress of the compressed form must restore the plain bytes.
    EXPECT_EQ(qUncompress(list.GetCompressedBinaryRepresentation()), list.GetBinaryRepresentation());

    QByteArray streamed;
    {
        QDataStream out(&streamed, QIODevice::WriteOnly);
        EXPECT_TRUE(list.GetBinaryRepresentation(out));
    }
    EXPECT_EQ(streamed, list.GetBinaryRepresentation());

    QByteArray compressed;
    {
        QDataStream out(&compressed, QIODevice::WriteOnly);
        EXPECT_TRUE(list.GetCompressedBinaryRepresentation(out));
    }
    // The stream overload writes the compressed bytes as one QByteArray, so reading a QByteArray
    // back yields them.
    QDataStream in(compressed);
    QByteArray packed;
    in >> packed;
    EXPECT_EQ(qUncompress(packed), list.GetBinaryRepresentation());
}

TEST(Document, BinaryRepresentationReadsBackFromBytesStreamsAndFiles)
{
    const orvex::JobManagement management = sampleManagement();
    QByteArray data = management.GetBinaryRepresentation();

    orvex::JobManagement fromBytes;
    EXPECT_TRUE(fromBytes.SetBinaryRepresentation(data));
    EXPECT_TRUE(fromBytes == management);

    QDataStream in(data);
    orvex::JobManagement fromStream;
    EXPECT_TRUE(fromStream.SetBinaryRepresentation(in));
    // The stream read must consume exactly the representation and leave nothing behind.
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(fromStream == management);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("management.bin"));
    writeFile(path, data);
    orvex::JobManagement fromFile;
    EXPECT_TRUE(fromFile.LoadBinary(path));
    EXPECT_TRUE(fromFile == management);
}

TEST(Document, BinaryRepresentationWithoutDataIsEmptyWhenValidationIsOn)
{
    testclasses::ProbeItem empty;
    empty.GetProbePart(); // passes Check, has no data
    empty.SetValidate(true);
    // With validation on, an element without data gives empty output, and the stream overloads
    // return false and write nothing.
    EXPECT_TRUE(empty.GetBinaryRepresentation().isEmpty());
    EXPECT_TRUE(empty.GetCompressedBinaryRepresentation().isEmpty());
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    EXPECT_FALSE(empty.GetBinaryRepresentation(out));
    EXPECT_FALSE(empty.GetCompressedBinaryRepresentation(out));
    EXPECT_TRUE(data.isEmpty());
}

TEST(Document, UnusableBinaryRepresentationIsReportedLoggedOrThrownByTheValidationFlag)
{
    const struct
    {
        const char* name;
        const char* hex;
        const char* message;
    } cases[] = {
        {"empty", "", "ActiveJobList: the binary representation is truncated"},
        {"header cut short", "0000000100", "ActiveJobList: the binary representation is truncated"},
        {"version 0", "0000000000000000", "ActiveJobList: unsupported binary representation version 0"},
        {"later version", "0000000200000000", "ActiveJobList: unsupported binary representation version 2"},
    };
    for (const auto& c : cases) {
        QByteArray data = QByteArray::fromHex(c.hex);
        {
            orvex::ActiveJobList list;
            auto logger = makeRecordingLogger();
            list.SetLogger(logger);
            // With validation off, the read returns false, logs exactly this error text, and
            // leaves the element uninitialised.
            EXPECT_FALSE(list.SetBinaryRepresentation(data)) << c.name;
            EXPECT_EQ(logger->texts(VANTEL::ERROR), QStringList{QLatin1String(c.message)}) << c.name;
            EXPECT_FALSE(list.IsInitialized()) << c.name;
        }
        {
            orvex::ActiveJobList list;
            list.SetValidate(true);
            EXPECT_THROW(list.SetBinaryRepresentation(data), VANTEL::BinaryParsingException) << c.name;
        }
    }

    // A record whose lengths do not add up always throws.
    QByteArray cut = QByteArray::fromHex("0000000100000009c9bc74fc00000001");
    orvex::ActiveJobList list;
    // These bytes are one shorter than the representation checked in the first binary test; the
    // read throws even though the validation flag was never set.
    EXPECT_THROW(list.SetBinaryRepresentation(cut), VANTEL::BinaryParsingException);
}

TEST(Document, MergeAppliesTheFieldsTheOtherElementWritesAndRefusesAnotherClass)
{
    orvex::JobManagement target;
    target.SetCommonExeName(QStringLiteral("kept"));
    orvex::JobManagement other;
    other.GetActiveJobList().SetAutoStart_ActiveJobList(true);
    other.AppendAdditionalJobManagementDependency(QStringLiteral("dep"));
    // Fields that `other` sets are taken over, while CommonExeName, which `other` leaves unset,
    // stays "kept".
    EXPECT_TRUE(target.MergeVTObject(other));
    EXPECT_EQ(target.GetCommonExeName(), QStringLiteral("kept"));
    EXPECT_TRUE(target.GetActiveJobList().GetAutoStart_ActiveJobList());
    // std::as_const selects the const overload of the getter.
    EXPECT_EQ(std::as_const(target).GetAdditionalJobManagementDependency(), QVector<QString>{QStringLiteral("dep")});

    const orvex::JobManagement before = target;
    // An element of another class is refused, and the target stays equal to its copy from before.
    EXPECT_FALSE(target.MergeVTObject(orvex::Logging()));
    EXPECT_TRUE(target == before);
}
