#pragma once

// What `orvexcfg check` reports over many files, in one of its formats: each
// file's findings as the file comes, then what the whole run found.

#include "CheckFindings.h"
#include "Cli.h"

#include <QTextStream>

#include <memory>

namespace orvexcfg {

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
