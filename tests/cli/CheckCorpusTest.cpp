// The mistakes people make when they edit a configuration by hand, each made
// from the example by one small edit, run through `check`, `check --strict`,
// `check --format json` and xmllint with the schema `schema --xsd` prints.
// Each must be one finding (at most three lines) at its own line; harmless
// variants of the same document must pass everywhere.

#include "DocumentEdits.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Runs `program` with `input` on its standard input.
Result run(const QString& program, const QStringList& args, const QByteArray& input = QByteArray())
{
    // The input is written and the write channel then closed, so a program reading standard input
    // sees its end and can finish.
    QProcess process;
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    return finished(process);
}

Result orvexcfg(const QStringList& args, const QByteArray& input = QByteArray())
{
    // The tool's path comes from the ORVEXCFG_PATH macro, which must expand to a string literal
    // for QStringLiteral.
    return run(QStringLiteral(ORVEXCFG_PATH), args, input);
}

// `data` without the line that holds the first occurrence of `text`.
QByteArray withoutLineOf(const QByteArray& data, const QByteArray& text)
{
    // Text that is not found gives an empty array, and the mistake test rejects empty data, so a
    // stale search text fails instead of silently testing the example.
    const int at = data.indexOf(text);
    if (at < 0)
        return QByteArray();
    // Cuts from the start of the line to just past its newline; for "a\nXb\nc" and "X", start is 2
    // and the rest resumes at 5, giving "a\nc".
    const int start = data.lastIndexOf('\n', at) + 1;
    return data.left(start) + data.mid(data.indexOf('\n', at) + 1);
}

// `data` with the lines from the one holding `from` to the one holding `to`
// (inclusive) moved to just before the line holding `before`.
QByteArray movedLines(const QByteArray& data, const QByteArray& from, const QByteArray& to, const QByteArray& before)
{
    // The block runs from the start of the line holding from to just past the newline ending the
    // line holding to, which is searched from start so that an earlier to is ignored.
    const int start = data.lastIndexOf('\n', data.indexOf(from)) + 1;
    const int end = data.indexOf('\n', data.indexOf(to, start)) + 1;
    const QByteArray block = data.mid(start, end - start);
    const QByteArray rest = data.left(start) + data.mid(end);
    // target is found in the text with the block already removed, so the offsets need no
    // correction for the cut.
    const int target = rest.lastIndexOf('\n', rest.indexOf(before)) + 1;
    return rest.left(target) + block + rest.mid(target);
}

// `data` with the lines from `from` to `to` given twice.
QByteArray doubledLines(const QByteArray& data, const QByteArray& from, const QByteArray& to)
{
    const int start = data.lastIndexOf('\n', data.indexOf(from)) + 1;
    const int end = data.indexOf('\n', data.indexOf(to, start)) + 1;
    // The copy is inserted right after the original block, so it begins on the following line;
    // this is why the repeat case expects port + 1.
    return data.left(end) + data.mid(start, end - start) + data.mid(end);
}

// One edited document and the finding it must produce: the rule id, the expected line and the
// path, the same in the text report and in JSON.
struct Mistake
{
    // Label used as the SCOPED_TRACE of each case.
    const char* name;
    // The whole edited document, written to the temporary directory before each run.
    QByteArray data;
    const char* rule; // of the finding at `line`
    int line;
    QString path; // of that finding; the root's name for the document itself
    // The XSD cannot say the same (see the README); null when it does.
    const char* xsdDiffers = nullptr;
    // What the finding's message must tell a maintainer; null for any text.
    const char* says = nullptr;
};

// One finding parsed from a line of the text report.
struct Finding
{
    int line;
    int column;
    // The severity word, such as ERROR.
    QString level;
    QString path;
    QString message;
};

// The finding lines of a text report, without the summary.
QVector<Finding> findingsOf(const QString& file, const Result& r)
{
    // The summary is taken to be the last non-empty line of output and is dropped; every other
    // line is parsed as a finding.
    QVector<Finding> findings;
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        // FILE:LINE:COLUMN: LEVEL: PATH: message
        const QStringList parts = line.mid(file.size() + 1).split(QStringLiteral(": "));
        // Line and column come from the place part; toInt yields 0 when a part is missing.
        const QStringList place = parts.value(0).split(QLatin1Char(':'));
        findings.append({place.value(0).toInt(), place.value(1).toInt(), parts.value(1), parts.value(2),
                         parts.mid(3).join(QStringLiteral(": "))});
    }
    return findings;
}

