// orvexcfg run as a user runs it: one process per command, on copies of the
// example document in a temporary directory, judged by exit code, standard
// output, standard error and the files left behind.

#include "DocumentEdits.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty one compare the same here; tests that must tell them apart use QFile::exists as well.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Fails the running test when the file cannot be opened or not every byte is written; ASSERT only
// returns from this helper, so the caller goes on after the failure is recorded.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // Truncate makes a shorter document written over a longer one leave none of the old bytes at
    // its end.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

// `data` without the n-th element <name>...</name> (and its line).
QByteArray withoutElement(const QByteArray& data, const QByteArray& name, int n = 1)
{
    // start begins at -1 so the first search starts at index 0, and each later pass searches from
    // one past the last match; with n = 2 the second opening tag is found, and fewer than n tags
    // give an empty result.
    int start = -1;
    for (int i = 0; i < n; ++i) {
        start = data.indexOf("<" + name + ">", start + 1);
        if (start < 0)
            return QByteArray();
    }
    // Backs up to the start of the line holding the opening tag, so its indentation is cut too; on
    // the first line lastIndexOf gives -1 and start becomes 0.
    start = data.lastIndexOf('\n', start) + 1;
    const QByteArray close = "</" + name + ">";
    int end = data.indexOf(close, start);
    if (end < 0)
        return QByteArray();
    // Moves past the newline after the closing tag so the whole line goes; for "a\n  <X>1</X>\n b"
    // the result is "a\n b".
    end = data.indexOf('\n', end) + 1;
    return data.left(start) + data.mid(end);
}

// The check prints one line per finding and then a summary line, so dropping the last non-empty
// line leaves the findings; empty output gives an empty list.
QStringList findingLines(const QString& out)
{
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeLast(); // the summary
    return lines;
}

// Each test gets its own fresh temporary directory, removed with the fixture, and the example's
// bytes read once; every command is run with that directory as working directory and every
// document is written inside it.
class Orvexcfg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every helper joins names to this directory's path, so nothing can run without it.
        ASSERT_TRUE(m_dir.isValid());
        // The example's bytes are kept so that tests can compare files a command must not have
        // touched against them byte for byte.
        m_example = readBytes(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"));
        ASSERT_FALSE(m_example.isEmpty());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes `data` (the example by default) to `name` in the temporary directory.
    QString document(const QString& name, const QByteArray& data = QByteArray())
    {
        // An empty `data` selects the example, so an edit that failed and returned empty would
        // silently become the example; tests therefore assert edited data is non-empty before
        // writing it.
        const QString file = path(name);
        writeBytes(file, data.isEmpty() ? m_example : data);
        return file;
    }

    // The Result holds the exit code and the decoded standard output and standard error as `code`,
    // `out` and `err`, and streams to gtest messages, which is why failures print `<< r`.
    Result run(const QStringList& args) const { return runOrvexcfg(args, m_dir.path()); }

    // The names in the temporary directory, to find files a command left behind.
    QStringList entries() const
    {
        // Hidden entries and directories are listed too, sorted by name, so any file or directory
        // a failed write leaves beside the target, even one whose name starts with a dot, makes
        // the exact list comparisons fail.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Removed together with its contents when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir m_dir;
    // Never changed after SetUp; it is the reference for "the file stayed as it was".
    QByteArray m_example;
};

// The example with LocateClient[2]/FunctionKeys/RecordFunctionKey outside 1..12.
const QByteArray kGoodKey = "<RecordFunctionKey>7</RecordFunctionKey>";
// 99 lies outside the field's range of 1..12; tests put it in with replaced(..., 2) and expect the
// finding under kBadKeyElement.
const QByteArray kBadKey = "<RecordFunctionKey>99</RecordFunctionKey>";
// The path the tool is expected to print for the element holding the edited key, without the field
// name.
const QString kBadKeyElement = QStringLiteral("Applications/Locate/LocateClient[2]/FunctionKeys");

// --- check -----------------------------------------------------------------

using Check = Orvexcfg;

// The example must be free of findings both in the default mode and with --strict: exit 0, exactly
// one output line saying so, and nothing on standard error.
TEST_F(Check, ExampleHasNoFindingsInEitherMode)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    // The empty list runs the plain check, the second adds --strict.
    for (const QStringList& extra : {QStringList(), QStringList{QStringLiteral("--strict")}}) {
        const Result r = run(QStringList{QStringLiteral("check"), file} + extra);
        EXPECT_EQ(r.code, 0) << r;
        EXPECT_EQ(r.out, file + QStringLiteral(": no findings\n")) << r;
        EXPECT_TRUE(r.err.isEmpty()) << r;
    }
}

// A finding gives file, line, column, severity, the full element path and the reason, and a
// warning alone makes check exit 1.
TEST_F(Check, OutOfRangeValueIsReportedWithFieldPathLineAndSummary)
{
    // An empty result would mean the key was not found; the assertion keeps document() from
    // falling back to the unchanged example.
    const QByteArray broken = replaced(m_example, kGoodKey, kBadKey, 2);
    ASSERT_FALSE(broken.isEmpty());
    const QString file = document(QStringLiteral("broken.xml"), broken);
    // The line the test expects in the finding; a value that is not positive means the bad key is
    // not in the edited data.
    const int line = lineOf(broken, kBadKey);
    ASSERT_GT(line, 0);

    const Result r = run({QStringLiteral("check"), file});
    EXPECT_EQ(r.code, 1) << r;
    // The file and path are escaped because they hold dots, slashes and brackets; the column may
    // be any number, and MultilineOption lets ^ and $ match at each output line rather than the
    // whole output.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^%1:%2:[0-9]+: WARNING: %3/RecordFunctionKey: 99 is outside 1\\.\\.12$")
                               .arg(QRegularExpression::escape(file))
                               .arg(line)
                               .arg(QRegularExpression::escape(kBadKeyElement)),
                           QRegularExpression::MultilineOption)
            .match(r.out)
            .hasMatch())
        << r;
    // Exactly two lines: the one finding and the summary, which counts it as one warning and no
    // errors.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r;
    EXPECT_EQ(lines.last(), file + QStringLiteral(": 0 error(s), 1 warning(s)")) << r;
}

