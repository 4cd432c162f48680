// Whole documents through the library's document functions: every form from
// bytes, devices and files, the form recognised from the content, and the
// reason and place of what cannot be read.

#include <OrvexDataBinder.h>

#include "RecordingLogger.h"
#include "ScratchFiles.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using orvex::DocumentForm;

// The macro is joined to the file name by string-literal concatenation, so it must expand to a
// string literal; every test here starts from this XML example.
const QString kExamplePath = QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml");

// A failed open is recorded as a non-fatal failure, so the calling test carries on with whatever
// readAll returns.
QByteArray exampleBytes()
{
    QFile file(kExamplePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// `form` starts as Binary, so the check that it became Xml shows that readDocumentFile wrote back
// the form it recognised. EXPECT rather than ASSERT keeps this returning a tree even when loading
// fails.
std::unique_ptr<orvex::MachineConfiguration> exampleTree()
{
    auto root = std::make_unique<orvex::MachineConfiguration>();
    DocumentForm form = DocumentForm::Binary;
    const orvex::DocumentError error = orvex::readDocumentFile(*root, kExamplePath, &form);
    EXPECT_FALSE(error.failed()) << error.describe(kExamplePath).toStdString();
    EXPECT_EQ(form, DocumentForm::Xml);
    return root;
}

// The label serves both as the SCOPED_TRACE text and as the scratch file name; any value other
// than Xml or Binary is named "compact".
const char* nameOf(DocumentForm form)
{
    return form == DocumentForm::Xml ? "xml" : form == DocumentForm::Binary ? "binary" : "compact";
}

} // namespace

// For each of the three forms, the written bytes must be recognised as that form from a buffer,
// from an open device and from a saved file, and each of the three reads must give a tree equal to
// the example.
TEST(DocumentForms, EveryFormRoundTripsThroughBytesDevicesAndFilesAndIsRecognised)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto example = exampleTree();
    ASSERT_TRUE(example->HasData());
    for (const DocumentForm form : {DocumentForm::Xml, DocumentForm::Binary, DocumentForm::Compact}) {
        SCOPED_TRACE(nameOf(form));
        const QByteArray bytes = orvex::writeDocument(*example, form);
        ASSERT_FALSE(bytes.isEmpty());
        // The second argument is the total size; here the whole buffer is passed, so the size
        // equals the bytes given.
        EXPECT_EQ(orvex::detectDocumentForm(bytes, bytes.size()), form);

        orvex::MachineConfiguration fromBytes;
        EXPECT_FALSE(orvex::readDocument(fromBytes, bytes, form).failed());
        EXPECT_TRUE(fromBytes == *example);

        QBuffer device;
        device.setData(bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        EXPECT_EQ(orvex::detectDocumentForm(device), form);
        // Recognising must leave the position at 0 because readDocument then reads the same device
        // from its start.
        EXPECT_EQ(device.pos(), 0) << "recognising a form consumes nothing";
        orvex::MachineConfiguration fromDevice;
        EXPECT_FALSE(orvex::readDocument(fromDevice, device, form).failed());
        EXPECT_TRUE(fromDevice == *example);

        const QString path = dir.filePath(QLatin1String(nameOf(form)));
        ASSERT_FALSE(orvex::saveDocumentFile(*example, path, form).failed());
        orvex::MachineConfiguration fromFile;
        // Starting at Xml means the Xml iteration cannot tell whether the call set `detected`; the
        // Binary and Compact iterations can.
        DocumentForm detected = DocumentForm::Xml;
        EXPECT_FALSE(orvex::readDocumentFile(fromFile, path, &detected).failed());
        EXPECT_EQ(detected, form);
        EXPECT_TRUE(fromFile == *example);
    }
    // The XML and binary forms are the base layer's, byte for byte.
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    // SaveXml and GetBinaryRepresentation are the element's own writers, and the document
    // functions must give identical bytes for those two forms.
    ASSERT_TRUE(example->SaveXml(saved));
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(orvex::writeDocument(*example, DocumentForm::Xml), savedFile.readAll());
    EXPECT_EQ(orvex::writeDocument(*example, DocumentForm::Binary), example->GetBinaryRepresentation());
}

// A host program reads a compact file with the library alone: the file is the
// magic, the schema's fingerprint and the compact record, and a file of
// another schema is refused rather than misread.
TEST(DocumentForms, HostReadsACompactFileAndRefusesOneOfAnotherSchema)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto example = exampleTree();
    QByteArray record;
    {
        QDataStream stream(&record, QIODevice::WriteOnly);
        example->GetVersionSpecificBinaryWithoutValidation(stream);
    }
    const QByteArray file = orvex::writeDocument(*example, DocumentForm::Compact);
    // The compact file is the 4-byte magic checked next, then four bytes of fingerprint, then the
    // record the element writes without validation. Its size is therefore 8 plus the record's
    // size.
    ASSERT_EQ(file.size(), 8 + record.size());
    EXPECT_EQ(file.left(4), QByteArray("OXC1"));
    EXPECT_EQ(file.mid(8), record);

    const QString path = writeScratchFile(dir, QStringLiteral("host.oxc"), file);
    orvex::MachineConfiguration host;
    // Starting at Xml lets the check below show that readDocumentFile reported Compact.
    DocumentForm form = DocumentForm::Xml;
    const orvex::DocumentError error = orvex::readDocumentFile(host, path, &form);
    EXPECT_FALSE(error.failed()) << error.describe(path).toStdString();
    EXPECT_EQ(form, DocumentForm::Compact);
    EXPECT_TRUE(host == *example);

    QByteArray otherSchema = file;
    // Byte 5 lies in bytes 4 to 7, the fingerprint. Flipping one bit there leaves the magic
    // intact, so the read gets past the magic and fails on the fingerprint.
    otherSchema[5] = char(otherSchema[5] ^ 0x40);
    orvex::MachineConfiguration refused;
    EXPECT_EQ(orvex::readDocument(refused, otherSchema, DocumentForm::Compact).describe(QStringLiteral("f")),
              QStringLiteral("f: the compact form's fingerprint is not this schema's: it was written for another "
                             "version of the schema"));
    // A refused read must leave the tree without data.
    EXPECT_FALSE(refused.HasData());
}