class CheckCorpus : public ::testing::Test
{
protected:
    // Reads the example and exports the schema once for the whole suite; the objects are created
    // on the heap and freed in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        QFile file(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        s_example = new QByteArray(file.readAll());
        s_dir = new QTemporaryDir;
        // The XSD is printed by the tool itself, so xmllint checks the same schema the tool
        // exports; a failed export ends the setup.
        const Result xsd = orvexcfg({QStringLiteral("schema"), QStringLiteral("--xsd")});
        ASSERT_EQ(xsd.code, 0) << xsd;
        // The schema file lives in the temporary directory, and its path is kept for every xmllint
        // run.
        s_xsd = new QString(write(QStringLiteral("orvex.xsd"), xsd.out.toUtf8()));
    }
    static void TearDownTestSuite()
    {
        delete s_example;
        delete s_xsd;
        delete s_dir;
    }

    // Every file goes into the shared temporary directory; Truncate lets names such as mistake.xml
    // be reused for each case, and the file's path is returned.
    static QString write(const QString& name, const QByteArray& data)
    {
        QFile file(s_dir->filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        return file.fileName();
    }

    // xmllint's verdict on `file` against the exported schema.
    static bool xsdAccepts(const QString& file)
    {
        // --noout stops xmllint echoing the document, so only the exit code counts, and 0 means
        // the document is valid.
        return run(xmllintPath(), {QStringLiteral("--noout"), QStringLiteral("--schema"), *s_xsd, file}).code == 0;
    }

    QVector<Mistake> mistakes() const;

    static QByteArray* s_example;
    static QTemporaryDir* s_dir;
    static QString* s_xsd;
};

// The shared state stays null until SetUpTestSuite fills it.
QByteArray* CheckCorpus::s_example = nullptr;
QTemporaryDir* CheckCorpus::s_dir = nullptr;
QString* CheckCorpus::s_xsd = nullptr;

