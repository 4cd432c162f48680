#pragma once

// What every benchmark program shares: the scales, manual timing of each
// iteration in thread CPU time (so that setting up and tearing down a tree
// stays outside the figure, and time spent descheduled on a shared machine
// does not count) and the counters beside the figure.

#include "Documents.h"

#include <benchmark/benchmark.h>

#include <memory>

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

// The document of the benchmark's scale argument.
inline const Document& scaledDocument(const benchmark::State& state)
{
    return document(int(state.range(0)));
}

// An empty tree for a read to fill, made outside the timed part.
inline std::unique_ptr<orvex::MachineConfiguration> freshTree()
{
    return std::make_unique<orvex::MachineConfiguration>();
}

// Runs the loop as timedLoop does and sets x_floor: the mean over `floor`,
// the seconds the bare Qt work of the same step takes.
template <class... Loop>
double timedBesideFloor(benchmark::State& state, double floor, const Document& doc, qint64 bytes, Loop&&... loop)
{
    const double mean = timedLoop(state, doc, bytes, std::forward<Loop>(loop)...);
    setRatio(state, "x_floor", mean / floor);
    return mean;
}

} // namespace orvexbench