// Every finding of the check names the element it concerns by its path,
// also when that element is missing from the file: the path then comes from
// the schema, as no line can.
TEST_F(Check, EveryFindingNamesTheElementPathEvenOfMissingElements)
{
    // One document with a required element cut out, and the paths its findings must name.
    struct Case
    {
        const char* name;
        QByteArray data;
        QStringList paths; // every finding names one of them, each is named
    };
    // Removing the first LocateClientInterfaceConfiguration must be reported under
    // LocateClient[1]; removing the first Frame must be reported under the top-level path "Frame".
    const Case cases[] = {
        {"required element missing in a list item",
         withoutElement(m_example, "LocateClientInterfaceConfiguration", 1),
         {QStringLiteral("Applications/Locate/LocateClient[1]/LocateClientInterfaceConfiguration")}},
        {"required element missing at the top", withoutElement(m_example, "Frame"), {QStringLiteral("Frame")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty data means withoutElement did not find the element; without this guard the example
        // would be checked instead.
        ASSERT_FALSE(c.data.isEmpty());
        const QString file = document(QStringLiteral("finding.xml"), c.data);
        const Result r = run({QStringLiteral("check"), file});
        EXPECT_EQ(r.code, 1) << r;
        const QStringList findings = findingLines(r.out);
        EXPECT_FALSE(findings.isEmpty()) << r;
        // Each finding must have a numeric line and column even when the element is missing; the
        // path is captured as the text between the severity and the next colon.
        const QRegularExpression shape(
            QStringLiteral("^%1:[0-9]+:[0-9]+: (ERROR|WARNING): ([^:]+): ").arg(QRegularExpression::escape(file)));
        // The loop proves no finding names a path outside the case's list; counting the distinct
        // names afterwards proves each listed path is named at least once.
        QSet<QString> named;
        for (const QString& finding : findings) {
            const auto match = shape.match(finding);
            ASSERT_TRUE(match.hasMatch()) << finding.toStdString() << '\n' << r;
            EXPECT_TRUE(c.paths.contains(match.captured(2))) << finding.toStdString() << '\n' << r;
            named.insert(match.captured(2));
        }
        EXPECT_EQ(named.size(), c.paths.size()) << r;
    }
}

// A document in either binary form is checked as its XML is, by path.
TEST_F(Check, BinaryFormsAreCheckedByPath)
{
    const QString xml = document(QStringLiteral("broken.xml"), replaced(m_example, kGoodKey, kBadKey, 2));
    // The two binary forms the tool converts to with --to.
    for (const char* form : {"binary", "compact"}) {
        SCOPED_TRACE(form);
        const QString file = path(QStringLiteral("broken.") + QLatin1String(form));
        // Converting a document that carries a warning still succeeds with exit 0; only the check
        // reports the value.
        const Result converted =
            run({QStringLiteral("convert"), xml, file, QStringLiteral("--to"), QLatin1String(form)});
        ASSERT_EQ(converted.code, 0) << converted;
        const Result r = run({QStringLiteral("check"), file});
        EXPECT_EQ(r.code, 1) << r;
        // Only the part from ": WARNING:" is matched, as the expected line and column prefix is
        // left out for the binary forms.
        EXPECT_TRUE(
            r.out.contains(QStringLiteral(": WARNING: %1/RecordFunctionKey: 99 is outside 1..12").arg(kBadKeyElement)))
            << r;

        // A finding-free example converted the same way checks with exit 0, so the warning above
        // comes from the value and not from the form.
        const QString clean = path(QStringLiteral("clean.") + QLatin1String(form));
        ASSERT_EQ(run({QStringLiteral("convert"), document(QStringLiteral("clean.xml")), clean, QStringLiteral("--to"),
                       QLatin1String(form)})
                      .code,
                  0);
        const Result ok = run({QStringLiteral("check"), clean});
        EXPECT_EQ(ok.code, 0) << ok;
    }
}

// --- convert ---------------------------------------------------------------

using Convert = Orvexcfg;

// Each chain of conversions starts from the XML example, and after every step the result must
// equal the example as a tree.
TEST_F(Convert, RoundTripsThroughEveryFormGiveAnEqualTree)
{
    const QString example = document(QStringLiteral("CfgSorvel.xml"));
    // Every chain ends in xml, and the two longer chains pass through both binary forms in either
    // order.
    const QList<QStringList> chains = {
        {QStringLiteral("binary"), QStringLiteral("xml")},
        {QStringLiteral("compact"), QStringLiteral("xml")},
        {QStringLiteral("binary"), QStringLiteral("compact"), QStringLiteral("xml")},
        {QStringLiteral("compact"), QStringLiteral("binary"), QStringLiteral("xml")},
    };
    // Each chain restarts from the example and reuses the names step0.dat, step1.dat and so on,
    // overwriting the files of the previous chain.
    for (const QStringList& chain : chains) {
        SCOPED_TRACE(chain.join(QStringLiteral(" -> ")).toStdString());
        QString from = example;
        for (int i = 0; i < chain.size(); ++i) {
            // Names that hide the form: the reader must tell it from the content.
            const QString to = path(QStringLiteral("step%1.dat").arg(i));
            const Result r = run({QStringLiteral("convert"), from, to, QStringLiteral("--to"), chain[i]});
            ASSERT_EQ(r.code, 0) << r;
            // The report is the command's output; stderr is for usage errors.
            EXPECT_EQ(r.out, QStringLiteral("%1 (%2) -> %3 (%4)\n")
                                 .arg(from, i == 0 ? QStringLiteral("xml") : chain[i - 1], to, chain[i]))
                << r;
            EXPECT_TRUE(r.err.isEmpty()) << r;
            // diff exits 0 with no output only when both documents hold the same tree, whatever
            // the form of each side.
            const Result same = run({QStringLiteral("diff"), example, to});
            EXPECT_EQ(same.code, 0) << same;
            EXPECT_TRUE(same.out.isEmpty()) << same;
            from = to;
        }
        // The last step of every chain writes XML, which starts with the XML declaration and must
        // also check clean.
        EXPECT_TRUE(readBytes(from).startsWith("<?xml"));
        const Result check = run({QStringLiteral("check"), from});
        EXPECT_EQ(check.code, 0) << check;
    }
}

// Without --to the form comes from the output name, and the extension is matched without regard to
// case; --to overrides the name.
TEST_F(Convert, OutputFormFollowsTheNameUnlessGiven)
{
    const QString example = document(QStringLiteral("CfgSorvel.xml"));
    ASSERT_EQ(run({QStringLiteral("convert"), example, path(QStringLiteral("a.XML"))}).code, 0);
    EXPECT_TRUE(readBytes(path(QStringLiteral("a.XML"))).startsWith("<?xml"));
    ASSERT_EQ(run({QStringLiteral("convert"), example, path(QStringLiteral("a.bin"))}).code, 0);
    // A .bin name gives a file that does not start with '<', so not XML.
    EXPECT_FALSE(readBytes(path(QStringLiteral("a.bin"))).startsWith("<"));
    ASSERT_EQ(
        run({QStringLiteral("convert"), example, path(QStringLiteral("b.xml")), QStringLiteral("--to=compact")}).code,
        0);
    // The compact form begins with these four bytes, even under a .xml name.
    EXPECT_TRUE(readBytes(path(QStringLiteral("b.xml"))).startsWith("OXC1"));
}

TEST_F(Convert, UnreadableInputOrBadFormWritesNothing)
{
    const QString example = document(QStringLiteral("CfgSorvel.xml"));
    const QString binary = path(QStringLiteral("whole.bin"));
    ASSERT_EQ(run({QStringLiteral("convert"), example, binary}).code, 0);
    // A binary file cut to its first 100 bytes.
    const QString truncated = document(QStringLiteral("truncated.bin"), readBytes(binary).left(100));
    const QString compact = path(QStringLiteral("whole.cmp"));
    ASSERT_EQ(
        run({QStringLiteral("convert"), example, compact, QStringLiteral("--to"), QStringLiteral("compact")}).code, 0);
    // A compact file cut to its first 200 bytes.
    const QString truncatedCompact = document(QStringLiteral("truncated.cmp"), readBytes(compact).left(200));
    const QString garbage = document(QStringLiteral("garbage.txt"), "not a document\n");
    // The example's first half: the XML ends inside an element.
    const QString cutXml = document(QStringLiteral("cut.xml"), m_example.left(m_example.size() / 2));

    // Each case must exit 2, put `reason` on standard error and write neither output file.
    const struct
    {
        QStringList args;
        QString reason; // what the message names
    } cases[] = {
        // A cut binary file is named as the form it starts as, never read as XML.
        {{truncated, path(QStringLiteral("out.xml"))},
         QStringLiteral(": the file is cut: the tagged record ends at byte 100 of %1").arg(readBytes(binary).size())},
        {{truncatedCompact, path(QStringLiteral("out.xml"))},
         QStringLiteral(": the file is cut: it ends at byte 200, inside the compact record")},
        {{garbage, path(QStringLiteral("out.xml"))}, QStringLiteral("XML error")},
        {{cutXml, path(QStringLiteral("out.bin"))}, QStringLiteral("XML error")},
        {{path(QStringLiteral("missing.xml")), path(QStringLiteral("out.xml"))},
         QStringLiteral("missing.xml: cannot open the file for reading")},
        {{example, path(QStringLiteral("out.xml")), QStringLiteral("--to"), QStringLiteral("json")},
         QStringLiteral("unknown form 'json'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Result r = run(QStringList{QStringLiteral("convert")} + c.args);
        EXPECT_EQ(r.code, 2) << r;
        EXPECT_TRUE(r.err.contains(c.reason)) << r;
        // Nothing removes these files between cases, so a stray write fails its own case and every
        // case after it.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.xml"))));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.bin"))));
    }
}

// A document whose reading changed what its text says is not converted or
// formatted without a word: refused with each place listed, the output left
// unwritten and the input as it was; with --force each place is listed with
// what the output says instead.
TEST_F(Convert, ReadingsThatChangeWhatATextSaysAreRefusedUnlessForced)
{
    // The selected branch of the AzType choice in the example, used to add a second branch beside
    // it.
    const QByteArray defined = "<DefinedAzType>KP3900AZ</DefinedAzType>";
    const struct
    {
        const char* name;
        QByteArray data;
        // The place is either ":LINE:" for a text-level change or the path of the element
        // concerned.
        QString place;  // the listed place, as the path and what was found there
        QString forced; // what the forced report says the output holds
    } cases[] = {
        {"text read leniently", replaced(m_example, "<OverwriteLogger>false<", "<OverwriteLogger>no<"),
         QStringLiteral(":309:"), QStringLiteral("the output says 'true'")},
        {"enumeration text that is no key", replaced(m_example, "<DbType>QPSQL<", "<DbType>qpsql<"),
         QStringLiteral("Applications/Ombrel/DbType: "), QStringLiteral("the output says ''")},
        {"two branches of one choice",
         replaced(m_example, defined,
                  defined + "<CustomAzType><AzRangeMin>0</AzRangeMin><AzRangeMax>90</AzRangeMax></CustomAzType>"),
         QStringLiteral("Applications/RadioNet/RotorDriver[1]/RotorDriverCommon/AzType/CustomAzType: "),
         QStringLiteral("the output holds the last one only")},
        {"field given twice",
         replaced(m_example, "<HostName>NORTH-WS01</HostName>",
                  "<HostName>NORTH-WS01</HostName><HostName>NORTH-WS02</HostName>"),
         QStringLiteral(":4:"), QStringLiteral("the output holds the last one only")},
        {"unknown element", replaced(m_example, "<HostName>", "<LegacyHost>x</LegacyHost><HostName>"),
         QStringLiteral("LegacyHost"), QStringLiteral("the output leaves it out")},
    };
    // Each case runs convert and format, refused then forced, on the same input file, which
    // document() rewrites at the start of the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.isEmpty());
        const QString input = document(QStringLiteral("in.xml"), c.data);
        const QString output = path(QStringLiteral("out.bin"));
        // Removes the previous case's forced output, so the existence checks see only this case's
        // write.
        QFile::remove(output);

        // Refused: exit 1, the place and the word "refused" on standard output, none of the forced
        // wording, and no output file.
        const Result convert = run({QStringLiteral("convert"), input, output});
        EXPECT_EQ(convert.code, 1) << convert;
        EXPECT_TRUE(convert.out.contains(c.place)) << convert;
        EXPECT_TRUE(convert.out.contains(QStringLiteral("refused"))) << convert;
        EXPECT_FALSE(convert.out.contains(c.forced)) << convert;
        EXPECT_FALSE(QFile::exists(output));
        // format rewrites the input itself; refused, it exits 1 and leaves the input byte for byte
        // as written.
        const Result format = run({QStringLiteral("format"), input});
        EXPECT_EQ(format.code, 1) << format;
        EXPECT_TRUE(format.out.contains(c.place)) << format;
        EXPECT_EQ(readBytes(input), c.data);

        // With --force the same places are listed, each with what the output holds instead, and
        // exit is 0.
        const Result forced = run({QStringLiteral("convert"), input, output, QStringLiteral("--force")});
        EXPECT_EQ(forced.code, 0) << forced;
        EXPECT_TRUE(forced.out.contains(c.place)) << forced;
        EXPECT_TRUE(forced.out.contains(c.forced)) << forced;
        EXPECT_TRUE(QFile::exists(output));
        const Result formatted = run({QStringLiteral("format"), input, QStringLiteral("--force")});
        EXPECT_EQ(formatted.code, 0) << formatted;
        EXPECT_TRUE(formatted.out.contains(c.forced)) << formatted;
        // The forced format did rewrite the input, so its bytes now differ from what was written.
        EXPECT_NE(readBytes(input), c.data);
    }
}

// --- get -------------------------------------------------------------------

using Get = Orvexcfg;

// Paths are steps separated by slashes; a first step may leave out the root element, an "@" step
// names an attribute, and list items are counted from 1; each value prints with one newline.
TEST_F(Get, FieldsListItemsAndAttributesByPath)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    const struct
    {
        const char* path;
        const char* value;
    } cases[] = {
        {"HostName", "NORTH-WS01"},
        {"MachineConfiguration/HostName", "NORTH-WS01"},
        {"@version", "4.2"},
        {"Applications/Locate/LocateClient[2]/FunctionKeys/RecordFunctionKey", "7"},
        {"Applications/Locate/LocateClient[2]/LocateClientName", "LocateNorthBackup"},
        {"Applications/Locate/LocateClient[1]/DefaultRequestMode", "OnRequest"},
        {"Applications/Login/LoginApplication/AutoStart_Login", "true"},
        {"addons/CCOConfig/System/@name", "SORVEL"},
        {"addons/CCOConfig/System/SubSystem[2]/@name", "SOUTH"},
        {"addons/CCOConfig/System/SubSystem[1]/WorkStation[3]/@isDeviceServer", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Result r = run({QStringLiteral("get"), file, QLatin1String(c.path)});
        EXPECT_EQ(r.code, 0) << r;
        EXPECT_EQ(r.out, QLatin1String(c.value) + QLatin1Char('\n')) << r;
    }

    // A path to an element prints that element as XML, indented four spaces per level and ending
    // with a newline.
    const Result element = run({QStringLiteral("get"), file, QStringLiteral("Applications/Ombrel/Tracker[2]")});
    EXPECT_EQ(element.code, 0) << element;
    EXPECT_EQ(element.out, QStringLiteral("<Tracker>\n    <TrackerIP>10.20.1.71</TrackerIP>\n"
                                          "    <TrackerPort>17991</TrackerPort>\n</Tracker>\n"))
        << element;
}

// Each bad path is a usage error, exit 2, with nothing on standard output: index past the two
// items, unknown child, unknown attribute, step below a field, index on a non-list, index 0 and a
// step with a space.
TEST_F(Get, PathThatLeadsNowhereIsAUsageError)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    // LocateClient has two items, so [3] is past the end.
    for (const char* bad : {"Applications/Locate/LocateClient[3]", "Applications/Nope", "Applications/Locate/@name",
                            "HostName/Inner", "HostName[2]", "Applications/Locate/LocateClient[0]", "Bad Step"}) {
        SCOPED_TRACE(bad);
        const Result r = run({QStringLiteral("get"), file, QLatin1String(bad)});
        EXPECT_EQ(r.code, 2) << r;
        EXPECT_TRUE(r.out.isEmpty()) << r;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("orvexcfg get: "))) << r;
    }
}