QVector<Mistake> CheckCorpus::mistakes() const
{
    // Each mistake is the example changed by one edit, and the expected lines are looked up in the
    // unedited example, so the corpus follows changes to the example.
    const QByteArray& ex = *s_example;
    const QString logging = QStringLiteral("Applications/Basic/Logging");
    const QString tirax = QStringLiteral("Applications/TiraxIT");
    const QString locate = QStringLiteral("Applications/Locate/LocateClient[1]");
    const QString rotor = QStringLiteral("Applications/RadioNet/RotorDriver[1]/RDSimulation/RotorDriverCommon");
    const QString workStation = QStringLiteral("addons/CCOConfig/System/SubSystem[1]/WorkStation[1]");
    const QString root = QStringLiteral("MachineConfiguration");
    const int autoStart = lineOf(ex, "<AutoStart_TiraxIT>");
    const int port = lineOf(ex, "<LoggingPort>");
    const int mode = lineOf(ex, "<DefaultRequestMode>");
    const int ws = lineOf(ex, "<WorkStation name=");
    // The cut keeps the 13 bytes of "<LoggingPort>" plus three more, so the document ends part-way
    // through the port's line.
    const QByteArray truncated = ex.left(ex.indexOf("<LoggingPort>") + 16);
    // Each entry gives its name, data, rule, line and path, then optionally xsdDiffers and the
    // words its message must contain; every entry here leaves xsdDiffers null, so the XSD must
    // reject each mistake too.
    return {
        // Texts the reader reads as something else than they say.
        {"empty bool without default", replaced(ex, ">true</AutoStart_TiraxIT>", "></AutoStart_TiraxIT>"),
         "lenient-text", autoStart, tirax + "/AutoStart_TiraxIT"},
        {"int out of range", replaced(ex, "<RecordFunctionKey>7<", "<RecordFunctionKey>99<"), "value-out-of-range",
         lineOf(ex, "<RecordFunctionKey>7<"), locate + "/FunctionKeys/RecordFunctionKey", nullptr,
         "99 is outside 1..12"},
        {"unknown enumeration key", replaced(ex, ">OnRequest</DefaultRequestMode>", ">Sometimes</DefaultRequestMode>"),
         "not-a-key", mode, locate + "/DefaultRequestMode", nullptr, "'Sometimes' is not one of "},
        {"enumeration key in another case",
         replaced(ex, ">OnRequest</DefaultRequestMode>", ">onrequest</DefaultRequestMode>"), "not-a-key", mode,
         locate + "/DefaultRequestMode", nullptr, "(keys are case-sensitive)"},
        {"bool no", replaced(ex, ">true</AutoStart_TiraxIT>", ">no</AutoStart_TiraxIT>"), "lenient-text", autoStart,
         tirax + "/AutoStart_TiraxIT", nullptr, "'no' is not true or false; it reads as true"},
        {"bool yes", replaced(ex, ">true</AutoStart_TiraxIT>", ">yes</AutoStart_TiraxIT>"), "lenient-text", autoStart,
         tirax + "/AutoStart_TiraxIT"},
        {"bool True", replaced(ex, ">true</AutoStart_TiraxIT>", ">True</AutoStart_TiraxIT>"), "lenient-text", autoStart,
         tirax + "/AutoStart_TiraxIT"},
        {"bool 1", replaced(ex, ">true</AutoStart_TiraxIT>", ">1</AutoStart_TiraxIT>"), "lenient-text", autoStart,
         tirax + "/AutoStart_TiraxIT"},
        {"int with a letter", replaced(ex, ">9300<", ">93o0<"), "lenient-text", port, logging + "/LoggingPort", nullptr,
         "'93o0' is not a whole number"},
        {"empty int", replaced(ex, ">9300<", "><"), "lenient-text", port, logging + "/LoggingPort"},
        {"int with a plus sign", replaced(ex, ">9300<", ">+9300<"), "lenient-text", port, logging + "/LoggingPort"},
        {"hexadecimal int", replaced(ex, ">9300<", ">0x2454<"), "lenient-text", port, logging + "/LoggingPort", nullptr,
         "'0x2454' is not a whole number; it reads as 0"},
        {"enumeration key with a blank after it", replaced(ex, "<DbType>QPSQL<", "<DbType>QPSQL <"), "not-a-key",
         lineOf(ex, "<DbType>"), QStringLiteral("Applications/Ombrel/DbType"), nullptr, "'QPSQL ' is not one of QPSQL"},
        {"negative uint", replaced(ex, "<RDPort>51020<", "<RDPort>-1<"), "lenient-text", lineOf(ex, "<RDPort>"),
         rotor + "/RDPort", nullptr, "it reads as 4294967295"},
        {"empty string with a default", replaced(ex, ">D:\\SorvelData\\CfgSorvel.xml<", "><"), "lenient-text",
         lineOf(ex, "<CfgSorvelXmlPath>"), "CfgSorvelXmlPath"},
        {"empty enumeration", replaced(ex, ">OnRequest</DefaultRequestMode>", "></DefaultRequestMode>"), "not-a-key",
         mode, locate + "/DefaultRequestMode"},
        {"bool with a blank after it", replaced(ex, "<OverwriteLogger>false<", "<OverwriteLogger>false <"),
         "lenient-text", lineOf(ex, "<OverwriteLogger>"), logging + "/OverwriteLogger"},
        {"int beyond its kind", replaced(ex, "<DevMaxChannelCount>120000<", "<DevMaxChannelCount>99999999999<"),
         "lenient-text", lineOf(ex, "<DevMaxChannelCount>"), locate + "/LocateStationsFile/DevMaxChannelCount"},
        {"int beyond its range", replaced(ex, "<QueryShutdown>2<", "<QueryShutdown>5<"), "value-out-of-range",
         lineOf(ex, "<QueryShutdown>"), locate + "/QueryShutdown"},
        // Names.
        {"misspelt element", replaced(replaced(ex, "<LoggingPort>", "<LogingPort>"), "</LoggingPort>", "</LogingPort>"),
         "unknown-name", port, logging + "/LogingPort", nullptr, "did you mean 'LoggingPort'?"},
        {"element in another case",
         replaced(replaced(ex, "<LoggingPort>", "<loggingPort>"), "</LoggingPort>", "</loggingPort>"), "unknown-name",
         port, logging + "/loggingPort"},
        {"misspelt optional element", replaced(replaced(ex, "<RDPort>", "<RDPortt>"), "</RDPort>", "</RDPortt>"),
         "unknown-name", lineOf(ex, "<RDPort>"), rotor + "/RDPortt"},
        {"unknown element", replaced(ex, "<LoggingPort>", "<Colour>blue</Colour><LoggingPort>"), "unknown-name", port,
         logging + "/Colour"},
        {"element moved to the root", movedLines(ex, "<Logging>", "</Logging>", "<Applications>"), "misplaced-name",
         lineOf(ex, "<Applications>"), QStringLiteral("Logging"), nullptr, "it belongs in 'Basic'"},
        {"list item in another list", movedLines(ex, "<QuorbDevices>", "</QuorbDevices>", "</QuorbClient>"),
         "misplaced-name", lineOf(ex, "</QuorbClient>"),
         QStringLiteral("Applications/QUORB/QUORBManager/QuorbClient/QuorbDevices"), nullptr,
         "it belongs in 'QuorbServer'"},
        {"element in the wrong parent", movedLines(ex, "<LoggingPort>", "</LoggingPort>", "<CheckJava>"),
         "misplaced-name", lineOf(ex, "<CheckJava>"), tirax + "/LoggingPort", nullptr, "it belongs in 'Logging'"},
        {"misspelt attribute", replaced(ex, "isDeviceServer=", "isDeviceSever="), "unknown-name", ws,
         workStation + "/@isDeviceSever"},
        {"attribute with two letters swapped", replaced(ex, "<SubSystem name=\"SOUTH\">", "<SubSystem nmae=\"SOUTH\">"),
         "unknown-name", lineOf(ex, "<SubSystem name=\"SOUTH\">"),
         QStringLiteral("addons/CCOConfig/System/SubSystem[2]/@nmae"), nullptr, "did you mean 'name'?"},
        {"attribute on a value", replaced(ex, "<LoggingPort>", "<LoggingPort unit=\"tcp\">"), "unknown-name", port,
         logging + "/LoggingPort/@unit", nullptr, "which holds a value only"},
        {"default namespace", replaced(ex, "<Logging>", "<Logging xmlns=\"urn:orvex\">"), "unknown-name",
         lineOf(ex, "<Logging>"), logging + "/@xmlns", nullptr, "the namespace 'urn:orvex' is ignored"},
        {"element written as an attribute",
         replaced(replaced(ex, "<Logging>", "<Logging LoggingPort=\"9300\">"), "<LoggingPort>9300</LoggingPort>", ""),
         "misplaced-name", lineOf(ex, "<Logging>"), logging + "/@LoggingPort", nullptr,
         "did you mean the element 'LoggingPort'? The required value 'LoggingPort' is therefore missing."},
        {"attribute written as an element",
         replaced(ex, "<SystemWorkStation name=\"CENTRAL-OPS01\"/>",
                  "<SystemWorkStation><name>CENTRAL-OPS01</name></SystemWorkStation>"),
         "misplaced-name", lineOf(ex, "<SystemWorkStation"),
         QStringLiteral("addons/CCOConfig/System/SystemWorkStation/name"), nullptr, "is an attribute of"},
        {"unknown attribute", replaced(ex, "<Logging>", "<Logging enabled=\"true\">"), "unknown-name",
         lineOf(ex, "<Logging>"), logging + "/@enabled"},
        {"element inside a value", replaced(ex, "<LoggingPort>9300<", "<LoggingPort>9300<b/><"), "unknown-name", port,
         logging + "/LoggingPort/b", nullptr, "which holds a value only"},
        {"text between elements", replaced(ex, "<Logging>", "<Logging>9300"), "stray-text", lineOf(ex, "<Logging>"),
         logging},
        // Repeats.
        {"repeated field", doubledLines(ex, "<LoggingPort>", "</LoggingPort>"), "repeat", port + 1,
         logging + "/LoggingPort", nullptr, "(first at line "},
        {"repeated singleton element", doubledLines(ex, "<Logging>", "</Logging>"), "repeat",
         lineOf(ex, "</Logging>") + 1, QStringLiteral("Applications/Basic/Logging")},
        {"both branches of a choice",
         replaced(ex, "<DefinedAzType>KP7713</DefinedAzType>",
                  "<DefinedAzType>KP7713</DefinedAzType>\n<CustomAzType><AzRangeMin>0</AzRangeMin>"
                  "<AzRangeMax>360</AzRangeMax></CustomAzType>"),
         "repeat", lineOf(ex, "<DefinedAzType>KP7713") + 1,
         QStringLiteral("Applications/RadioNet/RotorDriver[2]/RotorDriverCommon/AzType/CustomAzType"), nullptr,
         "the last one replaces the first"},
        // Missing content.
        {"missing required field", withoutLineOf(ex, "<HostName>"), "required-missing", 2, "HostName"},
        {"missing required bool", withoutLineOf(ex, "<AutoStart_TiraxIT>"), "required-missing", lineOf(ex, "<TiraxIT>"),
         tirax + "/AutoStart_TiraxIT"},
        {"missing required field in a list item", withoutLineOf(ex, "<DefaultRequestMode>"), "required-missing",
         lineOf(ex, "<LocateClient>"), locate + "/DefaultRequestMode"},
        {"missing required attribute",
         replaced(ex, "<SystemWorkStation name=\"CENTRAL-OPS01\"/>", "<SystemWorkStation/>"), "required-missing",
         lineOf(ex, "<SystemWorkStation"), QStringLiteral("addons/CCOConfig/System/SystemWorkStation/@name"), nullptr,
         "must be filled in"},
        {"missing Frame",
         ex.left(ex.lastIndexOf('\n', ex.indexOf("<Frame>")) + 1) +
             ex.mid(ex.indexOf('\n', ex.indexOf("</Frame>")) + 1),
         "required-missing", 2, "Frame"},
        // Documents that are not well formed.
        {"tag mismatch", replaced(ex, "</HostName>", "</Hostname>"), "not-well-formed", lineOf(ex, "<HostName>"), root},
        {"unclosed element", replaced(ex, "</LoggingPort>", ""), "not-well-formed", lineOf(ex, "</Logging>"), root,
         nullptr, "The element open here is 'LoggingPort', from line 306."},
        {"closing quote left out", replaced(ex, "<SubSystem name=\"NORTH\">", "<SubSystem name=\"NORTH>"),
         "not-well-formed", lineOf(ex, "<SubSystem name=\"NORTH\">"), root, nullptr, "the reader stopped at line"},
        {"end tag without its >", replaced(ex, "</LoggingPort>", "</LoggingPort"), "not-well-formed", port, root},
        {"comment left open", replaced(ex, "<Logging>", "<!-- old settings\n<Logging>"), "not-well-formed",
         lineOf(ex, "<Logging>"), root},
        {"duplicated attribute", replaced(ex, "isDeviceServer=\"false\"/>", "isDeviceServer=\"false\" name=\"B\"/>"),
         "not-well-formed", ws, root},
        {"undeclared entity", replaced(ex, ">North Ridge<", ">North&nbsp;Ridge<"), "not-well-formed",
         lineOf(ex, ">North Ridge<"), root},
        {"second root element", ex + "<MachineConfiguration/>\n", "not-well-formed",
         lineOf(ex, "</MachineConfiguration>") + 1, root},
        {"unescaped ampersand", replaced(ex, ">NORTH-WS01<", ">NORTH & SOUTH<"), "not-well-formed",
         lineOf(ex, "<HostName>"), root},
        {"truncated file", truncated, "not-well-formed", port, root},
        {"undeclared Latin-1 byte",
         replaced(ex, "<LoggerDataPath>D:\\SorvelData\\Log<",
                  "<LoggerDataPath>D:\\Donn\xe9"
                  "es<"),
         "not-well-formed", lineOf(ex, "<LoggerDataPath>"), root},
        {"undeclared Latin-1 byte after CR line ends",
         replaced(ex, "<LoggerDataPath>D:\\SorvelData\\Log<",
                  "<LoggerDataPath>D:\\Donn\xe9"
                  "es<")
             .replace('\n', '\r'),
         "not-well-formed", lineOf(ex, "<LoggerDataPath>"), root},
        {"empty file", QByteArray("\n"), "not-well-formed", 1, root},
        {"another root element",
         replaced(replaced(ex, "<MachineConfiguration ", "<MachineConfig "), "</MachineConfiguration>",
                  "</MachineConfig>"),
         "not-well-formed", 2, root},
    };
}

