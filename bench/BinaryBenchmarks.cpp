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

// A binary form of the document: its bytes and the values that a bare
// QDataStream writes and reads in its place.
struct Form
{
    // Part of the measuredOnce cache key, so the floors of the two forms are kept apart.
    const char* name;
    // Member pointer to the bytes the library wrote in this form; their size is the bytes
    // processed per iteration, for the floor as for the library step, so the throughputs compare.
    QByteArray Document::*bytes;
    // Member pointer to the values in written order, which floorWriteData writes and floorReadData
    // reads back.
    QVector<Value> Document::*values;
};

// Each form pairs its bytes with its values, e.g. doc.tagged with doc.taggedValues.
const Form kTagged{"tagged", &Document::tagged, &Document::taggedValues};
const Form kCompact{"compact", &Document::compact, &Document::compactValues};

// Median seconds of one bare write, measured once per form and scale and then served from the
// cache under a key such as "data-write-floor/tagged/100".
double floorWriteOnce(const Document& doc, const Form& form)
{
    const QVector<Value>& values = doc.*form.values;
    return measuredOnce(QStringLiteral("data-write-floor/%1/%2").arg(QLatin1String(form.name)).arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorWriteData(values).data()); });
}

double floorReadOnce(const Document& doc, const Form& form)
{
    const QVector<Value>& values = doc.*form.values;
    // The bytes to read are written here, outside the measured lambda, so only the read is timed.
    const QByteArray data = floorWriteData(values);
    return measuredOnce(QStringLiteral("data-read-floor/%1/%2").arg(QLatin1String(form.name)).arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorReadData(data, values)); });
}

// --- floors -------------------------------------------------------------------

void writeFloor(benchmark::State& state, const Form& form)
{
    const Document& doc = scaledDocument(state);
    const QVector<Value>& values = doc.*form.values;
    // The same bare write timedLoop repeats, giving the floor its own figure beside the median
    // used for x_floor.
    timedLoop(state, doc, (doc.*form.bytes).size(), [&] { benchmark::DoNotOptimize(floorWriteData(values).data()); });
}

void readFloor(benchmark::State& state, const Form& form)
{
    const Document& doc = scaledDocument(state);
    const QVector<Value>& values = doc.*form.values;
    // Written once before the loop; every iteration reads these same bytes.
    const QByteArray data = floorWriteData(values);
    timedLoop(state, doc, (doc.*form.bytes).size(), [&] { benchmark::DoNotOptimize(floorReadData(data, values)); });
}

void Floor_TaggedWrite(benchmark::State& state)
{
    writeFloor(state, kTagged);
}

void Floor_TaggedRead(benchmark::State& state)
{
    readFloor(state, kTagged);
}

void Floor_CompactWrite(benchmark::State& state)
{
    writeFloor(state, kCompact);
}

void Floor_CompactRead(benchmark::State& state)
{
    readFloor(state, kCompact);
}

// --- the tagged record ---------------------------------------------------------

void Tagged_Write(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    // The floor is measured before the loop starts; timedBesideFloor then sets x_floor to the mean
    // write time over it.
    timedBesideFloor(state, floorWriteOnce(doc, kTagged), doc, doc.tagged.size(),
                     [&] { benchmark::DoNotOptimize(doc.tree->GetBinaryRepresentation().data()); });
}

void Tagged_Read(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    const double floor = floorReadOnce(doc, kTagged);
    // The library's XML read of the same document, for xml_read_over_this; e.g. an XML read of 20
    // ms against a binary read of 5 ms gives 4.
    const double xmlRead = libraryXmlReadOnce(doc);
    // Copied once before timing and reused by every iteration.
    QByteArray data = doc.tagged;
    // freshTree makes each iteration's empty tree before the clock starts, and it is destroyed
    // after the clock stops, so only the read is timed.
    const double mean = timedBesideFloor(state, floor, doc, doc.tagged.size(), freshTree, [&](auto& tree) {
        if (!tree->SetBinaryRepresentation(data))
            state.SkipWithError("SetBinaryRepresentation failed");
    });
    setRatio(state, "xml_read_over_this", xmlRead / mean);
}

// --- the compact form ------------------------------------------------------------

void Compact_Write(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    // The buffer and stream are made inside the timed body, as floorWriteData makes its own, so
    // the two figures include the same setup.
    timedBesideFloor(state, floorWriteOnce(doc, kCompact), doc, doc.compact.size(), [&] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        doc.tree->GetVersionSpecificBinaryWithoutValidation(stream);
        benchmark::DoNotOptimize(bytes.data());
    });
}

void Compact_Read(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    timedBesideFloor(state, floorReadOnce(doc, kCompact), doc, doc.compact.size(), freshTree, [&](auto& tree) {
        // A read-only stream over the stored compact bytes; success is judged from the stream's
        // status after the read.
        QDataStream stream(doc.compact);
        tree->SetVersionSpecificBinaryWithoutValidation(stream);
        if (stream.status() != QDataStream::Ok)
            state.SkipWithError("SetVersionSpecificBinaryWithoutValidation failed");
    });
}

} // namespace

// Each floor is registered just before the step it bounds; applyScales adds one run per scale with
// manual timing in milliseconds.
BENCHMARK(Floor_TaggedWrite)->Apply(applyScales);
BENCHMARK(Tagged_Write)->Apply(applyScales);
BENCHMARK(Floor_TaggedRead)->Apply(applyScales);
BENCHMARK(Tagged_Read)->Apply(applyScales);
BENCHMARK(Floor_CompactWrite)->Apply(applyScales);
BENCHMARK(Compact_Write)->Apply(applyScales);
BENCHMARK(Floor_CompactRead)->Apply(applyScales);
BENCHMARK(Compact_Read)->Apply(applyScales);

// Supplies main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