// A list of elements needs an item index, as set does: which item is meant
// is not guessed. The message gives the list's size and how to name an item.
TEST_F(Get, ListOfElementsWithoutAnIndexIsRefusedWithItsSize)
{
    // A list step without an index is refused the same way whether the path ends at the list or
    // goes on below it.
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    for (const char* list : {"Applications/Locate/LocateClient/LocateClientName", "Applications/Locate/LocateClient"}) {
        SCOPED_TRACE(list);
        const Result r = run({QStringLiteral("get"), file, QLatin1String(list)});
        EXPECT_EQ(r.code, 2) << r;
        EXPECT_TRUE(r.out.isEmpty()) << r;
        EXPECT_TRUE(r.err.contains(QStringLiteral("Applications/Locate/LocateClient is a list of 2 item(s); give an "
                                                  "item index (Applications/Locate/LocateClient[1] to "
                                                  "Applications/Locate/LocateClient[2])")))
            << r;
    }
}

// The branch a choice does not select is not a value: get says so (exit 1),
// whether the branch is in the text or not; the selected one prints.
TEST_F(Get, BranchAChoiceDoesNotSelectIsNotAValue)
{
    // The choice whose example branch is DefinedAzType.
    const QString azType = QStringLiteral("Applications/RadioNet/RotorDriver[1]/RotorDriverCommon/AzType");
    const QByteArray defined = "<DefinedAzType>KP3900AZ</DefinedAzType>";
    // Both branches present; CustomAzType comes after DefinedAzType, and the cases expect the
    // later one to be selected.
    const QString both = document(
        QStringLiteral("both.xml"),
        replaced(m_example, defined,
                 defined + "<CustomAzType><AzRangeMin>0</AzRangeMin><AzRangeMax>180</AzRangeMax></CustomAzType>"));
    const QString example = document(QStringLiteral("CfgSorvel.xml"));
    const struct
    {
        QString file;
        QString path;
        int code;
        QString out;
    } cases[] = {
        {example, azType + QStringLiteral("/DefinedAzType"), 0, QStringLiteral("KP3900AZ\n")},
        {example, azType + QStringLiteral("/CustomAzType/AzRangeMax"), 1,
         azType + QStringLiteral("/CustomAzType is not selected: ") + azType +
             QStringLiteral(" holds DefinedAzType\n")},
        {both, azType + QStringLiteral("/DefinedAzType"), 1,
         azType + QStringLiteral("/DefinedAzType is not selected: ") + azType +
             QStringLiteral(" holds CustomAzType\n")},
        {both, azType + QStringLiteral("/CustomAzType/AzRangeMax"), 0, QStringLiteral("180\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Result r = run({QStringLiteral("get"), c.file, c.path});
        EXPECT_EQ(r.code, c.code) << r;
        EXPECT_EQ(r.out, c.out) << r;
    }
}

// --- secrets ---------------------------------------------------------------

using Secrets = Orvexcfg;

// Each of these fields holds "change-me" in the example; get prints "***" in its place unless
// --show-secrets is given.
TEST_F(Secrets, GetMasksSecretFieldsAndElementsUnlessShowSecrets)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    for (const char* field : {"Applications/Ombrel/DbPassword", "Applications/Ombrel/DbUserName",
                              "Applications/RadioNet/RadioNetDRV[2]/Stargate/ConfigPwd",
                              "Applications/RadioNet/RadioNetDRV[1]/Stargate/ConfigUser",
                              "Applications/Login/LoginApplication/AutoLoginPassword"}) {
        SCOPED_TRACE(field);
        const Result masked = run({QStringLiteral("get"), file, QLatin1String(field)});
        EXPECT_EQ(masked.code, 0) << masked;
        EXPECT_EQ(masked.out, QStringLiteral("***\n")) << masked;
        const Result shown = run({QStringLiteral("get"), file, QLatin1String(field), QStringLiteral("--show-secrets")});
        EXPECT_EQ(shown.code, 0) << shown;
        EXPECT_EQ(shown.out, QStringLiteral("change-me\n")) << shown;
    }
    // Element paths, and the empty path for the whole document, print XML with every secret's text
    // replaced by "***".
    for (const char* element : {"Applications/Ombrel", "Applications/RadioNet", "Applications/Login", ""}) {
        SCOPED_TRACE(element);
        const Result masked = run({QStringLiteral("get"), file, QLatin1String(element)});
        EXPECT_EQ(masked.code, 0) << masked;
        EXPECT_FALSE(masked.out.contains(QStringLiteral("change-me"))) << masked;
        EXPECT_TRUE(masked.out.contains(QStringLiteral(">***<"))) << masked;
        const Result shown =
            run({QStringLiteral("get"), file, QLatin1String(element), QStringLiteral("--show-secrets")});
        EXPECT_TRUE(shown.out.contains(QStringLiteral("change-me"))) << shown;
    }
    // Masking works on a copy: the document keeps its values.
    EXPECT_EQ(readBytes(file), m_example);
}

// Three kinds of change to secrets: two values replaced, one field removed.
TEST_F(Secrets, DiffMasksChangedSecretsUnlessShowSecrets)
{
    const QString a = document(QStringLiteral("a.xml"));
    QByteArray changed = replaced(m_example, "<DbPassword>change-me<", "<DbPassword>hunter2-db<");
    // The second ConfigUser, the one under RadioNetDRV[2] as the expected lines show.
    changed = replaced(changed, "<ConfigUser>change-me<", "<ConfigUser>hunter2-user<", 2);
    changed = withoutElement(changed, "AutoLoginPassword");
    const QString b = document(QStringLiteral("b.xml"), changed);

    // Masked, a changed secret shows as "*** -> ***" and a removed one as "*** -> (unset)", so
    // neither old nor new value appears anywhere in the output.
    const Result masked = run({QStringLiteral("diff"), a, b});
    EXPECT_EQ(masked.code, 1) << masked;
    EXPECT_FALSE(masked.out.contains(QStringLiteral("hunter2"))) << masked;
    EXPECT_FALSE(masked.out.contains(QStringLiteral("change-me"))) << masked;
    EXPECT_TRUE(masked.out.contains(QStringLiteral("Applications/Ombrel/DbPassword: *** -> ***\n"))) << masked;
    EXPECT_TRUE(
        masked.out.contains(QStringLiteral("Applications/RadioNet/RadioNetDRV[2]/Stargate/ConfigUser: *** -> ***\n")))
        << masked;
    EXPECT_TRUE(masked.out.contains(QStringLiteral("Applications/Login/LoginApplication/AutoLoginPassword: *** -> "
                                                   "(unset)\n")))
        << masked;

    // With --show-secrets the values appear quoted, as for any other field.
    const Result shown = run({QStringLiteral("diff"), a, b, QStringLiteral("--show-secrets")});
    EXPECT_EQ(shown.code, 1) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("Applications/Ombrel/DbPassword: \"change-me\" -> \"hunter2-db\"\n")))
        << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("hunter2-user"))) << shown;
}

