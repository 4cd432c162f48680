// orvexcfg over an installation's files at once: check of folders, get as a
// table, set/unset/remove as one change, compare. Run on copies of the
// example installation, one process per command.

#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Reads a whole file; a file that cannot be opened reads as empty, so snapshots of a missing file
// and an empty one look the same.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so a path such as north/old/ws01.xml can be written into the
// copy; truncation makes shorter bytes replace longer ones fully. A failed assertion here returns
// only from this helper, and the calling test carries on.
void writeBytes(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(data), data.size());
}

// Every file below `folder` with its bytes, by relative path.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // Keys are paths relative to folder, so two snapshots taken before and after a command compare
    // equal only when every file keeps its name and bytes and none was added or removed;
    // QDir::Hidden keeps hidden files in the count, and folders themselves are not entries.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

// Each test works on its own temporary copy of the example installation's XML files, folder layout
// kept, and runs orvexcfg from that copy, so reports name files by relative paths such as
// north/ws01.xml.
class Installation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString source = QStringLiteral(ORVEX_EXAMPLE_DIR "/installation");
        // Only .xml files are copied, from every subfolder, each at the same relative path.
        QDirIterator it(source, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            writeBytes(m_dir.filePath(QDir(source).relativeFilePath(path)), readBytes(path));
        }
        // The expected reports below list exactly these five files: north/df01.xml,
        // north/ws01.xml, north/ws02.xml, south/ws01.xml and south/ws02.xml.
        ASSERT_EQ(snapshot(m_dir.path()).size(), 5);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The copy is the working directory, which is what makes the file names in every report
    // relative.
    Result run(const QStringList& args) const { return runOrvexcfg(args, m_dir.path()); }

    // Replaces `from` by `to` in a file of the installation.
    void change(const QString& name, const QByteArray& from, const QByteArray& to)
    {
        QByteArray data = readBytes(path(name));
        // The replaced text must be present, so an edit that no longer matches the example fails
        // here instead of leaving the file unchanged; QByteArray::replace changes every
        // occurrence, not just the first.
        ASSERT_TRUE(data.contains(from)) << from.toStdString();
        writeBytes(path(name), data.replace(from, to));
    }

    QTemporaryDir m_dir;
};

// --- check ---------------------------------------------------------------------

