// Whole-tree operations: Check(true) against the XML read of the same tree,
// and copies (copying a whole tree, copying it then changing one field deep
// inside, and the same through assignment).

#include "support/BenchCommon.h"

#include <memory>

using namespace orvexbench;

namespace {

// A logger that counts what it is given, so that the check has somewhere to
// report to (and a finding would show).
class CountingLogger : public VANTEL::Logger
{
public:
    void Log(VANTEL::LogLevel, const QString&, bool) override { ++count; }
    qint64 count = 0;
};

void Check_WholeTree(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    const double xmlRead = libraryXmlReadOnce(doc);
    auto logger = std::make_shared<CountingLogger>();
    doc.tree->SetLogger(logger);
    const double mean = timedLoop(state, doc, doc.xml.size(), [&] { doc.tree->Check(true); });
    doc.tree->ResetLogger();
    if (logger->count != 0)
        state.SkipWithError("the check reported findings");
    state.counters["x_xml_read"] = mean / xmlRead;
}

void Copy_WholeTree(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    timedLoop(
        state, doc, doc.xml.size(), [] { return std::unique_ptr<orvex::MachineConfiguration>(); },
        [&](auto& copy) { copy = std::make_unique<orvex::MachineConfiguration>(*doc.tree); });
}

// A copy, then one field changed deep in the copy, which must not reach the
// original.
void Copy_TouchOneField(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    const double mean = timedLoop(
        state, doc, doc.xml.size(), [] { return std::unique_ptr<orvex::MachineConfiguration>(); },
        [&](auto& copy) {
            copy = std::make_unique<orvex::MachineConfiguration>(*doc.tree);
            copy->GetApplications().GetBasic().GetLogging().SetLoggingPort(5141);
        });
    const orvex::MachineConfiguration& original = *doc.tree;
    if (original.GetApplications().GetBasic().GetLogging().GetLoggingPort() == 5141)
        state.SkipWithError("the change reached the original");
    state.counters["x_xml_read"] = mean / libraryXmlReadOnce(doc);
}

// Assignment into a tree that holds data of its own, then one field changed
// deep in the target: the whole price a host pays for a copy it changes.
void Assign_TouchOneField(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    timedLoop(
        state, doc, doc.xml.size(), [&] { return std::make_unique<orvex::MachineConfiguration>(*doc.tree); },
        [&](auto& target) {
            *target = *doc.tree;
            target->GetApplications().GetBasic().GetLogging().SetLoggingPort(5141);
        });
    if (doc.tree->GetApplications().GetBasic().GetLogging().GetLoggingPort() == 5141)
        state.SkipWithError("the change reached the original");
}

} // namespace

BENCHMARK(Check_WholeTree)->Apply(applyScales);
BENCHMARK(Copy_WholeTree)->Apply(applyScales);
BENCHMARK(Copy_TouchOneField)->Apply(applyScales);
BENCHMARK(Assign_TouchOneField)->Apply(applyScales);

BENCHMARK_MAIN();