TEST_F(Secrets, SchemaMasksSecretDefaultsUnlessShowSecrets)
{
    // The schema's secret defaults, given to the test as string macros by the build.
    const QStringList secrets = {QStringLiteral(ORVEX_SECRET_DEFAULT_1), QStringLiteral(ORVEX_SECRET_DEFAULT_2),
                                 QStringLiteral(ORVEX_SECRET_DEFAULT_3), QStringLiteral(ORVEX_SECRET_DEFAULT_4)};
    const Result masked = run({QStringLiteral("schema")});
    ASSERT_EQ(masked.code, 0) << masked.err.toStdString();
    const Result xsd = run({QStringLiteral("schema"), QStringLiteral("--xsd")});
    ASSERT_EQ(xsd.code, 0) << xsd.err.toStdString();
    const Result shown = run({QStringLiteral("schema"), QStringLiteral("--show-secrets")});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    // The plain table must not hold any of them as a quoted string, the XSD must not hold them at
    // all, and the table with --show-secrets must hold each quoted.
    for (const QString& secret : secrets) {
        SCOPED_TRACE(secret.toStdString());
        EXPECT_FALSE(masked.out.contains(QLatin1Char('"') + secret + QLatin1Char('"')));
        EXPECT_FALSE(xsd.out.contains(secret));
        EXPECT_TRUE(shown.out.contains(QLatin1Char('"') + secret + QLatin1Char('"')));
    }
    // Lines indented two spaces that start with one of the four secret field names and show the
    // default as "***".
    const QRegularExpression maskedLine(
        QStringLiteral("^  (DbPassword|DbUserName|ConfigPwd|ConfigUser) .*default \\*\\*\\*"),
        QRegularExpression::MultilineOption);
    // Counts every match in the whole output; exactly four such lines are expected.
    EXPECT_EQ(masked.out.count(maskedLine), 4);
}

// --- set -------------------------------------------------------------------

using Set = Orvexcfg;

// A changed field in each form: the file keeps its form, the new value reads
// back, and nothing else differs.
TEST_F(Set, ChangesOneFieldInTheDocumentsOwnForm)
{
    // The same field is changed in a copy of each form; 11 lies within 1..12, so the file must
    // still check clean.
    const QString example = document(QStringLiteral("CfgSorvel.xml"));
    const QString field = QStringLiteral("Applications/Locate/LocateClient[2]/FunctionKeys/RecordFunctionKey");
    for (const char* form : {"xml", "binary", "compact"}) {
        SCOPED_TRACE(form);
        const QString file = path(QStringLiteral("doc.") + QLatin1String(form));
        ASSERT_EQ(run({QStringLiteral("convert"), example, file, QStringLiteral("--to"), QLatin1String(form)}).code, 0);
        // The first five bytes stand for the form; set must leave them, so the file keeps its
        // form.
        const QByteArray head = readBytes(file).left(5);

        const Result r = run({QStringLiteral("set"), file, field, QStringLiteral("11")});
        EXPECT_EQ(r.code, 0) << r;
        EXPECT_EQ(readBytes(file).left(5), head);
        EXPECT_EQ(run({QStringLiteral("get"), file, field}).out, QStringLiteral("11\n"));
        // The diff against the example must hold exactly this one field, 7 to 11.
        const Result d = run({QStringLiteral("diff"), example, file});
        EXPECT_EQ(d.code, 1) << d;
        EXPECT_EQ(d.out, field + QStringLiteral(": \"7\" -> \"11\"\n")) << d;
        EXPECT_EQ(run({QStringLiteral("check"), file}).code, 0);
    }
}

// Several PATH=VALUE pairs go in one command; Tracker[3] is one past the two existing items, so
// both pairs fill one new item.
TEST_F(Set, CreatesAbsentElementsAndAppendsOnePastTheEnd)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    const Result appended =
        run({QStringLiteral("set"), file, QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerIP=10.20.1.72"),
             QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerPort=17992")});
    EXPECT_EQ(appended.code, 0) << appended;
    EXPECT_EQ(run({QStringLiteral("get"), file, QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerIP")}).out,
              QStringLiteral("10.20.1.72\n"));
    // The first item keeps its value, so the append did not shift or overwrite items.
    EXPECT_EQ(run({QStringLiteral("get"), file, QStringLiteral("Applications/Ombrel/Tracker[1]/TrackerIP")}).out,
              QStringLiteral("10.20.1.70\n"));

    const QByteArray before = readBytes(file);
    // There are now three items, so [5] would leave [4] empty; refused with exit 2 and the file
    // unchanged.
    const Result gap = run({QStringLiteral("set"), file, QStringLiteral("Applications/Ombrel/Tracker[5]/TrackerIP"),
                            QStringLiteral("10.20.1.74")});
    EXPECT_EQ(gap.code, 2) << gap;
    EXPECT_EQ(readBytes(file), before);

    // A document without Applications: the path creates them and the first list item.
    const Result defaults = run({QStringLiteral("defaults")});
    ASSERT_EQ(defaults.code, 0) << defaults;
    // The defaults document has no Applications element, as get on the port below confirms with
    // exit 2.
    const QString bare = document(QStringLiteral("bare.xml"), defaults.out.toUtf8());
    const QString port = QStringLiteral("Applications/Locate/LocateClient[1]/ListenPort");
    ASSERT_EQ(run({QStringLiteral("get"), bare, port}).code, 2);
    // A new item needs its required values without default: refused naming
    // the first, made when forced.
    const Result incomplete = run({QStringLiteral("set"), bare, port, QStringLiteral("1500")});
    // Refused with exit 1, naming AutoStart_LocateClient as the first required value without a
    // default, and the file left as it was.
    EXPECT_EQ(incomplete.code, 1) << incomplete;
    EXPECT_TRUE(incomplete.err.contains(
        QStringLiteral("Applications/Locate/LocateClient[1]/AutoStart_LocateClient is required and has no default")))
        << incomplete;
    EXPECT_EQ(readBytes(bare), defaults.out.toUtf8());
    // Forced, the item is created and the port reads back.
    const Result created = run({QStringLiteral("set"), bare, port, QStringLiteral("1500"), QStringLiteral("--force")});
    EXPECT_EQ(created.code, 0) << created;
    EXPECT_EQ(run({QStringLiteral("get"), bare, port}).out, QStringLiteral("1500\n"));
}

// A value the field's rule rejects is refused with the field's own message
// and leaves the file as it was.
TEST_F(Set, InvalidValueIsRefusedWithTheFieldsMessage)
{
    // Each value breaks the field's rule, and standard error must hold the rule's own wording.
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    const struct
    {
        const char* path;
        const char* value;
        const char* message;
    } cases[] = {
        {"Applications/Locate/LocateClient[2]/FunctionKeys/RecordFunctionKey", "99", "within range (1, 12)"},
        {"Applications/Locate/LocateClient[2]/FunctionKeys/RecordFunctionKey", "0", "within range (1, 12)"},
        {"Applications/Locate/LocateClient[2]/FunctionKeys/RecordFunctionKey", "seven",
         "not a valid value of RecordFunctionKey"},
        {"Applications/Locate/LocateClient[1]/DefaultRequestMode", "Sometimes",
         "'Sometimes' is not one of 0, 1, 2, Continuous, OnRequest, OnActivity"},
        {"Applications/Login/LoginApplication/AutoStart_Login", "maybe", "not a valid value of AutoStart_Login"},
    };
    // Every refusal: exit 1, nothing on standard output, the file byte for byte as before and no
    // other entry in the directory.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " = " + c.value);
        const Result r = run({QStringLiteral("set"), file, QLatin1String(c.path), QLatin1String(c.value)});
        EXPECT_EQ(r.code, 1) << r;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r;
        EXPECT_TRUE(r.out.isEmpty()) << r;
        EXPECT_EQ(readBytes(file), m_example);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("CfgSorvel.xml")});
    }
}

// set keeps what it does not know; format, which rewrites the whole
// document, refuses to drop it unless forced.
TEST_F(Set, UnknownElementsAreKeptBySetAndRefuseTheFormatUnlessForced)
{
    // An element the schema does not know, on its own line right after the opening Locate tag.
    const QByteArray unknown =
        replaced(m_example, "<Locate>", "<Locate>\n            <LegacyLocateOption>on</LegacyLocateOption>");
    const QString file = document(QStringLiteral("unknown.xml"), unknown);

    const Result set = run({QStringLiteral("set"), file, QStringLiteral("HostName"), QStringLiteral("NORTH-WS09")});
    EXPECT_EQ(set.code, 0) << set;
    // The file must equal the edited input with only the host name changed, byte for byte, so set
    // touched no other part, the unknown element included.
    EXPECT_EQ(readBytes(file), replaced(unknown, "NORTH-WS01", "NORTH-WS09"));

    // format would drop the unknown element, so it refuses with exit 1, naming its path and the
    // --force way out, and writes nothing.
    const Result refused = run({QStringLiteral("format"), file});
    EXPECT_EQ(refused.code, 1) << refused;
    EXPECT_TRUE(refused.out.contains(QStringLiteral("Applications/Locate/LegacyLocateOption"))) << refused;
    EXPECT_TRUE(refused.out.contains(QStringLiteral("--force"))) << refused;
    EXPECT_EQ(readBytes(file), replaced(unknown, "NORTH-WS01", "NORTH-WS09"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("unknown.xml")});

    // Forced, the rewrite keeps the known fields, here the host name set above, and drops the
    // unknown element.
    const Result forced = run({QStringLiteral("format"), file, QStringLiteral("--force")});
    EXPECT_EQ(forced.code, 0) << forced;
    EXPECT_EQ(run({QStringLiteral("get"), file, QStringLiteral("HostName")}).out, QStringLiteral("NORTH-WS09\n"));
    EXPECT_FALSE(readBytes(file).contains("LegacyLocateOption"));
}