// A folder is searched below, for XML files (or what --include takes), without
// what --exclude names or is hidden; the report comes in path order, whatever
// the threads, and one total line ends it.
TEST_F(Installation, CheckOfFoldersFindsEveryMistakeInPathOrderWithATotal)
{
    // A port that is not a number gives a warning at a fixed line and column of south/ws02.xml.
    change(QStringLiteral("south/ws02.xml"), "<LoggingPort>9301</LoggingPort>", "<LoggingPort>x</LoggingPort>");
    // An element the schema does not know, added right after Language, gives a warning that it is
    // skipped.
    change(QStringLiteral("north/ws01.xml"), "<Language>en</Language>", "<Language>en</Language><Lang/>");
    // These four files test the search rules: old is left out by --exclude, the swap file because
    // it is hidden, and notes.txt and ws03.cfg because only *.xml is taken by default.
    writeBytes(path(QStringLiteral("north/old/ws01.xml")), "not a document");
    writeBytes(path(QStringLiteral("north/.ws01.xml.swp")), "not a document");
    writeBytes(path(QStringLiteral("south/notes.txt")), "not a document");
    // ws03.cfg holds a valid document, so once --include takes *.cfg it is checked and has no
    // findings.
    writeBytes(path(QStringLiteral("south/ws03.cfg")), readBytes(path(QStringLiteral("south/ws01.xml"))));

    const QStringList args{QStringLiteral("check"), QStringLiteral("north"), QStringLiteral("south"),
                           QStringLiteral("--exclude"), QStringLiteral("old")};
    const Result all = run(args);
    // Warnings alone are findings enough for exit status 1.
    EXPECT_EQ(all.code, 1) << all;
    // A file without findings gets one line; a file with findings gets each finding as
    // FILE:LINE:COLUMN followed by its own counts. The total counts all five files, two of them
    // with findings.
    EXPECT_EQ(all.out,
              QStringLiteral("north/df01.xml: no findings\n"
                             "north/ws01.xml:1300:43: WARNING: Frame/UserInterface/Lang: unknown element 'Lang' in "
                             "'UserInterface'; it is skipped\n"
                             "north/ws01.xml: 0 error(s), 1 warning(s)\n"
                             "north/ws02.xml: no findings\n"
                             "south/ws01.xml: no findings\n"
                             "south/ws02.xml:306:30: WARNING: Applications/Basic/Logging/LoggingPort: 'x' is not a "
                             "whole number; it reads as 0\n"
                             "south/ws02.xml: 0 error(s), 1 warning(s)\n"
                             "total: 5 files, 2 with findings, 0 error(s), 2 warning(s)\n"))
        << all;
    // A single worker must give the same text as the default run, so the order comes from the
    // paths and not from which thread finishes first.
    EXPECT_EQ(run(args + QStringList{QStringLiteral("--jobs"), QStringLiteral("1")}).out, all.out);

    // Without --exclude the old folder is searched, and the two --include patterns take ws03.cfg
    // as well, so 5 + 2 = 7 files; --quiet drops the "no findings" lines.
    const Result quiet = run({QStringLiteral("check"), QStringLiteral("--quiet"), QStringLiteral("--strict"),
                              QStringLiteral("--include"), QStringLiteral("*.cfg"), QStringLiteral("--include"),
                              QStringLiteral("*.xml"), QStringLiteral(".")});
    EXPECT_EQ(quiet.code, 1) << quiet;
    EXPECT_EQ(
        quiet.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList({QStringLiteral("north/old/ws01.xml:1:2: ERROR: MachineConfiguration: XML error: Start tag "
                                    "expected."),
                     QStringLiteral("north/old/ws01.xml: 1 error(s), 0 warning(s)"),
                     all.out.split(QLatin1Char('\n')).at(1), QStringLiteral("north/ws01.xml: 0 error(s), 1 warning(s)"),
                     QStringLiteral("south/ws02.xml:306:30: WARNING: Applications/Basic/Logging/LoggingPort: 'x' "
                                    "is not a whole number; it reads as 0"),
                     QStringLiteral("south/ws02.xml: 0 error(s), 1 warning(s)"),
                     QStringLiteral("total: 7 files, 3 with findings, 1 error(s), 2 warning(s)")}))
        << quiet;
}

// A file that cannot be read is said on standard error and counted; the
// others are checked, and the exit status is that of the worst.
TEST_F(Installation, CheckCountsFilesThatCannotBeReadAndExitsTwo)
{
    // missing.xml does not exist; north is still checked in full.
    const Result r = run(
        {QStringLiteral("check"), QStringLiteral("--quiet"), QStringLiteral("north"), QStringLiteral("missing.xml")});
    // A file not read gives exit status 2, worse than the 0 the north files alone would give.
    EXPECT_EQ(r.code, 2) << r;
    // The three north files plus the unread one make 4 files, so a file not read counts among the
    // files and again in "1 not read".
    EXPECT_EQ(r.out, QStringLiteral("total: 4 files, 0 with findings, 0 error(s), 0 warning(s), 1 not read\n")) << r;
    // The reason for a file not read goes to standard error, not into the report on standard
    // output.
    EXPECT_TRUE(r.err.contains(QStringLiteral("missing.xml: cannot open the file for reading: No such file or directory"))) << r;
}

// --- get -----------------------------------------------------------------------

