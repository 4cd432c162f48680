// orvexcfg check: the library's check of one or more documents, every
// finding one line, with the path and the line of what it concerns.

#include "CheckReport.h"
#include "Cli.h"
#include "Documents.h"
#include "FileSet.h"
#include "OrderedParallel.h"

#include <orvex/DocumentCheck.h>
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
    // Failing to open standard input throws UsageError; checkFile catches it and keeps the message
    // as the file's unread reason instead of ending the run.
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw UsageError{QStringLiteral("-: cannot read standard input")};
    return in.readAll();
}

QString locationOf(const QString& file, const Finding& finding)
{
    return finding.line > 0 ? QStringLiteral("%1:%2:%3").arg(file).arg(finding.line).arg(finding.column) : file;
}

void printText(const QString& file, const QVector<Finding>& findings)
{
    int errors = 0;
    for (const Finding& finding : findings) {
        // Every finding that is not at ERROR level counts as a warning in the summary line below.
        errors += finding.level == VANTEL::ERROR;
        // An empty path stands for the document root and is shown by the root class's name.
        out() << locationOf(file, finding) << ": " << VANTEL::LogLevelName(finding.level) << ": "
              << (finding.path.isEmpty() ? orvex::MachineConfiguration::GetStaticObjectName() : finding.path) << ": "
              << finding.message << '\n';
    }
    if (findings.isEmpty())
        out() << file << ": no findings\n";
    else
        out() << file << ": " << errors << " error(s), " << findings.size() - errors << " warning(s)\n";
}

void printJson(const QString& file, const QVector<Finding>& findings)
{
    for (const Finding& finding : findings) {
        QJsonObject object{
            {QStringLiteral("file"), file},
            {QStringLiteral("line"), finding.line},
            {QStringLiteral("column"), finding.column},
            {QStringLiteral("level"), VANTEL::LogLevelName(finding.level)},
            {QStringLiteral("path"), finding.path},
            {QStringLiteral("rule"), finding.rule},
            {QStringLiteral("message"), finding.message},
        };
        // The value key is left out entirely when the finding has no value, rather than written as
        // null.
        if (!finding.value.isNull())
            object.insert(QStringLiteral("value"), finding.value);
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
        // A file that could not be read gets its reason on standard error. out() is flushed first
        // so that the message follows the lines already printed for earlier files.
        if (!checked.unread.isEmpty()) {
            out().flush();
            err() << "orvexcfg check: " << checked.unread << '\n';
        } else if (!m_quiet || !checked.findings.isEmpty()) {
            (m_json ? printJson : printText)(checked.name, checked.findings);
        }
    }

    void end(const CheckTotals& totals) override
    {
        // JSON output and runs judged from the positional arguments to name a single input get no
        // total line.
        if (m_json || !m_many)
            return;
        out() << "total: " << totals.files << " files, " << totals.withFindings << " with findings, " << totals.errors
              << " error(s), " << totals.warnings << " warning(s)";
        if (totals.unread > 0)
            out() << ", " << totals.unread << " not read";
        out() << '\n';
    }

private:
    // Set once from the options: json chooses printJson over printText, quiet hides files that
    // have no findings, and many allows the total line.
    bool m_json;
    bool m_quiet;
    bool m_many;
};

std::unique_ptr<CheckReport> reportIn(const QString& format, bool quiet, bool many)
{
    // text and json share PlainReport. sarif and junit write to out() through their own reports.
    // Any other name is a usage error that lists the four formats.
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
    // A read failure is stored in unread rather than thrown, so one bad file neither stops the
    // other files nor escapes the thread that checks it.
    CheckedFile checked{name, {}, {}};
    QByteArray data;
    try {
        data = readInput(name);
    } catch (const UsageError& e) {
        checked.unread = e.message;
        return checked;
    }
    orvex::CheckOptions options;
    options.strict = strict;
    for (const orvex::Finding& finding : orvex::checkDocument(data, options))
        checked.findings.append(shownFinding(finding));
    return checked;
}

int threadsFrom(const Arguments& arguments)
{
    // Without --jobs, one thread per core is used. --jobs 4 checks four files at a time, while
    // --jobs 0 or --jobs x is a usage error.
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
    // Folders expand to the XML files below them, filtered by the include and exclude options;
    // each file's index in this list identifies its result.
    const QStringList files = collectFiles(arguments.positional, FileSelection::fromArguments(arguments));
    CheckTotals totals;
    // checkFile runs for each index on up to threadsFrom threads. The second callback, which adds
    // to the totals and writes the report, is the only place where shared state changes.
    forEachInOrder<CheckedFile>(
        files.size(), threadsFrom(arguments), [&](int i) { return checkFile(files.at(i), strict); },
        [&](int, CheckedFile& checked) {
            totals.add(checked);
            report->file(checked);
        });
    report->end(totals);
    // An unread file outranks findings: the run exits with ExitUsage even when other files had
    // findings. Otherwise, any findings give ExitFindings and none give ExitClean.
    if (totals.unread > 0)
        return ExitUsage;
    return totals.withFindings > 0 ? ExitFindings : ExitClean;
}

} // namespace

// The help text below promises exit codes 0, 1 and 2; runCheck's ExitClean, ExitFindings and
// ExitUsage must keep matching it.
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