// An attribute the schema does not know is lost to a rewrite just as an
// element is.
TEST_F(Set, UnknownAttributesRefuseTheFormatUnlessForced)
{
    const QString file =
        document(QStringLiteral("unknown.xml"), replaced(m_example, "<Locate>", "<Locate legacy=\"on\">"));
    const Result refused = run({QStringLiteral("format"), file});
    EXPECT_EQ(refused.code, 1) << refused;
    // An unknown attribute is named by its element's path and an "@" step.
    EXPECT_TRUE(refused.out.contains(QStringLiteral("Applications/Locate/@legacy"))) << refused;
    EXPECT_TRUE(readBytes(file).contains("legacy=\"on\""));
}

TEST_F(Set, PathsThatNameNoFieldAreUsageErrors)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    // Each path names no field: an element, an unknown field, an unknown attribute, a step below a
    // field and an index 0.
    for (const char* bad : {"Applications/Ombrel", "Applications/Ombrel/NoSuchField", "Applications/Ombrel/@DbHost",
                            "HostName/Inner", "Applications/Ombrel/Tracker[0]/TrackerIP"}) {
        SCOPED_TRACE(bad);
        const Result r = run({QStringLiteral("set"), file, QLatin1String(bad), QStringLiteral("x")});
        EXPECT_EQ(r.code, 2) << r;
        EXPECT_FALSE(r.err.isEmpty()) << r;
        EXPECT_EQ(readBytes(file), m_example);
    }
    // Checked once after all cases: none of the failed sets left a file behind.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("CfgSorvel.xml")});
}

// A write that fails halfway (the file size limit cuts the temporary file
// short) leaves the target as it was and no temporary file beside it. The
// limit binds root too, unlike a read-only directory.
TEST_F(Set, FailedWriteLeavesTheOriginalAndNoTemporaryFile)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    // A target that already exists, to show that a failed conversion leaves its old content.
    const QString target = document(QStringLiteral("existing.bin"), QByteArray("previous content\n"));

    // The test's own file size limit, put back after each child has started.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN); // the child inherits: write fails with EFBIG
    // A child inherits the limit when it is started, so the limit is lowered only around the start
    // and restored as soon as the child runs; the test's own file writes stay unlimited.
    const auto runLimited = [&](const QStringList& args) {
        rlimit limited = saved;
        // A soft limit of 4096 bytes, which the test relies on being below what each command
        // writes, so each write stops partway.
        limited.rlim_cur = 4096;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ORVEXCFG_PATH), args);
        const bool started = process.waitForStarted();
        // Restored before the started check, so a failed start still leaves the limit as it was.
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
        EXPECT_TRUE(started);
        return finished(process);
    };
    const Result set = runLimited({QStringLiteral("set"), file, QStringLiteral("HostName"), QStringLiteral("X")});
    const Result convert = runLimited({QStringLiteral("convert"), file, target});
    // Puts back the handler SIGXFSZ had before.
    std::signal(SIGXFSZ, savedSignal);

    // set and convert both exit 2; set names the failed write, the document and the old target
    // keep their bytes, and the directory holds only the two files the test wrote.
    EXPECT_EQ(set.code, 2) << set;
    EXPECT_TRUE(set.err.contains(QStringLiteral("cannot write"))) << set;
    EXPECT_EQ(readBytes(file), m_example);
    EXPECT_EQ(convert.code, 2) << convert;
    EXPECT_EQ(readBytes(target), QByteArray("previous content\n"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("CfgSorvel.xml"), QStringLiteral("existing.bin")}));
}

// --- edits in place ----------------------------------------------------------

using EditInPlace = Orvexcfg;

// Gives the example in another layout: "CRLF" ends every line with CR LF, "tabs" and "two spaces"
// swap each leading four-space unit for a tab or two spaces, "BOM" prefixes the UTF-8 byte order
// mark, and any other name returns the data as it is.
QByteArray reformatted(QByteArray data, const char* how)
{
    if (qstrcmp(how, "CRLF") == 0)
        return data.replace("\n", "\r\n");
    if (qstrcmp(how, "tabs") == 0 || qstrcmp(how, "two spaces") == 0) {
        const QByteArray unit = qstrcmp(how, "tabs") == 0 ? "\t" : "  ";
        QList<QByteArray> lines = data.split('\n');
        for (QByteArray& line : lines) {
            int depth = 0;
            // Only whole four-space groups at the line's start count; with "two spaces", twelve
            // spaces become six, and six spaces become "  " plus the two left over.
            while (line.mid(depth * 4, 4) == "    ")
                ++depth;
            line = unit.repeated(depth) + line.mid(depth * 4);
        }
        return lines.join('\n');
    }
    if (qstrcmp(how, "BOM") == 0)
        return "\xEF\xBB\xBF" + data;
    return data;
}

// The lines of `after` that are not the same line of `before`; both must
// have as many lines.
QList<QByteArray> changedLines(const QByteArray& before, const QByteArray& after)
{
    // Compares line i with line i; the EXPECT records unequal counts, and the loop still compares
    // the lines both have, so ["a","b"] against ["a","c"] gives ["c"].
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    EXPECT_EQ(a.size(), b.size());
    QList<QByteArray> changed;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a.at(i) != b.at(i))
            changed << b.at(i);
    }
    return changed;
}

