// The observed read behind check on arbitrary text: the reader and Check
// report their findings as values; a document that is not well formed is
// one finding where the reader stopped, and a second run finds the same.

#include "FuzzSupport.h"

#include <orvex/Documents.h>
#include <orvex/Finding.h>

#include <QStringList>

#include <memory>

namespace {

class Collector : public orvex::FindingSink
{
public:
    void Log(VANTEL::LogLevel, const QString&, bool) override {}
    void found(const orvex::Finding& finding) override
    {
        texts << QStringLiteral("%1 %2 %3:%4 %5")
                     .arg(orvex::ruleName(finding.rule), finding.fullPath())
                     .arg(finding.line)
                     .arg(finding.column)
                     .arg(finding.message);
        notWellFormed += finding.rule == orvex::Rule::NotWellFormed;
    }
    QStringList texts;
    int notWellFormed = 0;
};

std::shared_ptr<Collector> observedRead(const QByteArray& bytes)
{
    auto collector = std::make_shared<Collector>();
    orvex::MachineConfiguration root;
    root.SetLogger(collector);
    const orvex::DocumentError error = orvex::readDocument(root, bytes, orvex::DocumentForm::Xml);
    if (!error.failed())
        root.Check(true);
    root.SetLogger(nullptr);
    return collector;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const auto first = observedRead(bytes);
    fuzz::require(first->notWellFormed <= 1, "a document that is not well formed is one finding where it stops");
    const auto second = observedRead(bytes);
    fuzz::require(first->texts == second->texts, "a second run finds the same");
    return 0;
}
