#pragma once

// Generated configuration documents of any size for the benchmarks, and the
// pre-extracted material their floors work on: the XML events, the leaf flags
// and the typed values of both binary forms.

#include <OrvexDataBinder.h>

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

#include <functional>
#include <map>
#include <memory>

namespace orvexbench {

// Builds a complete workstation document by walking the descriptor tables:
// the example document's content, with `scale` subsystems of 100
// workstations each under addons/CCOConfig/System, `scale` locate clients
// (with their devices), `scale` rotor drivers (azimuth and additional axis
// types alternating between the defined and the custom branch, custom mast
// types) and `scale` items in each of the processing unit's lists. Every name
// field of a replicated item carries the item's number.
std::unique_ptr<orvex::MachineConfiguration> generateTree(int scale);

// The whole document as written by the library: XML declaration, UTF-8, four
// spaces of indentation.
QByteArray documentXml(const orvex::MachineConfiguration& tree);

// One event of an XML document, in document order.
struct XmlEvent
{
    enum Kind : quint8 { Start, Text, End };
    Kind kind;
    QString name;                                // Start
    QString text;                                // Text
    QVector<QPair<QString, QString>> attributes; // Start
};

// One value of a binary form, in the order of the form.
struct Value
{
    enum Kind : quint8 { I8, I32, I64, Utf8, Utf16, Raw };
    Kind kind;
    qint64 number = 0;
    QString text;   // Utf8, Utf16
    QByteArray raw; // Raw (flag bytes)
};

struct Document
{
    int scale = 0;
    std::shared_ptr<orvex::MachineConfiguration> tree;
    QByteArray xml;       // UTF-8 bytes of the document
    QString xmlText;      // the same document as text
    QString xmlFile;      // the same bytes in a file
    QByteArray tagged;    // GetBinaryRepresentation()
    QByteArray compact;   // GetVersionSpecificBinaryWithoutValidation
    int elementCount = 0; // elements of the document
    QVector<XmlEvent> events;
    QVector<bool> leaf; // per start element: has no child element
    QVector<Value> taggedValues;
    QVector<Value> compactValues;
};

// The document of `scale`, built on first use and kept for the process.
const Document& document(int scale);

// The scales every benchmark runs at; ORVEX_BENCH_QUICK=1 in the environment
// leaves out the largest.
QVector<int> scales();

// --- floors -------------------------------------------------------------------

// A bare QXmlStreamReader walk over every token: attributes, and the text of
// every leaf element through readElementText. Returns a checksum.
qint64 floorReadXml(const QByteArray& xml, const QVector<bool>& leaf);
qint64 floorReadXmlText(const QString& xml, const QVector<bool>& leaf);
qint64 floorReadXmlFile(const QString& fileName, const QVector<bool>& leaf);
// A bare QXmlStreamWriter writing the same elements, attributes and texts with
// the library's formatting.
QByteArray floorWriteXml(const QVector<XmlEvent>& events);
// A bare QDataStream writing the values and reading them back.
QByteArray floorWriteData(const QVector<Value>& values);
qint64 floorReadData(const QByteArray& data, const QVector<Value>& values);

// CPU seconds this thread has used. The benchmarks time with it rather than
// the wall clock: the machines they run on are shared, and time spent
// descheduled is nobody's cost.
double threadCpuSeconds();

// CPU seconds one call of `run` takes: the median of several timed calls, measured
// once per key and process.
double measuredOnce(const QString& key, const std::function<void()>& run);

// CPU seconds of the library's own XML read of `doc` (ProcessXml into a new
// tree), measured once per scale, for the ratios against it.
double libraryXmlReadOnce(const Document& doc);

// Begins a document as every writer here does: four-space indentation and
// the XML declaration.
void beginXmlDocument(QXmlStreamWriter& writer);

// Peak and current resident memory of this process, in bytes.
qint64 peakRss();
qint64 currentRss();

} // namespace orvexbench