// A maintainer's set: the value's line changes and no other byte, in each
// way the file may be formatted; get reads the value back; the mode stays.
TEST_F(EditInPlace, SetChangesOnlyTheValuesLine)
{
    // A numeric field whose new value, 9301, has as many characters as the one it replaces, as the
    // size check below requires.
    const QString port = QStringLiteral("Applications/Basic/Logging/LoggingPort");
    for (const char* how : {"as written", "CRLF", "tabs", "two spaces", "BOM"}) {
        SCOPED_TRACE(how);
        const QByteArray before = reformatted(m_example, how);
        const QString file = document(QStringLiteral("CfgSorvel.xml"), before);
        // A specific mode, owner read-write and group read, compared after the edit, so an edit
        // that lost the file's mode would fail.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const auto mode = QFile::permissions(file);

        const Result r = run({QStringLiteral("set"), file, port, QStringLiteral("9301")});
        EXPECT_EQ(r.code, 0) << r;
        const QByteArray after = readBytes(file);
        // Sixteen spaces in the case's layout, with the BOM taken off again; for "tabs" this is
        // four tabs, for "two spaces" eight spaces.
        const QByteArray indent = reformatted("                ", how).replace("\xEF\xBB\xBF", "");
        // Only the value's line differs; in the CRLF case splitting at '\n' leaves the '\r' on the
        // line, so the expected line ends with it.
        EXPECT_EQ(changedLines(before, after), QList<QByteArray>{indent + "<LoggingPort>9301</LoggingPort>" +
                                                                 (qstrcmp(how, "CRLF") == 0 ? "\r" : "")});
        // The value kept its length, so equal sizes show that no byte was added or lost anywhere
        // else.
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(run({QStringLiteral("get"), file, port}).out, QStringLiteral("9301\n"));
        EXPECT_EQ(QFile::permissions(file), mode);
        // No temporary or backup file is left beside the document.
        EXPECT_EQ(entries(), QStringList{QStringLiteral("CfgSorvel.xml")});
        // Puts the mode back to owner read-write before the next pass writes the file again.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// --dry-run prints the diff a person would have made by hand, and writes
// nothing; secrets in it are masked.
TEST_F(EditInPlace, DryRunPrintsTheMinimalDiff)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    // The diff header names the file as passed, under a/ and b/.
    const auto diff = [&](const QString& name) { return QStringLiteral("--- a/%1\n+++ b/%1\n").arg(name); };
    const struct
    {
        QStringList args;
        QString hunk;
    } cases[] = {
        {{QStringLiteral("unset"), file, QStringLiteral("Applications/Ombrel/DbHost"), QStringLiteral("--force")},
         QStringLiteral("@@ -773,7 +773,6 @@\n"
                        "         <Ombrel>\n"
                        "             <AutoStart_Ombrel>true</AutoStart_Ombrel>\n"
                        "             <CopyOnDemand>false</CopyOnDemand>\n"
                        "-            <DbHost>10.20.1.5</DbHost>\n"
                        "             <DbInstanceName>OMBREL</DbInstanceName>\n"
                        "             <DbPassword>***</DbPassword>\n"
                        "             <DbPort>65434</DbPort>\n")},
        {{QStringLiteral("remove"), file, QStringLiteral("Applications/Ombrel/Tracker[2]")},
         QStringLiteral("@@ -784,10 +784,6 @@\n"
                        "                 <TrackerIP>10.20.1.70</TrackerIP>\n"
                        "                 <TrackerPort>17990</TrackerPort>\n"
                        "             </Tracker>\n"
                        "-            <Tracker>\n"
                        "-                <TrackerIP>10.20.1.71</TrackerIP>\n"
                        "-                <TrackerPort>17991</TrackerPort>\n"
                        "-            </Tracker>\n"
                        "             <Server>\n"
                        "                 <ServerHost>10.20.1.5</ServerHost>\n"
                        "                 <ServerPort>17996</ServerPort>\n")},
        {{QStringLiteral("set"), file, QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerPort=17992"),
          QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerIP=10.20.1.72")},
         QStringLiteral("@@ -788,6 +788,10 @@\n"
                        "                 <TrackerIP>10.20.1.71</TrackerIP>\n"
                        "                 <TrackerPort>17991</TrackerPort>\n"
                        "             </Tracker>\n"
                        "+            <Tracker>\n"
                        "+                <TrackerIP>10.20.1.72</TrackerIP>\n"
                        "+                <TrackerPort>17992</TrackerPort>\n"
                        "+            </Tracker>\n"
                        "             <Server>\n"
                        "                 <ServerHost>10.20.1.5</ServerHost>\n"
                        "                 <ServerPort>17996</ServerPort>\n")},
        // A changed secret shows as a changed line, its values masked on both sides.
        {{QStringLiteral("set"), file, QStringLiteral("Applications/Ombrel/DbPassword"), QStringLiteral("s3cret")},
         QStringLiteral("@@ -775,7 +775,7 @@\n"
                        "             <CopyOnDemand>false</CopyOnDemand>\n"
                        "             <DbHost>10.20.1.5</DbHost>\n"
                        "             <DbInstanceName>OMBREL</DbInstanceName>\n"
                        "-            <DbPassword>***</DbPassword>\n"
                        "+            <DbPassword>***</DbPassword>\n"
                        "             <DbPort>65434</DbPort>\n"
                        "             <DbType>QPSQL</DbType>\n"
                        "             <DbUserName>***</DbUserName>\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // Each command is run with --dry-run appended at its end.
        const Result r = run(c.args + QStringList{QStringLiteral("--dry-run")});
        EXPECT_EQ(r.code, 0) << r;
        // Standard output is exactly the header and one hunk.
        EXPECT_EQ(r.out, diff(file) + c.hunk);
        // Nothing was written, whatever the command would have changed.
        EXPECT_EQ(readBytes(file), m_example);
    }
}

// The diff of a file in another encoding is the diff of its text, decoded
// from that encoding: one line out, one line in.
TEST_F(EditInPlace, DryRunDiffsAFileInItsOwnEncoding)
{
    // A comment holding a non-ASCII letter on the HostName line, so the changed line holds a
    // character whose bytes differ between encodings.
    const QString text = QString::fromUtf8(replaced(m_example, "<HostName>", "<!-- Malm\xc3\xb6 --><HostName>"));
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"Latin-1", QString(text).replace(QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-1")).toLatin1()},
        {"UTF-16", QByteArray("\xff\xfe") +
                       QByteArray(reinterpret_cast<const char*>(
                                      QString(text).replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16")).utf16()),
                                  text.size() * 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = document(QStringLiteral("encoded.xml"), c.bytes);
        const Result r = run({QStringLiteral("set"), file, QStringLiteral("HostName"), QStringLiteral("NORTH-WS09"),
                              QStringLiteral("--dry-run")});
        EXPECT_EQ(r.code, 0) << r;
        QStringList changed;
        // Keeps only removed and added lines, not the "---" and "+++" header lines.
        for (const QString& line : r.out.split(QLatin1Char('\n'))) {
            if ((line.startsWith(QLatin1Char('-')) || line.startsWith(QLatin1Char('+'))) &&
                !line.startsWith(QLatin1String("---")) && !line.startsWith(QLatin1String("+++")))
                changed << line;
        }
        // Both lines come out as decoded text, the letter as the same character for either
        // encoding, with one line out and one line in.
        EXPECT_EQ(changed, (QStringList{QStringLiteral("-    <!-- Malm\u00f6 --><HostName>NORTH-WS01</HostName>"),
                                        QStringLiteral("+    <!-- Malm\u00f6 --><HostName>NORTH-WS09</HostName>")}))
            << r;
        EXPECT_EQ(readBytes(file), c.bytes);
    }
}

TEST_F(EditInPlace, ListsNeedAnIndexOrAppend)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    // A path through the Tracker list without an item index.
    const QString ip = QStringLiteral("Applications/Ombrel/Tracker/TrackerIP");
    const Result refused = run({QStringLiteral("set"), file, ip, QStringLiteral("10.20.1.72")});
    EXPECT_EQ(refused.code, 2) << refused;
    // The message gives the list's size and points to --append as well as to an index.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Applications/Ombrel/Tracker is a list of 2 item(s)"))) << refused;
    EXPECT_TRUE(refused.err.contains(QStringLiteral("or use --append"))) << refused;
    EXPECT_EQ(readBytes(file), m_example);

    // Appends through one list fill one new item.
    const Result appended =
        run({QStringLiteral("set"), file, ip + QStringLiteral("=10.20.1.72"),
             QStringLiteral("Applications/Ombrel/Tracker/TrackerPort=17992"), QStringLiteral("--append")});
    EXPECT_EQ(appended.code, 0) << appended;
    EXPECT_EQ(run({QStringLiteral("get"), file, QStringLiteral("Applications/Ombrel/Tracker[3]/TrackerIP")}).out,
              QStringLiteral("10.20.1.72\n"));
}

// Setting a field in the branch of a choice that is not selected switches
// the choice: the other branch's element goes in the same edit.
TEST_F(EditInPlace, SettingTheOtherBranchOfAChoiceSwitchesIt)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    const QString azType = QStringLiteral("Applications/RadioNet/RotorDriver[1]/RotorDriverCommon/AzType");
    const QString min = azType + QStringLiteral("/CustomAzType/AzRangeMin");
    // A field in the CustomAzType branch, which the example does not select.
    const Result dry = run({QStringLiteral("set"), file, min, QStringLiteral("5"), QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.code, 0) << dry;
    // The dry-run diff removes the DefinedAzType line and adds a CustomAzType element holding the
    // new value, in one edit.
    EXPECT_TRUE(
        dry.out.contains(QStringLiteral("\n-                        <DefinedAzType>KP3900AZ</DefinedAzType>\n")))
        << dry;
    EXPECT_TRUE(dry.out.contains(QStringLiteral("\n+                        <CustomAzType>\n"
                                                "+                            <AzRangeMin>5</AzRangeMin>\n")))
        << dry;
    EXPECT_EQ(readBytes(file), m_example);

    ASSERT_EQ(run({QStringLiteral("set"), file, min, QStringLiteral("5")}).code, 0);
    EXPECT_EQ(run({QStringLiteral("get"), file, min}).out, QStringLiteral("5\n"));
    // The diff names the switch as the choice's selector, ChoiceAzType, going from one branch to
    // the other.
    const Result d = run({QStringLiteral("diff"), document(QStringLiteral("example.xml")), file});
    EXPECT_TRUE(d.out.contains(azType + QStringLiteral("/ChoiceAzType: DefinedAzType -> CustomAzType"))) << d;

    // And back: the custom branch goes.
    ASSERT_EQ(
        run({QStringLiteral("set"), file, azType + QStringLiteral("/DefinedAzType"), QStringLiteral("KP7713")}).code,
        0);
    // The custom branch is gone and the defined one stands where it stood, so the file equals the
    // example with only the defined value changed, byte for byte.
    EXPECT_EQ(readBytes(file), replaced(m_example, "KP3900AZ", "KP7713"));
}

// What a user cannot mean is refused and the file stays: --append where the
// path has no list, and a value whose bytes the locale's encoding does not
// give (they would be stored as replacement characters).
TEST_F(EditInPlace, AppendWithoutAListAndValuesNotInTheLocalesEncodingAreRefused)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    // LoggingPort lies on no list, so --append has nothing to append to; a usage error, exit 2.
    const Result append = run({QStringLiteral("set"), file, QStringLiteral("Applications/Basic/Logging/LoggingPort"),
                               QStringLiteral("1"), QStringLiteral("--append")});
    EXPECT_EQ(append.code, 2) << append;
    EXPECT_TRUE(append.err.contains(QStringLiteral("has no list to append to"))) << append;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With a UTF-8 locale the lone byte 0xF6 is no valid character.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    // The raw bytes "Malm\xf6", as a Latin-1 terminal would send them.
    const char* const script = "exec \"$0\" set \"$1\" HostName \"$(printf 'Malm\\366')\"";
    process.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QLatin1String(script), QStringLiteral(ORVEXCFG_PATH), file});
    const Result bytes = finished(process);
    EXPECT_EQ(bytes.code, 2) << bytes;
    // "Malm" takes bytes 1 to 4, so the invalid byte is byte 5, counted from 1.
    EXPECT_TRUE(bytes.err.contains(QStringLiteral("byte 5 (0xf6) is not valid UTF-8"))) << bytes;
    EXPECT_EQ(readBytes(file), m_example);
}

// A value XML cannot carry is refused in an XML file; a binary file takes it,
// and converting that file to XML then names the field and writes nothing.
TEST_F(EditInPlace, TextXmlCannotCarryIsRefusedAndNeverConvertedSilently)
{
    const QString xml = document(QStringLiteral("CfgSorvel.xml"));
    // U+0001, a control character XML 1.0 cannot carry in text.
    const QString control = QStringLiteral("NORTH\x01WS");
    // The XML file cannot hold the value: refused with exit 1, naming the field and the character,
    // the file unchanged.
    const Result refused = run({QStringLiteral("set"), xml, QStringLiteral("HostName"), control});
    EXPECT_EQ(refused.code, 1) << refused;
    EXPECT_TRUE(refused.err.contains(QStringLiteral("HostName holds U+0001, which XML cannot carry"))) << refused;
    EXPECT_EQ(readBytes(xml), m_example);

    const QString binary = path(QStringLiteral("doc.bin"));
    ASSERT_EQ(run({QStringLiteral("convert"), xml, binary}).code, 0);
    // The binary form takes the same value, exit 0.
    ASSERT_EQ(run({QStringLiteral("set"), binary, QStringLiteral("HostName"), control}).code, 0);
    // Converting that file back to XML exits 1, names the field, does not print the raw value and
    // writes no file.
    const Result convert = run({QStringLiteral("convert"), binary, path(QStringLiteral("back.xml"))});
    EXPECT_EQ(convert.code, 1) << convert;
    EXPECT_TRUE(convert.out.contains(QStringLiteral("HostName holds U+0001, which XML cannot carry"))) << convert;
    EXPECT_FALSE(convert.out.contains(control)) << convert;
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("back.xml"))));
}

// --- diff ------------------------------------------------------------------

using Diff = Orvexcfg;

