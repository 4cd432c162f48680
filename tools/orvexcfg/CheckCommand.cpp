// orvexcfg check: every finding of one or more documents, one line each, with
// the path and the line of what it concerns.

#include "CheckFindings.h"
#include "CheckReport.h"
#include "Cli.h"
#include "Documents.h"
#include "FileSet.h"
#include "InputText.h"
#include "OrderedParallel.h"

#include <orvex/MachineConfiguration.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>

namespace orvexcfg {
namespace {

// The bytes of a document to check; "-" is standard input.
QByteArray readInput(const QString& name)
{
    if (name != QLatin1String("-"))
        return openDocument(name)->readAll();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw UsageError{QStringLiteral("-: cannot read standard input")};
    return in.readAll();
}

// What keeps a document from being read at all, found before the reader
// would report it far from where it stands.
bool unreadable(const QByteArray& data, orvex::DocumentForm form, FindingCollector& findings)
{
    if (data.trimmed().isEmpty()) {
        findings.add({1, 1, VANTEL::ERROR, QString(), QStringLiteral("xml"), QStringLiteral("the document is empty")});
        return true;
    }
    const auto bad = form == orvex::DocumentForm::Xml ? undeclaredByte(data) : std::nullopt;
    if (!bad)
        return false;
    findings.add({bad->line, bad->column, VANTEL::ERROR, QString(), QStringLiteral("encoding"),
                  QStringLiteral("byte 0x%1 is not UTF-8, the encoding the document %2; declare the encoding "
                                 "it is written in (such as encoding=\"ISO-8859-1\")")
                      .arg(bad->byte, 2, 16, QLatin1Char('0'))
                      .arg(bad->declared ? QStringLiteral("declares") : QStringLiteral("has by default"))});
    return true;
}

// The one finding for a document the reader stopped in: where and why, with
// what the reader's own message leaves out.
Finding stoppedAt(const QByteArray& data, orvex::DocumentForm form, const orvex::DocumentError& error)
{
    const bool xml = form == orvex::DocumentForm::Xml;
    // A report about the root element itself comes without a place.
    Finding finding{
        error.line > 0 || !xml ? error.line : lineOfFirstStartTag(data), error.column + 1, VANTEL::ERROR, QString(),
        xml ? QStringLiteral("xml") : QStringLiteral("document"),        error.message};
    if (!xml)
        return finding;
    // Which element the end tag meets, which may start far above it.
    if (const auto open = elementAtMismatch(data))
        finding.message +=
            QStringLiteral(" The element open here is '%1', from line %2.").arg(open->name).arg(open->line);
    // A tag left unfinished shows only where the next one starts.
    if (const auto start = unfinishedTag(data, error.line, error.column)) {
        finding.message += QStringLiteral(" The tag here is not finished (a quote or its '>' is missing); the "
                                          "reader stopped at line %1, column %2.")
                               .arg(finding.line)
                               .arg(finding.column);
        finding.line = start->line;
        finding.column = start->column;
    }
    return finding;
}

// The whole document, read by the library with validation off, so that every
// finding is reported, and checked once it could be read to its end.
void check(const QByteArray& data, FindingCollector& findings)
{
    const orvex::DocumentForm form = orvex::detectDocumentForm(data.left(8), data.size());
    if (unreadable(data, form, findings))
        return;
    auto root = std::make_shared<orvex::MachineConfiguration>();
    root->SetLogger(std::shared_ptr<FindingCollector>(&findings, [](FindingCollector*) {}));
    root->SetValidate(false);
    orvex::DocumentError error;
    {
        const orvex::ObservedRead observed(findings);
        error = orvex::readDocument(*root, data, form);
    }
    if (error.failed()) {
        // One finding where the reader stopped, and nothing about the
        // content it never reached, nor about what it read before in a
        // structure the error leaves in doubt (an element left open reads
        // its siblings as its children).
        findings.clear();
        findings.add(stoppedAt(data, form, error));
        return;
    }
    root->Check(true);
    findings.finish(*root);
}

QString locationOf(const QString& file, const Finding& finding)
{
    return finding.line > 0
               ? QStringLiteral("%1:%2:%3").arg(file).arg(finding.line).arg(qMax<qint64>(finding.column, 1))
               : file;
}

// A message quotes texts of the document, which may span lines; a finding is one.
QString oneLine(QString message)
{
    return message.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

void printText(const QString& file, const QVector<Finding>& findings)
{
    int errors = 0;
    for (const Finding& finding : findings) {
        errors += finding.level == VANTEL::ERROR;
        out() << locationOf(file, finding) << ": " << VANTEL::LogLevelName(finding.level) << ": "
              << (finding.path.isEmpty() ? orvex::MachineConfiguration::GetStaticObjectName() : finding.path) << ": "
              << oneLine(finding.message) << '\n';
    }
    if (findings.isEmpty())
        out() << file << ": no findings\n";
    else
        out() << file << ": " << errors << " error(s), " << findings.size() - errors << " warning(s)\n";
}

void printJson(const QString& file, const QVector<Finding>& findings)
{
    for (const Finding& finding : findings) {
        const QJsonObject object{
            {QStringLiteral("file"), file},
            {QStringLiteral("line"), finding.line},
            {QStringLiteral("column"), finding.column},
            {QStringLiteral("level"), VANTEL::LogLevelName(finding.level)},
            {QStringLiteral("path"), finding.path},
            {QStringLiteral("rule"), finding.rule},
            {QStringLiteral("message"), finding.message},
        };
        out() << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    }
}

// The text and JSON forms of the report; --quiet leaves out the files without findings.
class PlainReport : public CheckReport
{
public:
    PlainReport(bool json, bool quiet, bool many) : m_json(json), m_quiet(quiet), m_many(many) {}

    void file(const CheckedFile& checked) override
    {
        if (!checked.unread.isEmpty()) {
            out().flush();
            err() << "orvexcfg check: " << checked.unread << '\n';
        } else if (!m_quiet || !checked.findings.isEmpty()) {
            (m_json ? printJson : printText)(checked.name, checked.findings);
        }
    }

    void end(const CheckTotals& totals) override
    {
        if (m_json || !m_many)
            return;
        out() << "total: " << totals.files << " files, " << totals.withFindings << " with findings, " << totals.errors
              << " error(s), " << totals.warnings << " warning(s)";
        if (totals.unread > 0)
            out() << ", " << totals.unread << " not read";
        out() << '\n';
    }

private:
    bool m_json;
    bool m_quiet;
    bool m_many;
};

std::unique_ptr<CheckReport> reportIn(const QString& format, bool quiet, bool many)
{
    if (format == QLatin1String("text") || format == QLatin1String("json"))
        return std::make_unique<PlainReport>(format == QLatin1String("json"), quiet, many);
    if (format == QLatin1String("sarif"))
        return sarifReport(out());
    if (format == QLatin1String("junit"))
        return junitReport(out());
    throw UsageError{QStringLiteral("unknown format '%1' (text, json, sarif or junit)").arg(format)};
}

// One file read and checked on whichever thread runs it.
CheckedFile checkFile(const QString& name, bool strict)
{
    CheckedFile checked{name, {}, {}};
    QByteArray data;
    try {
        data = readInput(name);
    } catch (const UsageError& e) {
        checked.unread = e.message;
        return checked;
    }
    FindingCollector findings(strict);
    check(data, findings);
    // In document order; findings without a line (binary forms) keep theirs.
    checked.findings = findings.findings();
    std::stable_sort(checked.findings.begin(), checked.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return checked;
}

int threadsFrom(const Arguments& arguments)
{
    if (!arguments.values.contains(QStringLiteral("--jobs")))
        return coreCount();
    bool ok = false;
    const int jobs = arguments.value(QStringLiteral("--jobs")).toInt(&ok);
    if (!ok || jobs < 1)
        throw UsageError{QStringLiteral("--jobs takes a number of threads from 1")};
    return jobs;
}

int runCheck(const Arguments& arguments)
{
    const bool strict = arguments.has(QStringLiteral("--strict"));
    const std::unique_ptr<CheckReport> report =
        reportIn(arguments.value(QStringLiteral("--format"), QStringLiteral("text")),
                 arguments.has(QStringLiteral("--quiet")), namesMany(arguments.positional));
    const QStringList files = collectFiles(arguments.positional, FileSelection::fromArguments(arguments));
    CheckTotals totals;
    forEachInOrder<CheckedFile>(
        files.size(), threadsFrom(arguments), [&](int i) { return checkFile(files.at(i), strict); },
        [&](int, CheckedFile& checked) {
            totals.add(checked);
            report->file(checked);
        });
    report->end(totals);
    if (totals.unread > 0)
        return ExitUsage;
    return totals.withFindings > 0 ? ExitFindings : ExitClean;
}

} // namespace

const Command checkCommand{
    "check",
    "FILE|FOLDER...",
    1,
    INT_MAX,
    {{"--strict", nullptr, "Report the values that fields refuse as errors rather than warnings."},
     {"--format", "text|json|sarif|junit",
      "json: one JSON object per finding and line, no summary; sarif: SARIF 2.1.0; junit: JUnit XML."},
     {"--quiet", nullptr, "Print only the files with findings (and the total)."},
     kIncludeOption,
     kExcludeOption,
     {"--jobs", "N", "Check N files at a time (default: one per core)."}},
    "Reads each FILE (- for standard input) and every XML file below each FOLDER\n"
    "and reports every mistake once, as FILE:LINE:COLUMN: LEVEL: PATH: message,\n"
    "then a summary line per file: texts read as something else than they say,\n"
    "refused and missing values, unknown or misplaced names, repeats, and a\n"
    "document that is not well formed. Files below a folder come sorted by path;\n"
    "over more than one file a total line ends the report. Exit 0 without\n"
    "findings, 1 with findings, 2 when a FILE cannot be opened.",
    runCheck};

} // namespace orvexcfg