// One finding per mistake at its own line with its path and rule, in every
// output; --strict reports all that plain check reports.
TEST_F(CheckCorpus, EveryMistakeIsOneFindingAtItsLineInEveryMode)
{
    // Each mistake overwrites the same file and runs check in plain, --strict and JSON modes, then
    // xmllint.
    for (const Mistake& m : mistakes()) {
        SCOPED_TRACE(m.name);
        ASSERT_FALSE(m.data.isEmpty());
        const QString file = write(QStringLiteral("mistake.xml"), m.data);
        const Result plain = orvexcfg({QStringLiteral("check"), file});
        const Result strict = orvexcfg({QStringLiteral("check"), QStringLiteral("--strict"), file});
        // Strict findings are keyed by line, path and message so that each plain finding can be
        // looked up among them.
        QSet<QString> strictFindings;
        for (const Finding& f : findingsOf(file, strict))
            strictFindings.insert(QStringLiteral("%1 %2 %3").arg(f.line).arg(f.path, f.message));
        // In both modes, a mistake means exit code 1, nothing on standard error, between one and
        // three findings, and one finding at the expected line and path.
        for (const Result* r : {&plain, &strict}) {
            EXPECT_EQ(r->code, 1) << *r;
            EXPECT_TRUE(r->err.isEmpty()) << *r;
            const QVector<Finding> findings = findingsOf(file, *r);
            EXPECT_GE(findings.size(), 1) << *r;
            EXPECT_LE(findings.size(), 3) << *r;
            EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
                // A null says accepts any message; otherwise the message must contain it.
                return f.line == m.line && f.path == m.path && (!m.says || f.message.contains(QLatin1String(m.says)));
            })) << *r;
        }
        // Every plain finding must appear unchanged among the strict findings, so --strict only
        // ever adds to what plain check reports.
        for (const Finding& f : findingsOf(file, plain))
            EXPECT_TRUE(strictFindings.contains(QStringLiteral("%1 %2 %3").arg(f.line).arg(f.path, f.message)))
                << f.message.toStdString() << '\n'
                << strict;

        const Result json =
            orvexcfg({QStringLiteral("check"), QStringLiteral("--format"), QStringLiteral("json"), file});
        EXPECT_EQ(json.code, 1) << json;
        bool found = false;
        const QStringList jsonLines = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QVector<Finding> texts = findingsOf(file, plain);
        // JSON output is one object per line with no summary, so it has as many lines as the plain
        // text findings and is compared with them index by index.
        ASSERT_EQ(jsonLines.size(), texts.size()) << json << plain;
        for (int i = 0; i < jsonLines.size(); ++i) {
            const QString& line = jsonLines.at(i);
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
            // Both forms place every finding alike, and say it alike.
            EXPECT_EQ(object.value(QStringLiteral("line")).toInt(), texts.at(i).line) << line.toStdString();
            EXPECT_EQ(object.value(QStringLiteral("column")).toInt(), texts.at(i).column) << line.toStdString();
            EXPECT_EQ(object.value(QStringLiteral("message")).toString(), texts.at(i).message) << line.toStdString();
            // No message may contain the text m_.
            EXPECT_FALSE(texts.at(i).message.contains(QLatin1String("m_"))) << line.toStdString();
            ASSERT_EQ(object.value(QStringLiteral("file")).toString(), file) << line.toStdString();
            const QString path = object.value(QStringLiteral("path")).toString();
            // The JSON path for the root is empty while the text report names it
            // MachineConfiguration, so either form counts as a match.
            found |= object.value(QStringLiteral("line")).toInt() == m.line &&
                     object.value(QStringLiteral("rule")).toString() == QLatin1String(m.rule) &&
                     (path == m.path || (path.isEmpty() && m.path == QLatin1String("MachineConfiguration")));
        }
        EXPECT_TRUE(found) << json;

        // Only when xsdDiffers is null must xmllint reject the file as well.
        if (!m.xsdDiffers) {
            EXPECT_FALSE(xsdAccepts(file)) << "the XSD accepts what check reports";
        }
    }
}