// Each case changes one thing in a copy, and the diff names it by path: values quoted, an absent
// field or element as "(unset)", a present element as "present".
TEST_F(Diff, ListsChangedAndSetVersusUnsetFieldsByPath)
{
    const QString a = document(QStringLiteral("a.xml"));
    const struct
    {
        const char* name;
        QByteArray b;
        QString expected; // from a to b
    } cases[] = {
        {"changed value", replaced(m_example, kGoodKey, "<RecordFunctionKey>9</RecordFunctionKey>", 2),
         QStringLiteral("Applications/Locate/LocateClient[2]/FunctionKeys/RecordFunctionKey: \"7\" -> \"9\"\n")},
        {"optional field left out", withoutElement(m_example, "LocateClientName", 2),
         QStringLiteral("Applications/Locate/LocateClient[2]/LocateClientName: \"LocateNorthBackup\" -> (unset)\n")},
        {"list item left out", withoutElement(m_example, "Tracker", 2),
         QStringLiteral("Applications/Ombrel/Tracker[2]: present -> (unset)\n")},
        {"optional element left out", withoutElement(m_example, "XoMail", 1),
         QStringLiteral("Applications/Locate/LocateClient[1]/XoMail: present -> (unset)\n")},
        {"attribute changed", replaced(m_example, "<SubSystem name=\"SOUTH\">", "<SubSystem name=\"WEST\">"),
         QStringLiteral("addons/CCOConfig/System/SubSystem[2]/@name: \"SOUTH\" -> \"WEST\"\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.b.isEmpty());
        const QString b = document(QStringLiteral("b.xml"), c.b);
        const Result r = run({QStringLiteral("diff"), a, b});
        EXPECT_EQ(r.code, 1) << r;
        EXPECT_EQ(r.out, c.expected) << r;
        // The other way round, the sides swap.
        const Result back = run({QStringLiteral("diff"), b, a});
        EXPECT_EQ(back.code, 1) << back;
        EXPECT_EQ(back.out.count(QLatin1Char('\n')), 1) << back;
    }
    // An identical copy gives exit 0 and no output.
    const Result same = run({QStringLiteral("diff"), a, document(QStringLiteral("copy.xml"))});
    EXPECT_EQ(same.code, 0) << same;
    EXPECT_TRUE(same.out.isEmpty()) << same;
}

// Of a choice only the selected branch is a value, as the library's equality
// has it: a document holding both branches and its conversion, which keeps
// the selected one, do not differ; a changed selection is the selector and
// each side's branch.
TEST_F(Diff, ChoicesCompareTheirSelectedBranchOnly)
{
    const QString azType = QStringLiteral("Applications/RadioNet/RotorDriver[1]/RotorDriverCommon/AzType");
    const QByteArray defined = "<DefinedAzType>KP3900AZ</DefinedAzType>";
    const QByteArray custom = "<CustomAzType><AzRangeMin>0</AzRangeMin><AzRangeMax>180</AzRangeMax></CustomAzType>";
    const QString example = document(QStringLiteral("CfgSorvel.xml"));
    const QString both = document(QStringLiteral("both.xml"), replaced(m_example, defined, defined + custom));
    const QString converted = path(QStringLiteral("converted.xml"));
    // Holding both branches, the document is refused without --force; forced, the conversion keeps
    // the selected branch only.
    ASSERT_EQ(run({QStringLiteral("convert"), both, converted, QStringLiteral("--force")}).code, 0);
    // Both branches against the conversion's single branch: no difference, as only the selected
    // branch counts.
    const Result same = run({QStringLiteral("diff"), both, converted});
    EXPECT_EQ(same.code, 0) << same;
    EXPECT_TRUE(same.out.isEmpty()) << same;

    const QString customOnly = document(QStringLiteral("custom.xml"), replaced(m_example, defined, custom));
    // A changed selection prints three lines in this order: the selector, the old branch going
    // unset and the new branch becoming present.
    const Result changed = run({QStringLiteral("diff"), example, customOnly});
    EXPECT_EQ(changed.code, 1) << changed;
    EXPECT_EQ(changed.out, azType + QStringLiteral("/ChoiceAzType: DefinedAzType -> CustomAzType\n") + azType +
                               QStringLiteral("/DefinedAzType: \"KP3900AZ\" -> (unset)\n") + azType +
                               QStringLiteral("/CustomAzType: (unset) -> present\n"))
        << changed;
    // Both branches on one side, the other selected alone: no difference.
    EXPECT_EQ(run({QStringLiteral("diff"), both, customOnly}).out, QString()) << "both select CustomAzType";
}

// --- defaults and schema ---------------------------------------------------

using Schema = Orvexcfg;

TEST_F(Schema, DefaultsDocumentsHoldTheSchemaDefaults)
{
    // The plain defaults document must check clean and give the schema's default for a top-level
    // field.
    const Result plain = run({QStringLiteral("defaults")});
    ASSERT_EQ(plain.code, 0) << plain;
    const QString defaults = document(QStringLiteral("defaults.xml"), plain.out.toUtf8());
    const Result clean = run({QStringLiteral("check"), defaults});
    EXPECT_EQ(clean.code, 0) << clean;
    EXPECT_EQ(run({QStringLiteral("get"), defaults, QStringLiteral("SorvelDataDir")}).out,
              QStringLiteral("D:\\SorvelData\n"));
    // It holds no Applications element, so get of it is a usage error.
    EXPECT_EQ(run({QStringLiteral("get"), defaults, QStringLiteral("Applications")}).code, 2);

    const QString all = path(QStringLiteral("all.xml"));
    // --all with --output writes the file instead of standard output, which stays empty.
    const Result r = run({QStringLiteral("defaults"), QStringLiteral("--all"), QStringLiteral("--output"), all});
    ASSERT_EQ(r.code, 0) << r;
    EXPECT_TRUE(r.out.isEmpty()) << r;
    const struct
    {
        const char* path;
        const char* value;
    } cases[] = {
        {"Applications/Locate/LocateClient[1]/FunctionKeys/RecordFunctionKey", "7"},
        {"Applications/Locate/LocateClient[1]/QueryShutdown", "2"},
        {"Applications/Locate/LocateClient[1]/DefaultRequestMode", "OnRequest"},
        {"SorvelDataDir", "D:\\SorvelData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Result got = run({QStringLiteral("get"), all, QLatin1String(c.path)});
        EXPECT_EQ(got.code, 0) << got;
        EXPECT_EQ(got.out, QLatin1String(c.value) + QLatin1Char('\n')) << got;
    }
}

TEST_F(Schema, TableListsEveryFieldWithKindUseDefaultAndRange)
{
    const Result r = run({QStringLiteral("schema")});
    ASSERT_EQ(r.code, 0) << r;
    // Fields are separated by one or more spaces: name, kind, use, default and valid range, in
    // that order, on a line indented two spaces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n  RecordFunctionKey +int +required +default 7 +valid 1\\.\\.12 "))
                    .match(r.out)
                    .hasMatch())
        << r.out.left(2000).toStdString();
    // A header line naming the FunctionKeys element and its id, matched as a whole line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FunctionKeys  id 0x89702ea7$"), QRegularExpression::MultilineOption)
                    .match(r.out)
                    .hasMatch());
}

// xmllint validates documents against what `schema --xsd` prints: the example
// and every document `defaults` writes pass, documents that break a rule fail.
TEST_F(Schema, XsdAcceptsTheExampleAndDefaultsAndRejectsBrokenDocuments)
{
    const QString xmllint = xmllintPath();

    const Result xsd = run({QStringLiteral("schema"), QStringLiteral("--xsd")});
    ASSERT_EQ(xsd.code, 0) << xsd;
    const QString schema = document(QStringLiteral("orvex.xsd"), xsd.out.toUtf8());
    const Result plain = run({QStringLiteral("defaults")});
    ASSERT_EQ(plain.code, 0) << plain;
    const Result all = run({QStringLiteral("defaults"), QStringLiteral("--all")});
    ASSERT_EQ(all.code, 0) << all;

    // Valid only if xmllint exits normally with code 0; its standard error is returned to explain
    // a failure, and the wait allows up to 120 seconds.
    const auto validates = [&](const QString& file) {
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, file});
        EXPECT_TRUE(lint.waitForFinished(120000));
        const QString messages = QString::fromUtf8(lint.readAllStandardError());
        return std::make_pair(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0, messages);
    };

    const struct
    {
        const char* name;
        QByteArray data;
        bool valid;
    } cases[] = {
        {"example.xml", m_example, true},
        {"defaults.xml", plain.out.toUtf8(), true},
        {"defaults-all.xml", all.out.toUtf8(), false}, // the values without a default are left to fill in
        {"out-of-range.xml", replaced(m_example, kGoodKey, kBadKey, 2), false},
        {"unknown-key.xml", replaced(m_example, "<DefaultRequestMode>OnRequest<", "<DefaultRequestMode>Sometimes<"),
         false},
        {"unknown-element.xml", replaced(m_example, "<Locate>", "<Locate><LegacyLocateOption/>"), false},
        {"missing-required.xml", withoutElement(m_example, "HostName"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.isEmpty());
        const auto [ok, messages] = validates(document(QLatin1String(c.name), c.data));
        EXPECT_EQ(ok, c.valid) << messages.toStdString();
    }

    // An element that holds only attributes, written with an end tag: blanks
    // between the tags stand, text does not; check says the same.
    const QByteArray empty = "<SystemWorkStation name=\"CENTRAL-OPS01\"/>";
    // The same element written with an end tag instead of closed at once.
    const QByteArray open = "<SystemWorkStation name=\"CENTRAL-OPS01\">";
    const struct
    {
        const char* name;
        QByteArray data;
        bool valid;
    } attributesOnly[] = {
        {"expanded.xml", replaced(m_example, empty, open + "\n                </SystemWorkStation>"), true},
        {"expanded-tab.xml", replaced(m_example, empty, open + " \t\r\n</SystemWorkStation>"), true},
        {"text.xml", replaced(m_example, empty, open + "\n  X\n</SystemWorkStation>"), false},
    };
    for (const auto& c : attributesOnly) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.isEmpty());
        const QString file = document(QLatin1String(c.name), c.data);
        const auto [ok, messages] = validates(file);
        EXPECT_EQ(ok, c.valid) << messages.toStdString();
        const Result check = run({QStringLiteral("check"), file});
        EXPECT_EQ(check.code, c.valid ? 0 : 1) << check;
    }
}

