#pragma once

// What every benchmark program shares: the scales, manual timing of each
// iteration in thread CPU time (so that setting up and tearing down a tree
// stays outside the figure, and time spent descheduled on a shared machine
// does not count) and the counters beside the figure.

#include "Documents.h"

#include <benchmark/benchmark.h>

namespace orvexbench {

inline void applyScales(benchmark::internal::Benchmark* b)
{
    for (int scale : scales())
        b->Arg(scale);
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Runs the benchmark loop: `prepare` outside the timed part of each
// iteration, `body` timed. Sets the bytes processed (`bytes` per iteration),
// the document's size, the time per element and returns the mean seconds of
// one body.
template <class Prepare, class Body>
double timedLoop(benchmark::State& state, const Document& doc, qint64 bytes, Prepare&& prepare, Body&& body)
{
    double total = 0;
    for (auto _ : state) {
        auto context = prepare();
        const double start = threadCpuSeconds();
        body(context);
        const double seconds = threadCpuSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / double(state.iterations());
    state.SetBytesProcessed(qint64(state.iterations()) * bytes);
    state.counters["doc_MB"] = double(doc.xml.size()) / 1e6;
    state.counters["ns_per_elem"] = mean * 1e9 / doc.elementCount;
    return mean;
}

template <class Body> double timedLoop(benchmark::State& state, const Document& doc, qint64 bytes, Body&& body)
{
    return timedLoop(
        state, doc, bytes, [] { return 0; }, [&](int) { body(); });
}

inline void setRatio(benchmark::State& state, const char* name, double value)
{
    state.counters[name] = value;
}

} // namespace orvexbench