// `data` in UTF-16, little-endian, after a byte order mark.
QByteArray utf16(const QByteArray& data)
{
    // Goes through QString and writes each UTF-16 code unit low byte first after FF FE, so 'A'
    // (0x41) becomes 41 00.
    const QString text = QString::fromUtf8(data);
    QByteArray encoded("\xFF\xFE");
    for (const QChar c : text)
        encoded.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return encoded;
}

TEST_F(CheckCorpus, HarmlessVariantsPassEverywhere)
{
    const QByteArray& ex = *s_example;
    // body is the example without its first line, which the variant list uses as the document with
    // no XML declaration.
    const QByteArray body = ex.mid(ex.indexOf('\n') + 1);
    // The encoding is declared ISO-8859-1 and then a non-ASCII byte is inserted; the same byte is
    // a mistake when the encoding is left undeclared.
    QByteArray latin1 = replaced(ex, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    latin1 = replaced(latin1, "<LoggerDataPath>D:\\SorvelData\\Log<",
                      "<LoggerDataPath>D:\\Donn\xe9"
                      "es<");
    const struct
    {
        const char* name;
        QByteArray data;
    } variants[] = {
        {"the example", ex},
        {"a byte order mark", "\xEF\xBB\xBF" + ex},
        {"CRLF line ends", QByteArray(ex).replace("\n", "\r\n")},
        {"CR line ends", QByteArray(ex).replace("\n", "\r")},
        {"UTF-16 with a byte order mark", utf16(replaced(ex, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""))},
        {"tabs for indentation", QByteArray(ex).replace("    ", "\t")},
        {"no indentation at all", QByteArray(ex).replace("    ", "")},
        {"no XML declaration", body},
        {"comments", replaced(replaced(ex, "<Logging>", "<!-- ports agreed with ops --><Logging>"), "9300",
                              "93<!-- was 9200 -->00")},
        {"CDATA", replaced(replaced(ex, ">NORTH-WS01<", "><![CDATA[NORTH-WS01]]><"), ">9300<", "><![CDATA[9300]]><")},
        {"attributes in single quotes",
         replaced(ex, "name=\"NORTH-WS01\" isDeviceServer=\"false\"", "isDeviceServer='false' name='NORTH-WS01'")},
        {"character references and predefined entities",
         replaced(replaced(ex, ">9300<", ">&#57;300<"), ">NORTH-WS01<", ">NORTH&amp;WS01<")},
        {"a DOCTYPE without declarations",
         replaced(ex, "<MachineConfiguration ", "<!DOCTYPE MachineConfiguration>\n<MachineConfiguration ")},
        {"declared ISO-8859-1", latin1},
        {"an xsi schema location",
         replaced(ex, "<MachineConfiguration ",
                  "<MachineConfiguration xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xsi:noNamespaceSchemaLocation=\"orvex.xsd\" ")},
    };
    // Each variant must pass both modes with exit 0 and exactly "FILE: no findings", and xmllint
    // must accept it.
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        ASSERT_FALSE(v.data.isEmpty());
        const QString file = write(QStringLiteral("variant.xml"), v.data);
        // An empty QString stands for plain check, so no extra argument is passed in that case.
        for (const QString& mode : {QString(), QStringLiteral("--strict")}) {
            const Result r = orvexcfg(mode.isEmpty() ? QStringList{QStringLiteral("check"), file}
                                                     : QStringList{QStringLiteral("check"), mode, file});
            EXPECT_EQ(r.code, 0) << r;
            EXPECT_EQ(r.out, file + QStringLiteral(": no findings\n")) << r;
        }
        EXPECT_TRUE(xsdAccepts(file)) << "the XSD rejects what check passes";
    }
}