// describe("f") puts the name first; when the error has a place, the line follows, and in the
// empty case a column as well.
TEST(DocumentForms, UnreadableDocumentsGiveTheReasonAndItsPlace)
{
    const QByteArray example = exampleBytes();
    const QByteArray badKey = QByteArray(example).replace("<RecordFunctionKey>7</RecordFunctionKey>",
                                                          "<RecordFunctionKey>99</RecordFunctionKey>");
    const int badKeyLine = badKey.left(badKey.indexOf("99</RecordFunctionKey>")).count('\n') + 1;
    const struct
    {
        const char* name;
        QByteArray data;
        DocumentForm form;
        bool validate;
        QString expected; // the description of the error, or its start when `prefix`
        bool prefix;
    } cases[] = {
        {"empty", "", DocumentForm::Xml, false, QStringLiteral("f:1:0: XML error: "), true},
        {"mismatched tag", "<MachineConfiguration>\n  <Applications></Other>\n", DocumentForm::Xml, false,
         QStringLiteral("f:2:"), true},
        {"another root", "<Logging/>", DocumentForm::Xml, false,
         QStringLiteral("f: the root element is 'Logging', expected 'MachineConfiguration'"), false},
        {"entities", "<?xml version=\"1.0\"?>\n<!DOCTYPE M [<!ENTITY a \"b\">]>\n<MachineConfiguration/>",
         DocumentForm::Xml, false,
         QStringLiteral("f:2: the document declares entities, which a configuration does not accept"), false},
        {"rejected value while validating", badKey, DocumentForm::Xml, true, QStringLiteral("f:%1:").arg(badKeyLine),
         true},
        {"binary of a newer version", QByteArray("\0\0\0\7\0\0\0\0", 8), DocumentForm::Binary, false,
         QStringLiteral("f: MachineConfiguration: unsupported binary representation version 7"), false},
        {"compact form of another document", "<MachineConfiguration/>", DocumentForm::Compact, false,
         QStringLiteral("f: not a compact document"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvex::MachineConfiguration root;
        root.SetValidate(c.validate);
        const QString text = orvex::readDocument(root, c.data, c.form).describe(QStringLiteral("f"));
        // Prefix cases fix only the start, because the rest of the text comes from the XML parser.
        if (c.prefix)
            EXPECT_TRUE(text.startsWith(c.expected)) << text.toStdString();
        else
            EXPECT_EQ(text, c.expected);
    }
}

// A file in a binary form that is cut or damaged is still that form by its
// first bytes, and reading it names the damage with its byte counts; it is
// never read as XML.
TEST(DocumentForms, DamagedBinaryFormsAreRecognisedAndTheirDamageNamed)
{
    const auto example = exampleTree();
    const QByteArray tagged = orvex::writeDocument(*example, DocumentForm::Binary);
    const QByteArray compact = orvex::writeDocument(*example, DocumentForm::Compact);
    const QString taggedSize = QString::number(tagged.size());
    const QString compactSize = QString::number(compact.size());
    QByteArray badEntry = tagged; // the root's first entry claims far more bytes than its record has
    // Offset 12 is four bytes past the 8-byte header the cases below describe. The overwritten
    // bytes are therefore inside the record, and the failure is reported by the element's own
    // reading.
    badEntry.replace(12, 4, QByteArray::fromHex("7fffffff"));
    const struct
    {
        const char* name;
        QByteArray data;
        DocumentForm form;
        QString expected; // the description of the error, or its start when it ends in "..."
    } cases[] = {
        {"tagged cut in its version", QByteArray(2, '\0'), DocumentForm::Binary,
         QStringLiteral("f: the file is cut: the tagged record ends at byte 2 of its 8-byte header")},
        {"tagged without its length", QByteArray("\0\0\0\1", 4), DocumentForm::Binary,
         QStringLiteral("f: the file is cut: the tagged record ends at byte 4 of its 8-byte header")},
        {"tagged cut in its record", tagged.left(1000), DocumentForm::Binary,
         QStringLiteral("f: the file is cut: the tagged record ends at byte 1000 of ") + taggedSize},
        {"tagged with bytes after it", tagged + "abc", DocumentForm::Binary,
         QStringLiteral("f: the tagged record ends at byte %1, and 3 more byte(s) follow it").arg(taggedSize)},
        {"tagged with a damaged entry", badEntry, DocumentForm::Binary,
         QStringLiteral("f: the tagged record is damaged: MachineConfiguration::SetBinary(...): Length error...")},
        {"tagged with a negative length", QByteArray::fromHex("00000001ffffffff"), DocumentForm::Binary,
         QStringLiteral("f: the tagged record's header gives the length -1, which no record has")},
        {"compact cut in its magic", "OX", DocumentForm::Compact,
         QStringLiteral("f: the file is cut: the compact form ends at byte 2 of its 8-byte header")},
        {"compact without its fingerprint", "OXC1", DocumentForm::Compact,
         QStringLiteral("f: the file is cut: the compact form ends at byte 4 of its 8-byte header")},
        {"compact cut in its record", compact.left(1000), DocumentForm::Compact,
         QStringLiteral("f: the file is cut: it ends at byte 1000, inside the compact record")},
        {"compact with bytes after it", compact + "abc", DocumentForm::Compact,
         QStringLiteral("f: the compact record ends at byte %1, and 3 more byte(s) follow it").arg(compactSize)},
        {"XML in UTF-16", QByteArray::fromHex("003c004d"), DocumentForm::Xml, QStringLiteral("f:...")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Recognition works from the first bytes, so a case with no data could not test it.
        ASSERT_FALSE(c.data.isEmpty());
        // Only the first 8 bytes and the full size are given. The form must follow from the header
        // alone, even for cut or damaged files.
        EXPECT_EQ(orvex::detectDocumentForm(c.data.left(8), c.data.size()), c.form);
        orvex::MachineConfiguration root;
        const QString text = orvex::readDocument(root, c.data, c.form).describe(QStringLiteral("f"));
        // A trailing "..." marks an expected start; chopped(3) removes it before the comparison.
        if (c.expected.endsWith(QLatin1String("...")))
            EXPECT_TRUE(text.startsWith(c.expected.chopped(3))) << text.toStdString();
        else
            EXPECT_EQ(text, c.expected);
        // A binary or compact read must never fall back to the XML parser.
        EXPECT_FALSE(text.contains(QLatin1String("XML error")) && c.form != DocumentForm::Xml) << text.toStdString();
    }
}

// Open and write failures give a fixed phrase followed by the system's reason; the write case
// checks only the phrase.
TEST(DocumentForms, FilesThatCannotBeOpenedOrWrittenSayWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    orvex::MachineConfiguration root;
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    // Called without a form pointer, which the function accepts.
    EXPECT_EQ(orvex::readDocumentFile(root, missing).describe(missing),
              missing + QStringLiteral(": cannot open the file for reading: No such file or directory"));
    EXPECT_EQ(orvex::readDocumentFile(root, dir.path()).describe(dir.path()),
              dir.path() + QStringLiteral(": cannot open the file for reading: is a directory"));
    const QString below = dir.filePath(QStringLiteral("missing/new.xml"));
    EXPECT_TRUE(orvex::saveDocumentFile(root, below, DocumentForm::Xml)
                    .describe(below)
                    .startsWith(below + QStringLiteral(": cannot open the file for writing: ")));
    // The failed save must create neither the file nor its missing directory, so the temporary
    // directory stays empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Writing never throws, whatever the validation flag: what stops a write is
// returned as the logger got it, with the field's path where one field is the
// reason, and a saved file is left as it was.
TEST(DocumentForms, WritesThatFailReturnTheLoggersReasonAndNeverThrow)
{
    // Each case spoils a fresh copy of the example, then writes it both to bytes and to a file in
    // one form under one validation setting.
    struct Case
    {
        const char* name;
        std::function<void(orvex::MachineConfiguration&)> spoil;
        DocumentForm form;
        bool validate;
        bool fails;
        QString path; // of the field that is the reason
    };
    // A U+0001 control character, which XML 1.0 text cannot hold; the binary and compact cases
    // write it without failing.
    const auto uncarriable = [](orvex::MachineConfiguration& root) {
        root.GetApplications().GetBasic().GetLogging().SetLoggerDataPath(QStringLiteral("C:\\log\x01"));
    };
    // Per the cases, this makes the write fail only with validation on, and then with no field
    // path.
    const auto incomplete = [](orvex::MachineConfiguration& root) { root.ResetHostName(); };
    const QString loggerDataPath = QStringLiteral("Applications/Basic/Logging/LoggerDataPath");
    const std::vector<Case> cases{
        {"text XML cannot carry", uncarriable, DocumentForm::Xml, false, true, loggerDataPath},
        {"text XML cannot carry, validating", uncarriable, DocumentForm::Xml, true, true, loggerDataPath},
        {"text XML cannot carry, binary form", uncarriable, DocumentForm::Binary, true, false, QString()},
        {"text XML cannot carry, compact form", uncarriable, DocumentForm::Compact, false, false, QString()},
        {"a required value missing", incomplete, DocumentForm::Xml, false, false, QString()},
        {"a required value missing, validating", incomplete, DocumentForm::Xml, true, true, QString()},
        {"a required value missing, validating, binary", incomplete, DocumentForm::Binary, true, true, QString()},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree per case, so one case's spoiling never reaches the next.
        const auto root = exampleTree();
        c.spoil(*root);
        auto logger = makeRecordingLogger();
        root->SetLogger(logger);
        root->SetValidate(c.validate);

        orvex::DocumentError error;
        QByteArray bytes;
        // The failure comes back through the error pointer; no exception may escape.
        EXPECT_NO_THROW(bytes = orvex::writeDocument(*root, c.form, &error));
        EXPECT_EQ(bytes.isEmpty(), c.fails);
        // Together with the line above, the bytes are empty exactly when the error reports
        // failure.
        EXPECT_EQ(error.failed(), c.fails);
        EXPECT_EQ(error.path, c.path);
        if (c.fails) {
            // The returned message is the first ERROR text the logger recorded.
            EXPECT_EQ(error.message, logger->texts(VANTEL::ERROR).value(0));
        }

        // "kept" is written first so that the check below can tell whether the save replaced it:
        // the file still says "kept" exactly in the failing cases.
        const QString file = writeScratchFile(dir, QStringLiteral("saved"), "kept");
        orvex::DocumentError saved;
        EXPECT_NO_THROW(saved = orvex::saveDocumentFile(*root, file, c.form));
        // Saving must report the same message and path as writing to bytes did.
        EXPECT_EQ(saved.message, error.message);
        EXPECT_EQ(saved.path, error.path);
        QFile back(file);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll() == "kept", c.fails);
    }
}
