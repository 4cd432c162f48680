// orvexcfg check over a folder of workstation files in one call, beside the
// library's own read of the same files: the check should cost at most 1.5
// times the read. Both are wall-clock times, since the check runs in a child
// process; the process's start-up is part of what a CI job pays.

#include <OrvexDataBinder.h>
#include <orvex/Documents.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kFiles = 200;

// kFiles copies of the example in a temporary folder, made once.
const QStringList& exampleCopies()
{
    static QTemporaryDir dir;
    static const QStringList files = [] {
        QStringList names;
        for (int i = 0; i < kFiles; ++i) {
            const QString name = dir.filePath(QStringLiteral("CfgSorvel-%1.xml").arg(i));
            QFile::copy(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"), name);
            names.append(name);
        }
        return names;
    }();
    return files;
}

void Check_LibraryRead(benchmark::State& state)
{
    const QStringList& files = exampleCopies();
    for (auto _ : state) {
        for (const QString& file : files) {
            orvex::MachineConfiguration root;
            const orvex::DocumentError error = orvex::readDocumentFile(root, file);
            if (error.failed())
                state.SkipWithError("the example does not read");
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetItemsProcessed(state.iterations() * files.size());
}

void Check_Orvexcfg(benchmark::State& state)
{
    const QStringList arguments = QStringList{QStringLiteral("check")} + exampleCopies();
    for (auto _ : state) {
        QProcess check;
        check.setStandardOutputFile(QProcess::nullDevice());
        check.start(QStringLiteral(ORVEXCFG_PATH), arguments);
        if (!check.waitForFinished(-1) || check.exitCode() != 0)
            state.SkipWithError("orvexcfg check failed on the example");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(Check_LibraryRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Check_Orvexcfg)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
