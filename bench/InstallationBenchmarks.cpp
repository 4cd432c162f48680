// orvexcfg over an installation of many workstation files, each figure a
// ratio measured in one run: check on all cores against one thread, the peak
// memory of checking many files against few, and the per-file cost of get and
// compare over many files against few. The tool runs as a child process, as
// a maintainer runs it; a child's peak memory comes from wait4.
//   ORVEX_BENCH_FILES: the large installation's size (default 1000).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kFewFiles = 10;

int manyFiles()
{
    const char* size = std::getenv("ORVEX_BENCH_FILES");
    return size ? std::max(kFewFiles + 1, std::atoi(size)) : 1000;
}

// An installation of `count` workstation files in site and rack folders,
// made from the example installation with a host name of their own.
QString installation(QTemporaryDir& root, int count)
{
    static const QVector<QByteArray> examples = [] {
        QVector<QByteArray> files;
        for (const char* name :
             {"north/ws01.xml", "north/ws02.xml", "north/df01.xml", "south/ws01.xml", "south/ws02.xml"}) {
            QFile file(QStringLiteral(ORVEX_EXAMPLE_DIR "/installation/") + QLatin1String(name));
            file.open(QIODevice::ReadOnly);
            files << file.readAll();
        }
        return files;
    }();
    const QString folder = root.filePath(QStringLiteral("installation-%1").arg(count));
    for (int i = 0; i < count; ++i) {
        const QString dir = QStringLiteral("%1/site%2/rack%3").arg(folder).arg(i / 100).arg(i / 10 % 10);
        QDir().mkpath(dir);
        QByteArray data = examples.at(i % examples.size());
        const int host = data.indexOf("<HostName>") + 10;
        data.replace(host, data.indexOf("</HostName>") - host, QByteArray("WS") + QByteArray::number(i));
        QFile file(QStringLiteral("%1/ws%2.xml").arg(dir).arg(i, 4, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }
    return folder;
}

struct Installations
{
    QTemporaryDir root;
    QString few = installation(root, kFewFiles);
    QString many = installation(root, manyFiles());
};

Installations& installations()
{
    static Installations made;
    return made;
}

struct Run
{
    double seconds = 0;
    long peakKb = 0;
    int exitCode = -1;
};

// Runs orvexcfg with `arguments`, its output thrown away.
Run orvexcfg(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(ORVEXCFG_PATH)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(ORVEXCFG_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string text(const QString& value)
{
    return value.toStdString();
}

void failUnless(benchmark::State& state, const Run& run, int expected)
{
    if (run.exitCode != expected)
        state.SkipWithError("orvexcfg did not exit as expected");
}

// check on every core against one thread, over the large installation.
void Installation_CheckAllCoresAgainstOneThread(benchmark::State& state)
{
    const std::string folder = text(installations().many);
    double one = 0;
    double all = 0;
    for (auto _ : state) {
        const Run single = orvexcfg({"check", "--quiet", "--jobs", "1", folder});
        const Run parallel = orvexcfg({"check", "--quiet", folder});
        failUnless(state, single, 0);
        failUnless(state, parallel, 0);
        one += single.seconds;
        all += parallel.seconds;
        state.SetIterationTime(parallel.seconds);
    }
    state.counters["one_thread_s"] = one / state.iterations();
    state.counters["all_cores_s"] = all / state.iterations();
    state.counters["speedup"] = one / all;
    state.SetItemsProcessed(state.iterations() * manyFiles());
}

// The peak memory of check over the large installation against the small one.
void Installation_CheckPeakMemoryManyAgainstFew(benchmark::State& state)
{
    long few = 0;
    long many = 0;
    for (auto _ : state) {
        const Run small = orvexcfg({"check", "--quiet", text(installations().few)});
        const Run large = orvexcfg({"check", "--quiet", text(installations().many)});
        failUnless(state, small, 0);
        failUnless(state, large, 0);
        few = std::max(few, small.peakKb);
        many = std::max(many, large.peakKb);
        state.SetIterationTime(large.seconds);
    }
    state.counters["peak_kb_few"] = few;
    state.counters["peak_kb_many"] = many;
    state.counters["ratio"] = double(many) / double(few);
}

// The cost per file over the large installation against the small one, the
// process's start-up and what any run pays (a run over two files) taken out
// of both. The small runs are repeated, so that their noise does not decide.
void perFileCost(benchmark::State& state, const std::vector<std::string>& before, const std::vector<std::string>& after,
                 int expected)
{
    const auto runOver = [&](const QString& folder) {
        std::vector<std::string> arguments = before;
        arguments.push_back(text(folder));
        arguments.insert(arguments.end(), after.begin(), after.end());
        const Run run = orvexcfg(arguments);
        failUnless(state, run, expected);
        return run.seconds;
    };
    constexpr int kBaseFiles = 2;
    constexpr int kSmallRuns = 5;
    QTemporaryDir two;
    const QString base = installation(two, kBaseFiles);
    double startup = 0;
    double few = 0;
    double many = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSmallRuns; ++i) {
            startup += runOver(base) / kSmallRuns;
            few += runOver(installations().few) / kSmallRuns;
        }
        const double large = runOver(installations().many);
        many += large;
        state.SetIterationTime(large);
    }
    const double n = state.iterations();
    const double fewPerFile = (few - startup) / n / (kFewFiles - kBaseFiles);
    const double manyPerFile = (many - startup) / n / (manyFiles() - kBaseFiles);
    state.counters["startup_ms"] = startup / n * 1e3;
    state.counters["per_file_ms_few"] = fewPerFile * 1e3;
    state.counters["per_file_ms_many"] = manyPerFile * 1e3;
    state.counters["ratio"] = manyPerFile / fewPerFile;
}

void Installation_GetPerFileManyAgainstFew(benchmark::State& state)
{
    perFileCost(state, {"get"},
                {"Applications/Basic/Logging/LoggingPort", "--path", "Frame/Administration/MyIPAddress"}, 0);
}

void Installation_ComparePerFileManyAgainstFew(benchmark::State& state)
{
    perFileCost(state, {"compare", "--ignore", "Frame/Administration/MyIPAddress"}, {}, 1);
}

BENCHMARK(Installation_CheckAllCoresAgainstOneThread)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Installation_CheckPeakMemoryManyAgainstFew)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(Installation_GetPerFileManyAgainstFew)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(Installation_ComparePerFileManyAgainstFew)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
