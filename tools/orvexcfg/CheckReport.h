#pragma once

// What `orvexcfg check` reports over many files, in one of its formats: each
// file's findings as the file comes, then what the whole run found.

#include "Cli.h"

#include <VANTEL/Logger.h>
#include <orvex/Finding.h>

#include <QTextStream>
#include <QVector>

#include <memory>

namespace orvexcfg {

// A finding as every format shows it: placed, named by the path of what it
// is about, worded by the library from its data, on one line.
struct Finding
{
    qint64 line = 0; // 0 when no line is known (the binary forms)
    qint64 column = 0;
    VANTEL::LogLevel level = VANTEL::ERROR;
    QString path; // empty for the document itself
    QString rule; // the rule's stable name
    QString message;
    QString value; // the text as written; null when there is none
};

Finding shownFinding(const orvex::Finding& finding);

// One file checked: its findings in document order, or why it was not read.
struct CheckedFile
{
    QString name;
    QVector<Finding> findings;
    QString unread; // the reason it could not be read; empty when it was
};

struct CheckTotals
{
    int files = 0;
    int withFindings = 0;
    int errors = 0;
    int warnings = 0;
    int unread = 0;

    void add(const CheckedFile& file);
};

class CheckReport
{
public:
    virtual ~CheckReport() = default;
    virtual void file(const CheckedFile& checked) = 0;
    virtual void end(const CheckTotals& totals) = 0;
};

// SARIF 2.1.0: one run, each finding a result, the rules described once.
std::unique_ptr<CheckReport> sarifReport(QTextStream& stream);
// JUnit XML: one test case per file, one failure per finding.
std::unique_ptr<CheckReport> junitReport(QTextStream& stream);

} // namespace orvexcfg