// Findings and summaries go to standard output, one summary per file; a
// file that cannot be read is a message on standard error and exit 2, while
// the others are still checked.
TEST_F(CheckCorpus, SeveralFilesStandardInputAndExitCodes)
{
    const QString good = write(QStringLiteral("good.xml"), *s_example);
    const QString empty = write(QStringLiteral("empty.xml"), QByteArray());
    const QString garbage = write(QStringLiteral("garbage.txt"), QByteArray("\x01\x02 not a document"));
    // missing.xml is never created, which makes it the unreadable file.
    const QString missing = s_dir->filePath(QStringLiteral("missing.xml"));

    // "-" reads standard input, which is fed the example; its summary is labelled "-" and the
    // total counts it as a file.
    const Result clean = orvexcfg({QStringLiteral("check"), good, QStringLiteral("-")}, *s_example);
    EXPECT_EQ(clean.code, 0) << clean;
    EXPECT_EQ(clean.out, good + QStringLiteral(": no findings\n-: no findings\n"
                                               "total: 2 files, 0 with findings, 0 error(s), 0 warning(s)\n"))
        << clean;
    EXPECT_TRUE(clean.err.isEmpty()) << clean;

    // Files are reported in argument order, each with its own summary, and the total counts both
    // files with findings; the good file is still checked after the two bad ones.
    const Result bad = orvexcfg({QStringLiteral("check"), empty, garbage, good});
    EXPECT_EQ(bad.code, 1) << bad;
    EXPECT_TRUE(bad.err.isEmpty()) << bad;
    EXPECT_EQ(
        bad.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList({empty + QStringLiteral(":1:1: ERROR: MachineConfiguration: the document is empty"),
                     empty + QStringLiteral(": 1 error(s), 0 warning(s)"),
                     garbage + QStringLiteral(":1:2: ERROR: MachineConfiguration: XML error: Start tag expected."),
                     garbage + QStringLiteral(": 1 error(s), 0 warning(s)"), good + QStringLiteral(": no findings"),
                     QStringLiteral("total: 3 files, 2 with findings, 2 error(s), 0 warning(s)")}))
        << bad;

    // An unreadable file raises the exit code to 2 and names itself on standard error, and the
    // following file is still checked.
    const Result unreadable = orvexcfg({QStringLiteral("check"), missing, empty});
    EXPECT_EQ(unreadable.code, 2) << unreadable;
    EXPECT_TRUE(unreadable.err.contains(missing)) << unreadable;
    EXPECT_TRUE(unreadable.out.contains(empty + QStringLiteral(": 1 error(s)"))) << unreadable;

    // The --format=json form with an equals sign is accepted too.
    const Result json = orvexcfg({QStringLiteral("check"), QStringLiteral("--format=json"), empty, good});
    EXPECT_EQ(json.code, 1) << json;
    const QJsonObject finding = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // JSON gives the root's findings an empty path.
    EXPECT_EQ(finding, QJsonObject({{QStringLiteral("file"), empty},
                                    {QStringLiteral("line"), 1},
                                    {QStringLiteral("column"), 1},
                                    {QStringLiteral("level"), QStringLiteral("ERROR")},
                                    {QStringLiteral("path"), QString()},
                                    {QStringLiteral("rule"), QStringLiteral("not-well-formed")},
                                    {QStringLiteral("message"), QStringLiteral("the document is empty")}}))
        << json;
    // A single newline shows that JSON mode prints no summaries and nothing at all for the clean
    // file.
    EXPECT_EQ(json.out.count(QLatin1Char('\n')), 1) << json;
}

