// The example configuration shipped in examples/: complete, valid, canonical,
// and carried unchanged through every serialized form.

#include <OrvexDataBinder.h>
#include <orvex/Descriptors.h>
#include <runtime/Descriptors.h>

#include "RecordingLogger.h"
#include <orvex/Walk.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// ORVEX_EXAMPLE_DIR must expand to a string literal, since it is joined to the file name by
// adjacent-literal concatenation.
const QString kExamplePath = QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml");

// Returns an empty array when the file cannot be opened. SetUp treats that as a failure, and an
// existing empty file looks the same.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

class ExampleDocument : public ::testing::Test
{
protected:
    // The ASSERTs stop the test when the file is unreadable or does not parse. The document is
    // read with the second argument false, into the logger that later tests expect to stay empty.
    void SetUp() override
    {
        text = fileContent(kExamplePath);
        ASSERT_FALSE(text.isEmpty()) << "cannot read " << kExamplePath.toStdString();
        root = OrvexDB(kExamplePath).readXMLFile(logger, false);
        ASSERT_TRUE(root);
    }

    // Writes to saved.xml in the test's temporary directory, overwriting it on each call, and
    // returns the bytes for a byte-exact comparison.
    QByteArray savedText(const orvex::MachineConfiguration& element)
    {
        const QString path = dir.filePath(QStringLiteral("saved.xml"));
        EXPECT_TRUE(element.SaveXml(path));
        return fileContent(path);
    }

    std::shared_ptr<RecordingLogger> logger = makeRecordingLogger();
    std::shared_ptr<orvex::MachineConfiguration> root;
    QByteArray text;
    QTemporaryDir dir;
};

TEST_F(ExampleDocument, EveryElementClassOfTheSchemaOccursInTheDocument)
{
    QSet<QString> found;
    // Walks only the children that are present and collects their object names. These names are
    // compared with the schema's class names.
    orvex::forEachElement(*root, orvex::WalkChildren::Present,
                          [&](const orvex::Element& element) { found.insert(element.GetObjectName()); });
    QStringList missing;
    for (const orvex::ClassInfo* info : orvex::allClasses()) {
        if (!found.contains(info->name))
            missing << info->name;
    }
    // The class count is pinned, so adding or removing a schema class shows up here as well.
    EXPECT_EQ(orvex::allClasses().size(), 131);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ExampleDocument, ReadsWithoutAnyFindingWithAndWithoutValidation)
{
    EXPECT_EQ(logger->texts(), QStringList());

    auto strictLogger = makeRecordingLogger();
    const auto strict = OrvexDB(kExamplePath).readXMLFile(strictLogger, true);
    ASSERT_TRUE(strict);
    EXPECT_NO_THROW(strict->Check());
    strict->Check(true);
    EXPECT_EQ(strictLogger->texts(), QStringList());
    EXPECT_TRUE(strict->HasData());
    // Reading with the second argument true gives a tree equal to the one read in SetUp.
    EXPECT_TRUE(*strict == *root);
}

TEST_F(ExampleDocument, SecretsHoldPlaceholdersNotTheBuiltInDefaults)
{
    const orvex::Applications& apps = root->GetApplications();
    const orvex::Ombrel& ombrel = apps.GetOmbrel();
    // Each secret is compared with its built-in default, which it must not equal.
    EXPECT_NE(ombrel.GetDbPassword(), ombrel.GetDefaultDbPassword());
    EXPECT_NE(ombrel.GetDbUserName(), ombrel.GetDefaultDbUserName());
    // The same check is applied to the Stargate of each RadioNetDRV driver.
    for (const orvex::RadioNetDRV& driver : apps.GetRadioNet().GetRadioNetDRV()) {
        const orvex::Stargate& stargate = driver.GetStargate();
        EXPECT_NE(stargate.GetConfigPwd(), stargate.GetDefaultConfigPwd());
        EXPECT_NE(stargate.GetConfigUser(), stargate.GetDefaultConfigUser());
    }
    EXPECT_TRUE(apps.GetLogin().GetLoginApplication().IsAutoLoginPasswordSet());
}

TEST_F(ExampleDocument, IsInCanonicalFormSoReadThenWriteGivesTheSameText)
{
    // Saving the tree just read must reproduce the file byte for byte.
    EXPECT_EQ(savedText(*root), text);
}

// Each serialized form read back into a fresh root gives an equal tree, and the
// tree writes the original document again.
TEST_F(ExampleDocument, EverySerializedFormGivesBackAnEqualTree)
{
    // Each form has a name for the trace and a roundTrip that fills the second tree from the
    // first.
    struct Form
    {
        const char* name;
        std::function<void(const orvex::MachineConfiguration&, orvex::MachineConfiguration&)> roundTrip;
    };
    const Form forms[] = {
        {"XML text", [](const orvex::MachineConfiguration& from,
                        orvex::MachineConfiguration& to) { EXPECT_TRUE(to.SetXmlString(from.GetXmlString())); }},
        {"tagged record",
         [](const orvex::MachineConfiguration& from, orvex::MachineConfiguration& to) {
             QByteArray data = from.GetBinaryRepresentation();
             // A fatal assertion inside this void lambda ends only the lambda, not the whole test.
             ASSERT_FALSE(data.isEmpty());
             EXPECT_TRUE(to.SetBinaryRepresentation(data));
         }},
        {"compact form",
         [](const orvex::MachineConfiguration& from, orvex::MachineConfiguration& to) {
             QByteArray data;
             {
                 QBuffer buffer(&data);
                 buffer.open(QIODevice::WriteOnly);
                 QDataStream out(&buffer);
                 from.GetVersionSpecificBinaryWithoutValidation(out);
             }
             QDataStream in(data);
             to.SetVersionSpecificBinaryWithoutValidation(in);
             // Reading must consume exactly what was written: the stream reports no error and no
             // bytes are left over.
             EXPECT_EQ(in.status(), QDataStream::Ok);
             EXPECT_TRUE(in.atEnd());
         }},
    };
    // Every form runs with validation off and then on, and the setting is applied to the source
    // root as well.
    for (bool validate : {false, true}) {
        root->SetValidate(validate);
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(form.name) + (validate ? ", validation on" : ", validation off"));
            orvex::MachineConfiguration copy;
            auto copyLogger = makeRecordingLogger();
            copy.SetLogger(copyLogger);
            copy.SetValidate(validate);
            form.roundTrip(*root, copy);
            // Both == and != are checked, since they are separate operators.
            EXPECT_TRUE(copy == *root);
            EXPECT_FALSE(copy != *root);
            // The copy must also write the original file text, not merely compare equal to the
            // root.
            EXPECT_EQ(savedText(copy), text);
            EXPECT_EQ(copyLogger->texts(), QStringList());
        }
    }
    // Nothing is logged on the root across all round trips.
    EXPECT_EQ(logger->texts(), QStringList());
}

} // namespace
