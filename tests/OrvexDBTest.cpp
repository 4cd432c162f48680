// Reading the configuration file through OrvexDB: what comes back, what is
// logged, and what the returned tree carries.

#include <OrvexDataBinder.h>

#include "ElementProbe.h"
#include "RecordingLogger.h"

#include <QFile>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace {

const QString kExamplePath = QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml");
// With validation on, a read that ends in an exception logs one line with this prefix; the tests
// count those lines to count exceptions.
const QString kCatched = QStringLiteral("Catched the following exception in OrvexDB::readXMLFile: ");

QByteArray exampleText()
{
    QFile file(kExamplePath);
    // An unreadable example gives an empty array, and each test that searches it then fails at its
    // own assertion.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when none of the root's fields is set, even ones an empty document would not set.
bool noRootFieldSet(const orvex::MachineConfiguration& root)
{
    return !root.IsversionSet() && !root.IsCfgSorvelXmlPathSet() && !root.IsHostNameSet() &&
           !root.IsSorvelDataDirSet() && !root.IsSorvelProgramDirSet() && !root.IsSorvelVersionSet() &&
           !root.IsApplicationsSet() && !root.IsFrameSet() && !root.IsaddonsSet();
}

QStringList linesStartingWith(const RecordingLogger& logger, const QString& prefix)
{
    QStringList out;
    // Looks at messages of every level, since the exception line is matched only by its prefix.
    for (const QString& text : logger.texts()) {
        if (text.startsWith(prefix))
            out << text;
    }
    return out;
}

class OrvexDBRead : public ::testing::Test
{
protected:
    QString writeFile(const QByteArray& content)
    {
        // Each call writes the same file name with Truncate, so each case replaces what the one
        // before it wrote.
        const QString path = dir.filePath(QStringLiteral("CfgSorvel.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    std::shared_ptr<orvex::MachineConfiguration> read(const QString& path, bool validate)
    {
        // A fresh OrvexDB per read, so only the path and validate differ from one call to the
        // next.
        return OrvexDB(path).readXMLFile(logger, validate);
    }

    QTemporaryDir dir;
    std::shared_ptr<RecordingLogger> logger = makeRecordingLogger();
};

TEST_F(OrvexDBRead, PathThatCannotBeOpenedGivesAnEmptyPointerAndLogsNothing)
{
    const QString paths[] = {dir.filePath(QStringLiteral("missing.xml")), dir.path()};
    for (const QString& path : paths) {
        for (bool validate : {false, true}) {
            SCOPED_TRACE(path.toStdString() + (validate ? " validate" : ""));
            // Both a missing file and a directory give no tree at all, and nothing is logged in
            // either mode.
            EXPECT_FALSE(read(path, validate));
            EXPECT_EQ(logger->texts(), QStringList());
        }
    }
}

// Without validation the reporting-only check names every missing required
// field: the root's own and those of its required child Frame.
TEST_F(OrvexDBRead, EmptyOrNonXmlFileGivesAnEmptyRootAndTheMissingRequiredFields)
{
    const QStringList missingRequired = {
        QStringLiteral("MachineConfiguration: Please set CfgSorvelXmlPath properly."),
        QStringLiteral("MachineConfiguration: Please set HostName properly."),
        QStringLiteral("MachineConfiguration: Please set SorvelDataDir properly."),
        QStringLiteral("MachineConfiguration: Please set SorvelProgramDir properly."),
        QStringLiteral("MachineConfiguration: Please set SorvelVersion properly."),
        QStringLiteral("Administration: Please set MapViewPort properly."),
        QStringLiteral("Administration: Please set MyIPAddress properly."),
        QStringLiteral("UserInterface: Please set Branding properly."),
    };
    // An empty file, plain text and JSON all fail as XML, yet each still gives a root.
    const QByteArray contents[] = {QByteArray(), QByteArray("this is not a configuration\n"),
                                   QByteArray("{\"HostName\": \"NORTH-WS01\"}")};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        const QString path = writeFile(content);

        logger->clear();
        const auto lenient = read(path, false);
        ASSERT_TRUE(lenient);
        EXPECT_TRUE(noRootFieldSet(*lenient));
        const QStringList errors = logger->texts(VANTEL::ERROR);
        // The parse report comes first, so only the tail of the error list is compared with the
        // missing fields.
        ASSERT_GE(errors.size(), missingRequired.size());
        EXPECT_EQ(errors.mid(errors.size() - missingRequired.size()), missingRequired);
        // Without validation nothing is thrown, so no line carries the exception prefix.
        EXPECT_EQ(linesStartingWith(*logger, kCatched), QStringList());

        logger->clear();
        const auto strict = read(path, true);
        ASSERT_TRUE(strict);
        EXPECT_TRUE(noRootFieldSet(*strict));
        // With validation the read ends in one exception, and the check that names the missing
        // fields never runs.
        EXPECT_EQ(linesStartingWith(*logger, kCatched).size(), 1);
        EXPECT_FALSE(logger->texts().contains(missingRequired.first()));
    }
}

// One rejected value in an otherwise complete document: without validation the
// whole tree is read and the value kept; with it the read ends at that value.
TEST_F(OrvexDBRead, BadValueIsKeptWithoutValidationAndEndsTheReadWithIt)
{
    struct Case
    {
        const char* what;
        QByteArray good;
        QByteArray bad;
        // setterMessage is the warning logged when the value is set, finding is the error from the
        // later check, and exceptionType is what validation throws with the same message.
        QString setterMessage;
        QString finding;
        QString exceptionType;
    };
    const Case cases[] = {
        {"unknown enumeration key", "<DbType>QPSQL</DbType>", "<DbType>QMYSQL</DbType>",
         QStringLiteral("enum is not valid (classname=Ombrel,membername=m_dbType)"),
         QStringLiteral("Ombrel: Please set DbType properly."), QStringLiteral("OutOfRangeException")},
        {"value out of range", "<QueryShutdown>2</QueryShutdown>", "<QueryShutdown>3</QueryShutdown>",
         QStringLiteral("Parameters for m_queryShutdown are not set within range (0, 2) in 'LocateClient'."),
         QStringLiteral("LocateClient: Please set QueryShutdown properly."), QStringLiteral("OutOfRangeException")},
        {"rotor offset out of range", "<AzOffset>347</AzOffset>", "<AzOffset>361</AzOffset>",
         QStringLiteral("Parameters for m_azOffset are not set within range (0, 360) in 'RotorDriver'."),
         QStringLiteral("RotorDriver: Please set AzOffset properly."), QStringLiteral("OutOfRangeException")},
    };
    // The example is read with its own logger so its reports stay out of the fixture's logger.
    const auto example = OrvexDB(kExamplePath).readXMLFile(makeRecordingLogger(), false);
    ASSERT_TRUE(example);
    const QByteArray original = exampleText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray content = original;
        const int at = content.indexOf(c.good);
        ASSERT_GE(at, 0);
        // Only the first occurrence is replaced, so exactly one value in the document differs.
        content.replace(at, c.good.size(), c.bad);
        const QString path = writeFile(content);

        logger->clear();
        const auto lenient = read(path, false);
        ASSERT_TRUE(lenient);
        // Exactly two entries: the setter's warning while reading, then the finding from the later
        // check.
        ASSERT_EQ(logger->entries.size(), 2u) << logger->texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(logger->entries[0].level, VANTEL::WARNING);
        EXPECT_EQ(logger->entries[0].text, c.setterMessage);
        EXPECT_EQ(logger->entries[1].level, VANTEL::ERROR);
        EXPECT_EQ(logger->entries[1].text, c.finding);
        // The whole tree is there, the bad value in place of the good one.
        EXPECT_TRUE(lenient->IsaddonsSet());
        EXPECT_TRUE(*lenient != *example);
        // The left part up to and including '>' is the start tag, so "<DbType>QMYSQL</DbType>"
        // checks that "<DbType>" is written back out.
        EXPECT_TRUE(lenient->GetXmlString().toUtf8().contains(c.bad.left(c.bad.indexOf('>') + 1)));

        logger->clear();
        const auto strict = read(path, true);
        ASSERT_TRUE(strict);
        const QStringList catched = linesStartingWith(*logger, kCatched);
        ASSERT_EQ(catched.size(), 1) << logger->texts().join(QLatin1Char('\n')).toStdString();
        // The line is the prefix, the exception type, a colon and the setter's message, for
        // example prefix + "OutOfRangeException:" + the range text.
        EXPECT_EQ(catched.first(), kCatched + c.exceptionType + QLatin1Char(':') + c.setterMessage);
        // It is also the last line, so nothing was logged after the exception.
        EXPECT_EQ(logger->texts().last(), catched.first());
        // Read up to the bad value: what precedes it is there, what follows
        // it is not.
        EXPECT_TRUE(strict->IsHostNameSet());
        EXPECT_TRUE(std::as_const(*strict).GetApplications().IsTiraxITSet());
        EXPECT_FALSE(strict->IsFrameSet());
        EXPECT_FALSE(strict->IsaddonsSet());
    }
}

TEST_F(OrvexDBRead, EveryElementOfTheTreeCarriesTheLoggerAndTheFlag)
{
    for (bool validate : {false, true}) {
        SCOPED_TRACE(validate ? "validate" : "no validation");
        const auto root = read(kExamplePath, validate);
        ASSERT_TRUE(root);
        int elements = 0;
        // Walks the whole tree and counts its elements; checking both flag values shows the flag
        // is passed on, not simply defaulted.
        EXPECT_TRUE(probe::everyElementCarries(*root, validate, logger, &elements));
        // The full example has more than 131 elements, so a walk that stopped early would fall
        // short of the bound.
        EXPECT_GT(elements, 131);
    }
}

TEST_F(OrvexDBRead, PartialTreeAfterAFailedReadCarriesTheLoggerAndTheFlag)
{
    QByteArray content = exampleText();
    content.replace("<DbType>QPSQL</DbType>", "<DbType>QMYSQL</DbType>");
    // The read with validation ends at DbType, so the tree returned is only partly built.
    const auto root = read(writeFile(content), true);
    ASSERT_TRUE(root);
    int elements = 0;
    EXPECT_TRUE(probe::everyElementCarries(*root, true, logger, &elements));
    // Even cut short, the tree has more than 20 elements, each with the logger and the flag.
    EXPECT_GT(elements, 20);
}

} // namespace