// What `set` gives each value a starting document asks for: a choice its
// custom branch, an enumeration its first key, others the first text their
// field takes.
QVector<QStringList> fillingIn(const QString& path, const QString& message)
{
    // Captures the first word after "one of "; for "... is not one of QPSQL" that is QPSQL.
    static const QRegularExpression keys(QStringLiteral("one of (\\S+)"));
    // Matches only messages that end in "CustomAzType must be filled in" or its Add and Mast
    // forms, and captures the kind.
    static const QRegularExpression branch(QStringLiteral("Custom(Az|Add|Mast)Type must be filled in$"));
    const QRegularExpressionMatch custom = branch.match(message);
    if (custom.hasMatch()) {
        const QString kind = custom.captured(1);
        // For path P and kind Az the prefix is "P/CustomAzType/AzRange", which gives
        // P/CustomAzType/AzRangeMin=0 and P/CustomAzType/AzRangeMax=9.
        const QString prefix = path + QStringLiteral("/Custom%1Type/%1Range").arg(kind);
        // Both values in one edit (set FILE PATH=VALUE PATH=VALUE): neither
        // alone makes the branch complete, and an edit never leaves it half.
        return {{prefix + QStringLiteral("Min=0"), prefix + QStringLiteral("Max=9")}};
    }
    const QRegularExpressionMatch key = keys.match(message);
    if (key.hasMatch())
        return {{path, key.captured(1)}};
    // Other values try "1" first and then "true"; the caller stops at the first set that succeeds.
    return {{path, QStringLiteral("1"), QStringLiteral("true")}};
}

