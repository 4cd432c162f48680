// Reading and writing whole documents as XML, each beside its floor: a bare
// QXmlStreamReader walk over the same bytes, a bare QXmlStreamWriter writing
// the same elements and texts.

#include "support/BenchCommon.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

using namespace orvexbench;

namespace {

double floorReadBytes(const Document& doc)
{
    return measuredOnce(QStringLiteral("xml-read-floor/%1").arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorReadXml(doc.xml, doc.leaf)); });
}

double floorReadText(const Document& doc)
{
    return measuredOnce(QStringLiteral("xml-read-text-floor/%1").arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorReadXmlText(doc.xmlText, doc.leaf)); });
}

double floorReadFile(const Document& doc)
{
    return measuredOnce(QStringLiteral("xml-read-file-floor/%1").arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorReadXmlFile(doc.xmlFile, doc.leaf)); });
}

double floorWrite(const Document& doc)
{
    return measuredOnce(QStringLiteral("xml-write-floor/%1").arg(doc.scale),
                        [&] { benchmark::DoNotOptimize(floorWriteXml(doc.events)); });
}

auto freshTree()
{
    return std::make_unique<orvex::MachineConfiguration>();
}

// --- reading ------------------------------------------------------------------

void XmlRead_Floor(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    timedLoop(state, doc, doc.xml.size(), [&] { benchmark::DoNotOptimize(floorReadXml(doc.xml, doc.leaf)); });
}

void XmlRead_ProcessXml(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorReadBytes(doc);
    const double mean = timedLoop(state, doc, doc.xml.size(), freshTree, [&](auto& tree) {
        QXmlStreamReader reader(doc.xml);
        reader.readNextStartElement();
        tree->ProcessXml(reader);
        benchmark::DoNotOptimize(tree.get());
    });
    setRatio(state, "x_floor", mean / floor);
}

void XmlRead_TextFloor(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    timedLoop(state, doc, doc.xml.size(), [&] { benchmark::DoNotOptimize(floorReadXmlText(doc.xmlText, doc.leaf)); });
}

void XmlRead_SetXmlString(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorReadText(doc);
    const double mean = timedLoop(state, doc, doc.xml.size(), freshTree, [&](auto& tree) {
        if (!tree->SetXmlString(doc.xmlText))
            state.SkipWithError("SetXmlString failed");
    });
    setRatio(state, "x_floor", mean / floor);
}

void XmlRead_FileFloor(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    timedLoop(state, doc, doc.xml.size(), [&] { benchmark::DoNotOptimize(floorReadXmlFile(doc.xmlFile, doc.leaf)); });
}

// OrvexDB::readXMLFile with validation off: the read, then the
// reporting-only Check(true) of the whole tree that it always runs.
void XmlRead_ReadXMLFile(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorReadFile(doc);
    const double mean = timedLoop(
        state, doc, doc.xml.size(), [] { return std::shared_ptr<orvex::MachineConfiguration>(); },
        [&](auto& tree) {
            tree = OrvexDB(doc.xmlFile).readXMLFile(nullptr, false);
            if (!tree)
                state.SkipWithError("readXMLFile failed");
        });
    setRatio(state, "x_floor", mean / floor);
}

// --- writing ------------------------------------------------------------------

void XmlWrite_Floor(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    timedLoop(state, doc, doc.xml.size(), [&] { benchmark::DoNotOptimize(floorWriteXml(doc.events)); });
}

void XmlWrite_GetXml(benchmark::State& state)
{
    const Document& doc = document(int(state.range(0)));
    const double floor = floorWrite(doc);
    const double mean =
        timedLoop(state, doc, doc.xml.size(), [&] { benchmark::DoNotOptimize(documentXml(*doc.tree).data()); });
    setRatio(state, "x_floor", mean / floor);
}

} // namespace

BENCHMARK(XmlRead_Floor)->Apply(applyScales);
BENCHMARK(XmlRead_ProcessXml)->Apply(applyScales);
BENCHMARK(XmlRead_TextFloor)->Apply(applyScales);
BENCHMARK(XmlRead_SetXmlString)->Apply(applyScales);
BENCHMARK(XmlRead_FileFloor)->Apply(applyScales);
BENCHMARK(XmlRead_ReadXMLFile)->Apply(applyScales);
BENCHMARK(XmlWrite_Floor)->Apply(applyScales);
BENCHMARK(XmlWrite_GetXml)->Apply(applyScales);

BENCHMARK_MAIN();
