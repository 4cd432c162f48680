// The check of one document as findings: each mistake one finding, at its
// line, with its rule, the text as written and words made from the data;
// and a logger that takes findings sees the texts a plain logger sees, plus
// the values behind them.

#include "RecordingLogger.h"
#include "cli/DocumentEdits.h"

#include <orvex/DocumentCheck.h>
#include <orvex/Finding.h>
#include <orvex/MachineConfiguration.h>

#include <gtest/gtest.h>

#include <QFile>

#include <sstream>

namespace {

QByteArray example()
{
    QFile file(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

std::string shown(const orvex::Finding& f)
{
    std::ostringstream os;
    os << f.line << ':' << f.column << ' ' << orvex::ruleName(f.rule).toStdString() << ' ' << f.fullPath().toStdString()
       << ": " << orvex::describe(f).toStdString();
    return os.str();
}

std::string listed(const QVector<orvex::Finding>& findings)
{
    std::ostringstream os;
    for (const orvex::Finding& f : findings)
        os << shown(f) << '\n';
    return os.str();
}

// Each mistake gives exactly one finding, which says what a maintainer needs
// in the words of the schema; no member name of the library shows.
TEST(DocumentCheck, EachMistakeIsOneFindingWordedFromItsData)
{
    const QByteArray ex = example();
    const struct
    {
        const char* name;
        QByteArray data;
        orvex::Rule rule;
        int line;
        const char* path;
        const char* written; // null: no text as written
        const char* says;
    } cases[] = {
        {"number outside its range", replaced(ex, "<AzOffset>12<", "<AzOffset>400<"), orvex::Rule::ValueOutOfRange,
         lineOf(ex, "<AzOffset>12<"), "Applications/RadioNet/RotorDriver[1]/AzOffset", "400",
         "400 is outside 0..360"},
        {"key in another case", replaced(ex, "<DbType>QPSQL<", "<DbType>qpsql<"), orvex::Rule::NotAKey,
         lineOf(ex, "<DbType>"), "Applications/Ombrel/DbType", "qpsql",
         "'qpsql' is not one of QPSQL | QOCI (keys are case-sensitive)"},
        {"required value with a default left out",
         replaced(ex, "<ReportEditScreenShotDir>Report\\Temp</ReportEditScreenShotDir>", ""),
         orvex::Rule::RequiredMissing, lineOf(ex, "<ToReport>"), "Frame/ToReport/ReportEditScreenShotDir", nullptr,
         "required (its default is \"Report\\Temp\")"},
        {"bool read leniently", replaced(ex, "<OverwriteLogger>false<", "<OverwriteLogger>no<"),
         orvex::Rule::LenientText, lineOf(ex, "<OverwriteLogger>"), "Applications/Basic/Logging/OverwriteLogger", "no",
         "'no' is not true or false; it reads as true"},
        // One mistake, one finding: the misspelt container names the name
        // meant and what is therefore missing; the parent says nothing more.
        {"misspelt container", replaced(replaced(ex, "<Logging>", "<Loging>"), "</Logging>", "</Loging>"),
         orvex::Rule::UnknownName, lineOf(ex, "<Logging>"), "Applications/Basic/Loging", nullptr,
         "did you mean 'Logging'? The required element 'Logging' is therefore missing."},
        {"not well formed", replaced(ex, "</HostName>", "</Hostname>"), orvex::Rule::NotWellFormed,
         lineOf(ex, "<HostName>"), "", nullptr, "The element open here is 'HostName'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.isEmpty());
        const QVector<orvex::Finding> findings = orvex::checkDocument(c.data);
        ASSERT_EQ(findings.size(), 1) << listed(findings);
        const orvex::Finding& f = findings.first();
        EXPECT_EQ(f.rule, c.rule) << shown(f);
        EXPECT_EQ(f.line, c.line) << shown(f);
        EXPECT_GE(f.column, 1) << shown(f);
        EXPECT_EQ(f.fullPath(), QLatin1String(c.path)) << shown(f);
        EXPECT_EQ(f.written, c.written ? QString::fromUtf8(c.written) : QString()) << shown(f);
        EXPECT_TRUE(orvex::describe(f).contains(QLatin1String(c.says))) << shown(f);
        EXPECT_FALSE(orvex::describe(f).contains(QLatin1String("m_"))) << shown(f);
    }
    EXPECT_TRUE(orvex::checkDocument(ex).isEmpty()) << listed(orvex::checkDocument(ex));
}

// Under --strict a refused value is an error; a missing value and an empty
// mandatory choice are errors either way; what the reader only notes stays
// a warning.
TEST(DocumentCheck, SeveritiesFollowOneRule)
{
    const QByteArray ex = example();
    QByteArray data = replaced(ex, "<AzOffset>12<", "<AzOffset>400<");
    data = replaced(data, "<OverwriteLogger>false<", "<OverwriteLogger>no<");
    data = replaced(data, "<HostName>NORTH-WS01</HostName>", "");
    ASSERT_FALSE(data.isEmpty());
    for (const bool strict : {false, true}) {
        orvex::CheckOptions options;
        options.strict = strict;
        for (const orvex::Finding& f : orvex::checkDocument(data, options)) {
            SCOPED_TRACE(orvex::ruleName(f.rule).toStdString());
            const bool error =
                f.rule == orvex::Rule::RequiredMissing || (strict && f.rule == orvex::Rule::ValueOutOfRange);
            EXPECT_EQ(f.severity, error ? orvex::Severity::Error : orvex::Severity::Warning) << shown(f);
        }
    }
}

class SinkRecorder : public orvex::FindingSink
{
public:
    void Log(VANTEL::LogLevel level, const QString& text, bool flag) override { logged.Log(level, text, flag); }
    void found(const orvex::Finding& finding) override { findings.append(finding); }

    RecordingLogger logged;
    QVector<orvex::Finding> findings;
};

// A logger that takes findings gets every text a plain logger gets, at the
// same level, and each finding with the element's path; Check's findings
// name the element where it stands in the tree.
TEST(FindingSink, SeesWhatAPlainLoggerSeesAndTheValuesBehindIt)
{
    QByteArray data = replaced(example(), "<AzOffset>12<", "<AzOffset>400<");
    data = replaced(data, "<LoggingPort>9300</LoggingPort>", "");
    data = replaced(data, "<OverwriteLogger>false<", "<OverwriteLogger>no<");
    ASSERT_FALSE(data.isEmpty());
    const auto plain = std::make_shared<RecordingLogger>();
    const auto sink = std::make_shared<SinkRecorder>();
    for (const std::shared_ptr<VANTEL::Logger>& logger :
         {std::shared_ptr<VANTEL::Logger>(plain), std::shared_ptr<VANTEL::Logger>(sink)}) {
        orvex::MachineConfiguration root;
        root.SetLogger(logger);
        ASSERT_TRUE(root.SetXmlString(QString::fromUtf8(data)));
        root.Check(true);
    }
    EXPECT_EQ(sink->logged.texts(), plain->texts());
    EXPECT_EQ(sink->logged.texts(VANTEL::ERROR), plain->texts(VANTEL::ERROR));

    const auto about = [&](const QString& fullPath) {
        for (const orvex::Finding& f : sink->findings) {
            if (f.fullPath() == fullPath)
                return f;
        }
        return orvex::Finding();
    };
    const orvex::Finding range =
        about(QStringLiteral("Applications/RadioNet/RotorDriver[1]/AzOffset"));
    EXPECT_EQ(range.rule, orvex::Rule::ValueOutOfRange) << listed(sink->findings);
    EXPECT_EQ(range.allowed, QStringLiteral("0..360"));
    EXPECT_GT(range.line, 0);
    const orvex::Finding missing = about(QStringLiteral("Applications/Basic/Logging/LoggingPort"));
    EXPECT_EQ(missing.rule, orvex::Rule::RequiredMissing) << listed(sink->findings);
    EXPECT_EQ(missing.className, QStringLiteral("Logging"));
    EXPECT_EQ(missing.message, QStringLiteral("Logging: Please set LoggingPort properly."));
    // What the reader only notes reaches the sink alone: the texts above are equal.
    EXPECT_EQ(about(QStringLiteral("Applications/Basic/Logging/OverwriteLogger")).rule, orvex::Rule::LenientText)
        << listed(sink->findings);
}

// A file that cannot be opened is one finding that says why.
TEST(DocumentCheck, AFileThatCannotBeOpenedIsOneFinding)
{
    const QVector<orvex::Finding> findings = orvex::checkDocumentFile(QStringLiteral("/nonexistent/CfgSorvel.xml"));
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings.first().rule, orvex::Rule::NotReadable);
    EXPECT_TRUE(findings.first().message.contains(QLatin1String("cannot open"))) << shown(findings.first());
}

} // namespace