// A starting document from `defaults --all` leaves exactly the required
// values without a default to fill in: check reports each once, saying so;
// once they are filled in, and nothing else, check and the XSD take the
// document, and the XSD refuses it without any one of them.
TEST_F(CheckCorpus, DefaultsAllLeavesOnlyTheValuesWithoutDefaultToFillIn)
{
    const QString file = s_dir->filePath(QStringLiteral("defaults-all.xml"));
    // Writes the starting document with every default into a file in the temporary directory.
    const Result all =
        orvexcfg({QStringLiteral("defaults"), QStringLiteral("--all"), QStringLiteral("--output"), file});
    ASSERT_EQ(all.code, 0) << all;
    // Every finding must say "must be filled in" and name a path not yet seen, so each value is
    // reported exactly once.
    const Result r = orvexcfg({QStringLiteral("check"), QStringLiteral("--format=json"), file});
    EXPECT_EQ(r.code, 1) << r;
    QSet<QString> paths;
    QVector<QStringList> values;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject f = QJsonDocument::fromJson(line.toUtf8()).object();
        const QString path = f.value(QStringLiteral("path")).toString();
        const QString message = f.value(QStringLiteral("message")).toString();
        EXPECT_TRUE(message.contains(QLatin1String("must be filled in"))) << line.toStdString();
        EXPECT_FALSE(paths.contains(path)) << line.toStdString();
        paths.insert(path);
        values += fillingIn(path, message);
    }
    // Values that would read as 0 or an empty text if they were written.
    for (const char* path : {"HostName", "Applications/Basic/Logging/LoggingPort", "addons/CCOConfig/System/@name"})
        EXPECT_TRUE(paths.contains(QLatin1String(path))) << path << '\n' << r;

    // write only yields a path here; the file is removed because QFile::copy does not overwrite an
    // existing file.
    const QString filled = write(QStringLiteral("filled.xml"), QByteArray());
    QFile::remove(filled);
    ASSERT_TRUE(QFile::copy(file, filled));
    // The first item is passed as the set's path and the candidate texts are tried in order;
    // any_of stops at the first one that exits with 0.
    for (const QStringList& value : values) {
        const auto set = [&](const QString& text) {
            return orvexcfg({QStringLiteral("set"), filled, value.at(0), text}).code == 0;
        };
        EXPECT_TRUE(std::any_of(value.begin() + 1, value.end(), set)) << value.join(QLatin1Char(' ')).toStdString();
    }
    // Once only the reported values are filled in, check must pass.
    const Result clean = orvexcfg({QStringLiteral("check"), filled});
    EXPECT_EQ(clean.code, 0) << clean;

    const QString xmllint = xmllintPath();
    const auto lint = [&](const QString& document) {
        return run(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), *s_xsd, document});
    };
    // xmllint must reject the starting document and accept the filled one.
    EXPECT_NE(lint(file).code, 0);
    EXPECT_EQ(lint(filled).code, 0) << lint(filled);
    // Without one of them, of each kind: bool, int, string, enumeration,
    // attribute.
    for (const char* path : {"Applications/TiraxIT/AutoStart_TiraxIT", "Applications/Basic/Logging/LoggingPort",
                             "HostName", "Applications/TR810/SetupSelect", "addons/CCOConfig/System/@name"}) {
        SCOPED_TRACE(path);
        const QString without = s_dir->filePath(QStringLiteral("without.xml"));
        // The earlier copy is removed first, because QFile::copy would fail if it were still
        // there.
        QFile::remove(without);
        ASSERT_TRUE(QFile::copy(filled, without));
        // unset runs with --force, and it must succeed for the value to be missing.
        ASSERT_EQ(orvexcfg({QStringLiteral("unset"), without, QLatin1String(path), QStringLiteral("--force")}).code, 0);
        EXPECT_NE(lint(without).code, 0);
        EXPECT_EQ(orvexcfg({QStringLiteral("check"), without}).code, 1);
    }
}

} // namespace
