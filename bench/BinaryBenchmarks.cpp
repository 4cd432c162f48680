// The tagged record (GetBinaryRepresentation / SetBinaryRepresentation) and
// the compact form (Get/SetVersionSpecificBinaryWithoutValidation) both ways,
// each beside its floor: a bare QDataStream writing, or reading, the same
// values in the same order (UTF-8 strings for the tagged record, QString for
// the compact form).

#include "support/BenchCommon.h"

#include <QBuffer>
#include <QDataStream>

#include <memory>

using namespace orvexbench;

namespace {

double floorWriteOnce(const Document& doc, const QVector<Value>& values, const char* form)
{
    return measuredOnce(QStringLiteral("data-write-floor/%1/%2").arg(QLatin1String(form)).arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorWriteData(values).data()); });
}

double floorReadOnce(const Document& doc, const QVector<Value>& values, const char* form)
{
    const QByteArray data = floorWriteData(values);
    return measuredOnce(QStringLiteral("data-read-floor/%1/%2").arg(QLatin1String(form)).arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorReadData(data, values)); });
}

auto freshTree()
{
    return std::make_unique<orvex::MachineConfiguration>();
}

// --- floors -------------------------------------------------------------------

void Floor_TaggedWrite(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    timedLoop(state, doc, doc.tagged.size(),
              [&] { benchmark::DoNotOptimize(floorWriteData(doc.taggedValues).data()); });
}

void Floor_TaggedRead(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const QByteArray data = floorWriteData(doc.taggedValues);
    timedLoop(state, doc, doc.tagged.size(), [&] { benchmark::DoNotOptimize(floorReadData(data, doc.taggedValues)); });
}

void Floor_CompactWrite(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    timedLoop(state, doc, doc.compact.size(),
              [&] { benchmark::DoNotOptimize(floorWriteData(doc.compactValues).data()); });
}

void Floor_CompactRead(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const QByteArray data = floorWriteData(doc.compactValues);
    timedLoop(state, doc, doc.compact.size(),
              [&] { benchmark::DoNotOptimize(floorReadData(data, doc.compactValues)); });
}

// --- the tagged record ---------------------------------------------------------

void Tagged_Write(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorWriteOnce(doc, doc.taggedValues, "tagged");
    const double mean = timedLoop(state, doc, doc.tagged.size(),
                                  [&] { benchmark::DoNotOptimize(doc.tree->GetBinaryRepresentation().data()); });
    state.counters["x_floor"] = mean / floor;
}

void Tagged_Read(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorReadOnce(doc, doc.taggedValues, "tagged");
    const double xmlRead = libraryXmlReadOnce(doc);
    QByteArray data = doc.tagged;
    const double mean = timedLoop(state, doc, doc.tagged.size(), freshTree, [&](auto& tree) {
        if (!tree->SetBinaryRepresentation(data))
            state.SkipWithError("SetBinaryRepresentation failed");
    });
    state.counters["x_floor"] = mean / floor;
    state.counters["xml_read_over_this"] = xmlRead / mean;
}

// --- the compact form ------------------------------------------------------------

void Compact_Write(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorWriteOnce(doc, doc.compactValues, "compact");
    const double mean = timedLoop(state, doc, doc.compact.size(), [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        doc.tree->GetVersionSpecificBinaryWithoutValidation(stream);
        benchmark::DoNotOptimize(bytes.data());
    });
    state.counters["x_floor"] = mean / floor;
}

void Compact_Read(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorReadOnce(doc, doc.compactValues, "compact");
    const double mean = timedLoop(state, doc, doc.compact.size(), freshTree, [&](auto& tree) {
        QDataStream stream(doc.compact);
        tree->SetVersionSpecificBinaryWithoutValidation(stream);
        if (stream.status() != QDataStream::Ok)
            state.SkipWithError("SetVersionSpecificBinaryWithoutValidation failed");
    });
    state.counters["x_floor"] = mean / floor;
}

} // namespace

BENCHMARK(Floor_TaggedWrite)->Apply(applyScales);
BENCHMARK(Tagged_Write)->Apply(applyScales);
BENCHMARK(Floor_TaggedRead)->Apply(applyScales);
BENCHMARK(Tagged_Read)->Apply(applyScales);
BENCHMARK(Floor_CompactWrite)->Apply(applyScales);
BENCHMARK(Compact_Write)->Apply(applyScales);
BENCHMARK(Floor_CompactRead)->Apply(applyScales);
BENCHMARK(Compact_Read)->Apply(applyScales);

BENCHMARK_MAIN();