// One row per file, one column per path; what is not a value says why.
TEST_F(Installation, GetTableShowsMissingUnsetUnselectedAndUnreadAsSuch)
{
    // Unsetting Language in north/ws02.xml is what makes its cell read "(unset)" below.
    ASSERT_EQ(
        run({QStringLiteral("unset"), QStringLiteral("north/ws02.xml"), QStringLiteral("Frame/UserInterface/Language")})
            .code,
        0);
    // An unclosed root makes south/zz.xml a file that cannot be read, so every one of its cells is
    // "(unread)".
    writeBytes(path(QStringLiteral("south/zz.xml")), "<MachineConfiguration>");
    // Ends in a slash so that appending a name gives a full path; AzRangeMin lies under
    // CustomAzType while the files select DefinedAzType, hence "not selected".
    const QString azType = QStringLiteral("Applications/RadioNet/RotorDriver[1]/RotorDriverCommon/AzType/");
    // Files and folders come first; the first path after them is positional and each further path
    // needs --path. No file has a RotorDriver[3], so that column reads "(missing)".
    const QStringList args{QStringLiteral("get"),
                           QStringLiteral("north/ws01.xml"),
                           QStringLiteral("north/ws02.xml"),
                           QStringLiteral("south"),
                           QStringLiteral("Frame/UserInterface/Language"),
                           QStringLiteral("--path"),
                           azType + QStringLiteral("CustomAzType/AzRangeMin"),
                           QStringLiteral("--path"),
                           QStringLiteral("Applications/RadioNet/RotorDriver[3]/AzOffset")};
    const Result text = run(args);
    // Exit status 2 because one file was not read, even though the others gave values.
    EXPECT_EQ(text.code, 2) << text;
    // Cells, and the columns aligned: every cell of a column starts where its header does.
    const QVector<QStringList> expected{{QStringLiteral("FILE"), QStringLiteral("Frame/UserInterface/Language"),
                                         azType + QStringLiteral("CustomAzType/AzRangeMin"),
                                         QStringLiteral("Applications/RadioNet/RotorDriver[3]/AzOffset")},
                                        {QStringLiteral("north/ws01.xml"), QStringLiteral("en"),
                                         QStringLiteral("(not selected: DefinedAzType)"), QStringLiteral("(missing)")},
                                        {QStringLiteral("north/ws02.xml"), QStringLiteral("(unset)"),
                                         QStringLiteral("(not selected: DefinedAzType)"), QStringLiteral("(missing)")},
                                        {QStringLiteral("south/ws01.xml"), QStringLiteral("en"),
                                         QStringLiteral("(not selected: DefinedAzType)"), QStringLiteral("(missing)")},
                                        {QStringLiteral("south/ws02.xml"), QStringLiteral("en"),
                                         QStringLiteral("(not selected: DefinedAzType)"), QStringLiteral("(missing)")},
                                        {QStringLiteral("south/zz.xml"), QStringLiteral("(unread)"),
                                         QStringLiteral("(unread)"), QStringLiteral("(unread)")}};
    // SkipEmptyParts drops the empty piece after the final newline, so lines holds one header and
    // five rows.
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expected.size()) << text;
    // Returns where each column starts: position 0 plus every non-space character that follows two
    // spaces; for "FILE  en" that is {0, 6}. A single space inside a cell, as in "(not selected:
    // DefinedAzType)", starts no column.
    const auto starts = [](const QString& line) {
        QVector<int> columns{0};
        for (int i = 1; i < line.size(); ++i)
            if (line.at(i) != QLatin1Char(' ') && line.midRef(i - 2, 2) == QLatin1String("  "))
                columns << i;
        return columns;
    };
    for (int row = 0; row < lines.size(); ++row) {
        // Two or more spaces separate cells, so cells with single spaces stay whole when compared
        // with expected.
        EXPECT_EQ(lines.at(row).split(QRegularExpression(QStringLiteral("  +"))), expected.at(row)) << text;
        // Every row must start its columns where the header does, which holds only if each column
        // is padded to its widest cell.
        EXPECT_EQ(starts(lines.at(row)), starts(lines.at(0))) << text;
    }
    // The unread file is also named on standard error.
    EXPECT_TRUE(text.err.contains(QStringLiteral("south/zz.xml"))) << text;

    // CSV rows end in CRLF; piece 2 is the second data row, after the header and north/ws01.xml.
    const Result csv = run(args + QStringList{QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(csv.out.split(QStringLiteral("\r\n")).value(2),
              QStringLiteral("north/ws02.xml,(unset),(not selected: DefinedAzType),(missing)"))
        << csv;

    const Result json = run(args + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    // JSON output is one object per line with no header, so five files give five rows.
    const QStringList rows = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5) << json;
    // Keys inside values come in sorted order, not in the order the paths were given, and an
    // unselected value names the choice that is selected instead.
    EXPECT_EQ(rows.at(0).toStdString(),
              QStringLiteral("{\"file\":\"north/ws01.xml\",\"values\":{\"%1CustomAzType/AzRangeMin\":{\"selected\":"
                             "\"DefinedAzType\",\"state\":\"unselected\"},\"Applications/RadioNet/RotorDriver[3]/"
                             "AzOffset\":{\"state\":\"missing\"},\"Frame/UserInterface/Language\":{\"state\":"
                             "\"value\",\"value\":\"en\"}}}")
                  .arg(azType)
                  .toStdString());
    // A file not read has an "unread" member in place of values.
    EXPECT_TRUE(rows.at(4).startsWith(QStringLiteral("{\"file\":\"south/zz.xml\",\"unread\":"))) << json;
}

// A path the schema does not know is bad usage, said once.
TEST_F(Installation, GetTableRefusesAPathTheSchemaDoesNotKnow)
{
    // Lang is not in the schema; the error names the command and where the path fails, on one line
    // of standard error, with exit status 2.
    const Result r = run({QStringLiteral("get"), QStringLiteral("."), QStringLiteral("Frame/UserInterface/Lang")});
    EXPECT_EQ(r.code, 2) << r;
    EXPECT_EQ(r.err, QStringLiteral("orvexcfg get: Frame/UserInterface/Lang: UserInterface has no element 'Lang'\n"))
        << r;
}

// --- set, unset, remove over many files ------------------------------------------

// A refusal anywhere writes nothing and lists every refusal; without one,
// every file changes, and --dry-run shows it all as one diff first.
TEST_F(Installation, ManyFileEditIsAllOrNothing)
{
    // A mismatched end tag makes this sixth file unparseable, so any set over "." must be refused
    // in it.
    writeBytes(path(QStringLiteral("north/ws03.xml")), "<MachineConfiguration><HostName>X</Host>");
    const QMap<QString, QByteArray> before = snapshot(m_dir.path());
    const QString port = QStringLiteral("Applications/Basic/Logging/LoggingPort");

    // Five files accept 9310 and one cannot be read; the whole command is refused with exit 1, and
    // the refusal lists north/ws03.xml with its line.
    const Result refused = run({QStringLiteral("set"), QStringLiteral("."), port, QStringLiteral("9310")});
    EXPECT_EQ(refused.code, 1) << refused;
    EXPECT_TRUE(refused.err.startsWith(
        QStringLiteral("orvexcfg set: refused in 1 of 6 file(s); no file was changed:\n  north/ws03.xml:1:")))
        << refused;
    // "many" is not a whole number, so each of the five good files refuses too; with the broken
    // one that makes six refusals, each on a line indented by two spaces.
    const Result allRefused = run({QStringLiteral("set"), QStringLiteral("."), port, QStringLiteral("many")});
    EXPECT_EQ(allRefused.code, 1) << allRefused;
    EXPECT_EQ(allRefused.err.count(QStringLiteral("\n  ")), 6) << allRefused;
    // Neither refused command changed, added or left behind any file.
    EXPECT_EQ(snapshot(m_dir.path()), before);

    // With the broken file gone, every file can take the edit.
    QFile::remove(path(QStringLiteral("north/ws03.xml")));
    // The three north files plus south/ws01.xml make four diffs, each adding the one port line;
    // they come in path order, so north/df01.xml is first.
    const Result dry = run({QStringLiteral("set"), QStringLiteral("north"), QStringLiteral("south/ws01.xml"), port,
                            QStringLiteral("9310"), QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.code, 0) << dry;
    EXPECT_EQ(dry.out.count(QStringLiteral("\n+                <LoggingPort>9310</LoggingPort>")), 4) << dry;
    EXPECT_TRUE(dry.out.startsWith(QStringLiteral("--- a/north/df01.xml\n"))) << dry;
    EXPECT_TRUE(dry.out.contains(QStringLiteral("\n--- a/south/ws01.xml\n"))) << dry;

    // Now applied to all five files.
    const Result set = run({QStringLiteral("set"), QStringLiteral("."), port, QStringLiteral("9310")});
    EXPECT_EQ(set.code, 0) << set;
    const Result unset =
        run({QStringLiteral("unset"), QStringLiteral("north"), QStringLiteral("Frame/UserInterface/Language")});
    EXPECT_EQ(unset.code, 0) << unset;
    // In CSV the header's first cell is "file" and rows follow path order; Language is unset only
    // in north.
    const Result get =
        run({QStringLiteral("get"), QStringLiteral("."), port, QStringLiteral("--path"),
             QStringLiteral("Frame/UserInterface/Language"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(get.out, QStringLiteral("file,%1,Frame/UserInterface/Language\r\n"
                                      "north/df01.xml,9310,(unset)\r\nnorth/ws01.xml,9310,(unset)\r\n"
                                      "north/ws02.xml,9310,(unset)\r\nsouth/ws01.xml,9310,en\r\n"
                                      "south/ws02.xml,9310,en\r\n")
                           .arg(port))
        << get;
    // Removing the second RotorDriver from both south files leaves one in each; a path naming a
    // list reads as its item count.
    const Result remove = run(
        {QStringLiteral("remove"), QStringLiteral("south"), QStringLiteral("Applications/RadioNet/RotorDriver[2]")});
    EXPECT_EQ(remove.code, 0) << remove;
    EXPECT_EQ(
        run({QStringLiteral("get"), QStringLiteral("south"), QStringLiteral("Applications/RadioNet/RotorDriver")}).out,
        QStringLiteral("FILE            Applications/RadioNet/RotorDriver\n"
                       "south/ws01.xml  1 item(s)\nsouth/ws02.xml  1 item(s)\n"));
}

// When a replacement fails midway (here the file-size limit, as a full disk
// would), the files already replaced get their bytes back, and the report
// says so.
TEST_F(Installation, ManyFileEditPutsBackWhatWasReplacedWhenAReplacementFails)
{
    // Small enough to fit under the 4096-byte limit set below.
    const QByteArray small = "<?xml version=\"1.0\"?>\n<MachineConfiguration>\n    <HostName>A</HostName>\n"
                             "</MachineConfiguration>\n";
    // Without south, the files in path order are a/1.xml, a/2.xml, then the north files, so both
    // small files are replaced before north/df01.xml fails on the limit.
    QDir(path(QStringLiteral("south"))).removeRecursively();
    writeBytes(path(QStringLiteral("a/1.xml")), small);
    writeBytes(path(QStringLiteral("a/2.xml")), small);
    const QMap<QString, QByteArray> before = snapshot(m_dir.path());

    // Kept to restore this process's own limit afterwards.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of the process being
    // killed; an ignored signal stays ignored across the child's exec.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN); // the child inherits: write fails with EFBIG
    rlimit limited = saved;
    limited.rlim_cur = 4096; // the small files fit, the workstations' do not
    // The limit is set on this process so that the child inherits it when started.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(ORVEXCFG_PATH),
                  {QStringLiteral("set"), QStringLiteral("."), QStringLiteral("HostName"), QStringLiteral("B")});
    // The child must be running before the limit is restored; restoring before ASSERT_TRUE means
    // an early return cannot leave this process limited.
    const bool started = process.waitForStarted();
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, savedSignal);
    ASSERT_TRUE(started);
    const Result r = finished(process);

    // A failed write gives exit status 2.
    EXPECT_EQ(r.code, 2) << r;
    EXPECT_TRUE(r.err.contains(QStringLiteral("north/df01.xml: cannot write"))) << r;
    // The two small files were replaced and then put back.
    EXPECT_TRUE(r.err.contains(QStringLiteral("put back the 2 file(s) already replaced"))) << r;
    // Every file, the two put back included, has its old bytes, and no temporary file remains.
    EXPECT_EQ(snapshot(m_dir.path()), before);
}

// --- compare -----------------------------------------------------------------------

// Values that differ, each with its files, the most common first; --ignore
// leaves out what differs by design, a text that reads as something else
// shows both, and --baseline lists only what differs from the reference.
TEST_F(Installation, CompareNamesTheOutlierAndLeavesOutWhatIsIgnored)
{
    // Writes "no" where the other files hold "false", a text that reads as another value.
    change(QStringLiteral("north/ws02.xml"), "<ShowCommentDialog>false</ShowCommentDialog>",
           "<ShowCommentDialog>no</ShowCommentDialog>");
    // Leaves out values that differ between machines by design: HostName by name, every path
    // starting with Frame/Administration/MyIP by pattern, and the whole CCOCommon element.
    const QStringList ignoring{QStringLiteral("--ignore"), QStringLiteral("HostName"),
                               QStringLiteral("--ignore"), QStringLiteral("Frame/Administration/MyIP*"),
                               QStringLiteral("--ignore"), QStringLiteral("Applications/Basic/CCOCommon")};
    // Differences give exit status 1.
    const Result r = run(QStringList{QStringLiteral("compare"), QStringLiteral(".")} + ignoring);
    EXPECT_EQ(r.code, 1) << r;
    // Under each path the most common value comes first, with its count and its files in path
    // order; one file is said as "1 file", and a text that reads as something else is shown with
    // its reading.
    EXPECT_EQ(r.out, QStringLiteral("Applications/Basic/Logging/LoggingPort:\n"
                                    "    \"9300\": 4 files: north/df01.xml, north/ws01.xml, north/ws02.xml, "
                                    "south/ws01.xml\n"
                                    "    \"9301\": 1 file: south/ws02.xml\n"
                                    "Frame/ToReport/ShowCommentDialog:\n"
                                    "    \"false\": 4 files: north/df01.xml, north/ws01.xml, south/ws01.xml, "
                                    "south/ws02.xml\n"
                                    "    \"no\", which reads as \"true\": 1 file: north/ws02.xml\n"))
        << r;

    // Against north/ws01.xml only ShowCommentDialog differs, since every north file holds port
    // 9300; in JSON the reference's entry is marked baseline and the written text appears beside
    // the value it reads as.
    const Result baseline =
        run(QStringList{QStringLiteral("compare"), QStringLiteral("north"), QStringLiteral("--baseline"),
                        QStringLiteral("north/ws01.xml"), QStringLiteral("--format"), QStringLiteral("json")} +
            ignoring);
    EXPECT_EQ(baseline.code, 1) << baseline;
    EXPECT_EQ(baseline.out,
              QStringLiteral("{\"path\":\"Frame/ToReport/ShowCommentDialog\",\"values\":[{\"baseline\":true,\"files\":"
                             "[\"north/ws01.xml\"],\"value\":\"false\"},{\"files\":[\"north/ws02.xml\"],\"value\":"
                             "\"true\",\"written\":\"no\"}]}\n"))
        << baseline;

    // Ignore patterns may put * in a middle segment or be a bare name, as HostName and MyIPAddress
    // are here.
    const Result same =
        run({QStringLiteral("compare"), QStringLiteral("north/ws01.xml"), QStringLiteral("north/df01.xml"),
             QStringLiteral("--ignore"), QStringLiteral("Applications/*/CCOCommon"), QStringLiteral("--ignore"),
             QStringLiteral("HostName"), QStringLiteral("--ignore"), QStringLiteral("MyIPAddress")});
    // No differences gives exit status 0 and one line with the file count.
    EXPECT_EQ(same.code, 0) << same;
    EXPECT_EQ(same.out, QStringLiteral("no differences in 2 files\n")) << same;
}

// An element that some files hold and others do not is one difference, not
// one per value inside it.
TEST_F(Installation, CompareReportsAMissingElementOnceAndUnsetValues)
{
    // Only south/ws01.xml loses its second RotorDriver.
    ASSERT_EQ(run({QStringLiteral("remove"), QStringLiteral("south/ws01.xml"),
                   QStringLiteral("Applications/RadioNet/RotorDriver[2]")})
                  .code,
              0);
    // Font is unset in south/ws02.xml only.
    ASSERT_EQ(
        run({QStringLiteral("unset"), QStringLiteral("south/ws02.xml"), QStringLiteral("Frame/UserInterface/Font")})
            .code,
        0);
    const Result r = run({QStringLiteral("compare"), QStringLiteral("south")});
    EXPECT_EQ(r.code, 1) << r;
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The element missing from one file is a single difference, shown as present or absent.
    EXPECT_TRUE(lines.contains(QStringLiteral("Applications/RadioNet/RotorDriver[2]:"))) << r;
    EXPECT_TRUE(lines.contains(QStringLiteral("    (present): 1 file: south/ws02.xml"))) << r;
    EXPECT_TRUE(lines.contains(QStringLiteral("    (absent): 1 file: south/ws01.xml"))) << r;
    EXPECT_TRUE(lines.contains(QStringLiteral("Frame/UserInterface/Font:"))) << r;
    // An unset value is a difference of its own, shown as "(unset)".
    EXPECT_TRUE(lines.contains(QStringLiteral("    (unset): 1 file: south/ws02.xml"))) << r;
    // Nothing below RotorDriver[2] is reported, though every value inside it is also present in
    // one file and absent in the other.
    EXPECT_FALSE(r.out.contains(QStringLiteral("RotorDriver[2]/"))) << r;
}

} // namespace