// --- usage -----------------------------------------------------------------

using Usage = Orvexcfg;

TEST_F(Usage, BadUsageOrUnreadableInputExitsTwoWithAMessageOnStderr)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    const QString dir = m_dir.path();
    const QString missing = path(QStringLiteral("missing.xml"));
    // Starts with two control bytes, so it reads as no document at all.
    const QString garbage = document(QStringLiteral("garbage.txt"), QByteArray("\x01\x02 not a document"));
    // Valid XML with a root element this tool does not read.
    const QString otherRoot = document(QStringLiteral("other.xml"), QByteArray("<Other/>\n"));
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("--strict")},
        {QStringLiteral("check")},
        {QStringLiteral("check"), file, QStringLiteral("--bogus")},
        {QStringLiteral("check"), missing},
        {QStringLiteral("convert"), file},
        {QStringLiteral("convert"), dir, path(QStringLiteral("out.xml"))},
        {QStringLiteral("convert"), file, path(QStringLiteral("out.xml")), QStringLiteral("--to")},
        {QStringLiteral("get"), file},
        {QStringLiteral("get"), missing, QStringLiteral("HostName")},
        {QStringLiteral("get"), otherRoot, QStringLiteral("HostName")},
        {QStringLiteral("get"), file, QStringLiteral("HostName"), QStringLiteral("--force")},
        {QStringLiteral("set"), file, QStringLiteral("HostName")},
        {QStringLiteral("set"), file, QStringLiteral("HostName"), QStringLiteral("X"), QStringLiteral("--strict")},
        {QStringLiteral("diff"), file},
        {QStringLiteral("diff"), file, dir},
        {QStringLiteral("diff"), missing, file},
        {QStringLiteral("diff"), file, garbage},
        {QStringLiteral("defaults"), QStringLiteral("extra")},
        {QStringLiteral("defaults"), QStringLiteral("--output")},
        {QStringLiteral("defaults"), QStringLiteral("--output"), dir},
        {QStringLiteral("schema"), QStringLiteral("--json")},
    };
    // Each case is a usage error or unreadable input: exit 2, a message on standard error and
    // nothing on standard output, diff included, which otherwise uses 1 for differences.
    for (const QStringList& args : cases) {
        SCOPED_TRACE(("orvexcfg " + args.join(QLatin1Char(' '))).toStdString());
        const Result r = run(args);
        EXPECT_EQ(r.code, 2) << r;
        EXPECT_FALSE(r.err.isEmpty()) << r;
        EXPECT_TRUE(r.out.isEmpty()) << r;
    }
    // None of these runs changed the document or made an output file.
    EXPECT_EQ(readBytes(file), m_example);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.xml"))));
}

TEST_F(Usage, HelpForTheToolAndEveryCommandGoesToStdout)
{
    // Three spellings of the tool's help, all printed to standard output with exit 0.
    for (const char* flag : {"--help", "-h", "help"}) {
        const Result r = run({QLatin1String(flag)});
        EXPECT_EQ(r.code, 0) << r;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: orvexcfg COMMAND"))) << r;
        EXPECT_TRUE(r.err.isEmpty()) << r;
    }
    for (const char* command : {"check", "convert", "get", "set", "diff", "defaults", "schema"}) {
        SCOPED_TRACE(command);
        const Result r = run({QLatin1String(command), QStringLiteral("--help")});
        EXPECT_EQ(r.code, 0) << r;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: orvexcfg ") + QLatin1String(command))) << r;
        // More than two lines of help for each command, starting with its own usage line.
        EXPECT_GT(r.out.count(QLatin1Char('\n')), 2) << r;
        EXPECT_TRUE(r.err.isEmpty()) << r;
        const Result help = run({QStringLiteral("help"), QLatin1String(command)});
        EXPECT_EQ(help.code, 0) << help;
        // help COMMAND must print exactly what COMMAND --help prints.
        EXPECT_EQ(help.out, r.out) << "help COMMAND is COMMAND --help";
    }
    // Help for an unknown command, or for two commands at once, is a usage error.
    for (const QStringList& bad :
         {QStringList{QStringLiteral("help"), QStringLiteral("frobnicate")},
          QStringList{QStringLiteral("help"), QStringLiteral("check"), QStringLiteral("get")}}) {
        const Result r = run(bad);
        EXPECT_EQ(r.code, 2) << r;
        EXPECT_TRUE(r.out.isEmpty()) << r;
        EXPECT_FALSE(r.err.isEmpty()) << r;
    }
}

// Only -h is a short option: a word with one dash is a value, as always, and
// one with two dashes is a value after "--". The parser still refuses what is
// no option of the command.
TEST_F(Usage, ValuesThatStartWithDashesAndTheEndOfOptions)
{
    const QString file = document(QStringLiteral("CfgSorvel.xml"));
    const QString port = QStringLiteral("Applications/Basic/Simple/DBPort");
    const struct
    {
        QStringList args;
        QString path;
        QString value;
    } values[] = {
        {{QStringLiteral("set"), file, QStringLiteral("HostName"), QStringLiteral("--"), QStringLiteral("--x")},
         QStringLiteral("HostName"),
         QStringLiteral("--x")},
        {{QStringLiteral("set"), QStringLiteral("--force"), file, QStringLiteral("HostName"), QStringLiteral("--"),
          QStringLiteral("--force")},
         QStringLiteral("HostName"),
         QStringLiteral("--force")},
        {{QStringLiteral("set"), file, QStringLiteral("HostName"), QStringLiteral("-x")},
         QStringLiteral("HostName"),
         QStringLiteral("-x")},
        {{QStringLiteral("set"), QStringLiteral("--"), file, QStringLiteral("HostName"), QStringLiteral("-h")},
         QStringLiteral("HostName"),
         QStringLiteral("-h")},
        {{QStringLiteral("set"), file, port, QStringLiteral("-1")}, port, QStringLiteral("-1")},
    };
    // The cases run in order on one file, each reading its value back before the next changes it.
    for (const auto& c : values) {
        SCOPED_TRACE(("orvexcfg " + c.args.join(QLatin1Char(' '))).toStdString());
        const Result set = run(c.args);
        EXPECT_EQ(set.code, 0) << set;
        EXPECT_EQ(run({QStringLiteral("get"), file, c.path}).out, c.value + QLatin1Char('\n'));
    }

    const QByteArray before = readBytes(file);
    // An unknown two-dash word without "--", a flag given a value, an unknown form and an option
    // before the command are each refused, exit 2, the file unchanged.
    const QList<QStringList> refused = {
        {QStringLiteral("set"), file, QStringLiteral("HostName"), QStringLiteral("--x")},
        {QStringLiteral("check"), file, QStringLiteral("--strict=yes")},
        {QStringLiteral("convert"), file, path(QStringLiteral("out.xml")), QStringLiteral("--to=json")},
        {QStringLiteral("--bogus"), QStringLiteral("check"), file},
    };
    for (const QStringList& args : refused) {
        SCOPED_TRACE(("orvexcfg " + args.join(QLatin1Char(' '))).toStdString());
        const Result r = run(args);
        EXPECT_EQ(r.code, 2) << r;
        EXPECT_FALSE(r.err.isEmpty()) << r;
        EXPECT_TRUE(r.out.isEmpty()) << r;
    }
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.xml"))));
}

TEST_F(Usage, VersionIsTheProjectsVersion)
{
    // --version works alone and after a command, both printing the build's version macro.
    for (const QStringList& args : {QStringList{QStringLiteral("--version")},
                                    QStringList{QStringLiteral("check"), QStringLiteral("--version")}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const Result r = run(args);
        EXPECT_EQ(r.code, 0) << r;
        EXPECT_EQ(r.out, QStringLiteral("orvexcfg " ORVEXCFG_VERSION "\n")) << r;
        EXPECT_TRUE(r.err.isEmpty()) << r;
    }
}

// The synopses the README gives are the ones the tool's usage lists, each
// command's help begins with its own and explains every option in it.
TEST_F(Usage, HelpGivesTheReadmesSynopsesAndExplainsEveryOption)
{
    // The project README, one directory above the example.
    const QString readme = QString::fromUtf8(readBytes(QStringLiteral(ORVEX_EXAMPLE_DIR "/../README.md")));
    QStringList synopses;
    // Synopses are README lines indented four spaces that begin "orvexcfg "; the rest of each line
    // is captured.
    const QRegularExpression synopsisLine(QStringLiteral("^    orvexcfg (\\S.*)$"),
                                          QRegularExpression::MultilineOption);
    for (auto it = synopsisLine.globalMatch(readme); it.hasNext();)
        synopses << it.next().captured(1);
    ASSERT_FALSE(synopses.isEmpty());

    const Result usage = run({QStringLiteral("--help")});
    // The command list of the usage is the text after "commands:" up to the next blank line.
    const QString listed = usage.out.section(QStringLiteral("commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    // With every run of two spaces removed from each line, the list must equal the README's
    // synopses, in order.
    EXPECT_EQ(listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).replaceInStrings(QStringLiteral("  "), QString()),
              synopses)
        << usage;
    // An option in a synopsis is written as "[--name"; each must appear in that command's help at
    // the start of a line indented two spaces.
    const QRegularExpression optionInSynopsis(QStringLiteral("\\[(--[a-z-]+)"));
    for (const QString& synopsis : synopses) {
        SCOPED_TRACE(synopsis.toStdString());
        // The command is the synopsis's first word, and its help must begin with the full
        // synopsis.
        const Result help = run({synopsis.section(QLatin1Char(' '), 0, 0), QStringLiteral("--help")});
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: orvexcfg ") + synopsis + QLatin1Char('\n'))) << help;
        for (auto it = optionInSynopsis.globalMatch(synopsis); it.hasNext();)
            EXPECT_TRUE(help.out.contains(QStringLiteral("\n  ") + it.next().captured(1))) << help;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A QCoreApplication exists for the whole run, before any test creates Qt objects such as
    // QProcess.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
