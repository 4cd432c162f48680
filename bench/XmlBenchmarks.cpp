// Reading and writing whole documents as XML, each beside its floor: a bare
// QXmlStreamReader walk over the same bytes, a bare QXmlStreamWriter writing
// the same elements and texts.

#include "support/BenchCommon.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

using namespace orvexbench;

namespace {

// The bare Qt work that a library step is judged against: its own benchmark
// and its median, kept under `key`, for the step's x_floor.
struct Floor
{
    const char* key;
    void (*run)(const Document& doc);
};

const Floor kReadBytes{"xml-read-floor",
                       [](const Document& doc) { benchmark::DoNotOptimize(floorReadXml(doc.xml, doc.leaf)); }};
const Floor kReadText{"xml-read-text-floor",
                      [](const Document& doc) { benchmark::DoNotOptimize(floorReadXmlText(doc.xmlText, doc.leaf)); }};
const Floor kReadFile{"xml-read-file-floor",
                      [](const Document& doc) { benchmark::DoNotOptimize(floorReadXmlFile(doc.xmlFile, doc.leaf)); }};
const Floor kWrite{"xml-write-floor", [](const Document& doc) { benchmark::DoNotOptimize(floorWriteXml(doc.events)); }};

double floorSeconds(const Floor& floor, const Document& doc)
{
    return measuredOnce(QStringLiteral("%1/%2").arg(QLatin1String(floor.key)).arg(doc.scale), [&] { floor.run(doc); });
}

void runFloor(benchmark::State& state, const Floor& floor)
{
    const Document& doc = scaledDocument(state);
    timedLoop(state, doc, doc.xml.size(), [&] { floor.run(doc); });
}

// --- reading ------------------------------------------------------------------

void XmlRead_Floor(benchmark::State& state)
{
    runFloor(state, kReadBytes);
}

void XmlRead_ProcessXml(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    timedBesideFloor(state, floorSeconds(kReadBytes, doc), doc, doc.xml.size(), freshTree, [&](auto& tree) {
        QXmlStreamReader reader(doc.xml);
        reader.readNextStartElement();
        tree->ProcessXml(reader);
        benchmark::DoNotOptimize(tree.get());
    });
}

void XmlRead_TextFloor(benchmark::State& state)
{
    runFloor(state, kReadText);
}

void XmlRead_SetXmlString(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    timedBesideFloor(state, floorSeconds(kReadText, doc), doc, doc.xml.size(), freshTree, [&](auto& tree) {
        if (!tree->SetXmlString(doc.xmlText))
            state.SkipWithError("SetXmlString failed");
    });
}

void XmlRead_FileFloor(benchmark::State& state)
{
    runFloor(state, kReadFile);
}

// OrvexDB::readXMLFile with validation off: the read, then the
// reporting-only Check(true) of the whole tree that it always runs.
void XmlRead_ReadXMLFile(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    timedBesideFloor(
        state, floorSeconds(kReadFile, doc), doc, doc.xml.size(),
        [] { return std::shared_ptr<orvex::MachineConfiguration>(); },
        [&](auto& tree) {
            tree = OrvexDB(doc.xmlFile).readXMLFile(nullptr, false);
            if (!tree)
                state.SkipWithError("readXMLFile failed");
        });
}

// --- writing ------------------------------------------------------------------

void XmlWrite_Floor(benchmark::State& state)
{
    runFloor(state, kWrite);
}

void XmlWrite_GetXml(benchmark::State& state)
{
    const Document& doc = scaledDocument(state);
    timedBesideFloor(state, floorSeconds(kWrite, doc), doc, doc.xml.size(),
                     [&] { benchmark::DoNotOptimize(documentXml(*doc.tree).data()); });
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
