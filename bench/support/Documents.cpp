/*
 * Builds the benchmark documents and the bare Qt work they are measured against. generateTree
 * reads the example configuration and copies it through the descriptor tables, multiplying a few
 * lists by the scale. document() then keeps, per scale, the tree (verified by Check(true)), its
 * XML bytes, text and temporary file, its tagged and compact binary forms, and the element events,
 * leaf flags and value lists that the floors replay. The floor functions read or write those same
 * lists with a bare QXmlStreamReader, QXmlStreamWriter or QDataStream and return a sum or the
 * bytes, so the work cannot be dropped. measuredOnce times a callable in thread CPU time and
 * caches its median per key; one mutex guards both caches.
 */
#include "Documents.h"

#include <orvex/Reflection.h>
#include <runtime/Descriptors.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace orvexbench {

namespace reflect = orvex::reflect;
using orvex::ClassInfo;
using orvex::Element;
using orvex::FieldInfo;
using orvex::FieldKind;

namespace {

// --- generator ------------------------------------------------------------------

int fieldOf(const Element& element, const char* xmlName)
{
    // Looks the field up by its XML name in the element's descriptor table.
    const QString name = QString::fromLatin1(xmlName);
    const int index = element.classInfo().fieldByXmlName(name);
    // A negative index means the class has no such field; the exception names both, so generation
    // stops rather than writing through a bad index.
    if (index < 0)
        throw std::runtime_error(std::string("no field ") + xmlName + " in " + element.classInfo().name.toStdString());
    return index;
}

Element& childOf(Element& element, const char* xmlName)
{
    return reflect::child(element, fieldOf(element, xmlName));
}

void setText(Element& element, const char* xmlName, const QString& text)
{
    reflect::setFromText(element, fieldOf(element, xmlName), text);
}

QByteArray readExample()
{
    // The path comes from a build-time definition; a missing file throws.
    QFile file(QStringLiteral(ORVEX_EXAMPLE_DIR "/CfgSorvel.xml"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the example document");
    return file.readAll();
}

class Generator
{
public:
    // scale is the item count of every scaled list.
    explicit Generator(int scale) : m_scale(scale) {}

    // Copies every field `source` holds into `target` through the descriptor
    // tables; the scaled lists are generated instead of copied.
    void copy(const Element& source, Element& target)
    {
        const ClassInfo& info = source.classInfo();
        // Walks the descriptor table by index; the same index addresses the field in source and
        // target.
        for (int i = 0; i < info.fieldCount; ++i) {
            // In a choice class only the selected branch is copied; the others are skipped.
            if (info.choice && reflect::choiceOf(source) != i)
                continue;
            const FieldInfo& field = info.fields[i];
            switch (field.kind) {
            case FieldKind::Bool:
            case FieldKind::Int:
            case FieldKind::UInt:
            case FieldKind::String:
            case FieldKind::Enum:
                // Scalars pass through their text form and only when set, so an unset optional
                // field stays unset in the target.
                if (reflect::isSet(source, i))
                    reflect::setFromText(target, i, reflect::textOf(source, i));
                break;
            case FieldKind::StringList:
                if (reflect::isSet(source, i))
                    reflect::setStringItems(target, i, reflect::stringItems(source, i));
                break;
            case FieldKind::Element:
                // A nested element is copied recursively only when the source holds it.
                if (reflect::isSet(source, i))
                    copy(reflect::child(source, i), reflect::child(target, i));
                break;
            case FieldKind::ElementList:
                // Lists always go to copyList, whether set or not, since it decides between
                // copying and generating.
                copyList(source, target, i);
                break;
            }
        }
    }

private:
    void copyList(const Element& source, Element& target, int field)
    {
        // The owning class name and the list's XML name pick out the lists that are scaled.
        const QString owner = source.classInfo().name;
        const QString name = source.classInfo().fields[field].xmlName;
        const int templates = reflect::itemCount(source, field);
        // A subsystem's stations are always replaced by 100 generated ones, whatever the source
        // holds, e.g. m_item 7 and k 12 give "SUB00007-WS012"; items 0, 10, 20 and so on are
        // device servers.
        if (owner == QLatin1String("SubSystem") && name == QLatin1String("WorkStation")) {
            for (int k = 0; k < 100; ++k) {
                Element& station = reflect::appendItem(target, field);
                setText(
                    station, "name",
                    QStringLiteral("SUB%1-WS%2").arg(m_item, 5, 10, QLatin1Char('0')).arg(k, 3, 10, QLatin1Char('0')));
                setText(station, "isDeviceServer", k % 10 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
            }
            return;
        }
        // Three named lists, plus every list of an HXU700, are multiplied by the scale.
        const bool scaled = (owner == QLatin1String("System") && name == QLatin1String("SubSystem")) ||
                            (owner == QLatin1String("Locate") && name == QLatin1String("LocateClient")) ||
                            (owner == QLatin1String("RadioNet") && name == QLatin1String("RotorDriver")) ||
                            owner == QLatin1String("HXU700");
        // Other lists, and scaled lists with no template items, are copied item by item; the zero
        // check also keeps k % templates below from dividing by zero.
        if (!scaled || templates == 0) {
            for (int k = 0; k < templates; ++k)
                copy(reflect::item(source, field, k), reflect::appendItem(target, field));
            return;
        }
        // Items cycle through the templates, e.g. 3 templates at scale 7 use templates 0, 1, 2, 0,
        // 1, 2, 0.
        for (int k = 0; k < m_scale; ++k) {
            // Set before the copy, so stations generated inside this item take its number in their
            // names.
            m_item = k;
            Element& item = reflect::appendItem(target, field);
            copy(reflect::item(source, field, k % templates), item);
            // Without the numbering, copies of one template would carry the same names.
            numberNames(item, k);
            if (name == QLatin1String("RotorDriver"))
                varyRotor(item, k);
        }
    }

    // Gives every name field of a replicated item the item's number.
    static void numberNames(Element& item, int k)
    {
        const ClassInfo& info = item.classInfo();
        for (int i = 0; i < info.fieldCount; ++i) {
            const FieldInfo& field = info.fields[i];
            // Only String fields that hold a value are renamed.
            if (field.kind != FieldKind::String || !reflect::isSet(item, i))
                continue;
            // The test ignores case, so both "HostName" and "hostName" match; e.g. "Rotor" in item
            // 42 becomes "Rotor-00042".
            if (field.xmlName.endsWith(QLatin1String("Name"), Qt::CaseInsensitive) ||
                field.xmlName == QLatin1String("name"))
                reflect::setFromText(item, i,
                                     reflect::textOf(item, i) + QStringLiteral("-%1").arg(k, 5, 10, QLatin1Char('0')));
        }
    }

    // Both branches of the axis choices: azimuth defined on even items and
    // custom on odd ones, the additional axis custom on every third, the mast
    // always custom.
    static void varyRotor(Element& rotor, int k)
    {
        // Stays within 0 to 360.
        setText(rotor, "AzOffset", QString::number(k % 361));
        Element& common = childOf(rotor, "RotorDriverCommon");
        Element& az = childOf(common, "AzType");
        // Odd items take the custom branch, e.g. k 7 gives a range of 7 to 360; even items take
        // the defined type.
        if (k % 2) {
            Element& custom = childOf(az, "CustomAzType");
            setText(custom, "AzRangeMin", QString::number(k % 10));
            setText(custom, "AzRangeMax", QStringLiteral("360"));
        } else {
            setText(az, "DefinedAzType", QStringLiteral("KP3900AZ"));
        }
        Element& add = childOf(common, "AddType");
        // Every third item, from k 0, takes the custom branch, e.g. k 12 gives -10 to 82.
        if (k % 3 == 0) {
            Element& custom = childOf(add, "CustomAddType");
            setText(custom, "AddRangeMin", QStringLiteral("-10"));
            setText(custom, "AddRangeMax", QString::number(80 + k % 10));
        } else {
            setText(add, "DefinedAddType", QStringLiteral("TM450"));
        }
        // The mast's minimum cycles through 0 to 4.
        Element& mast = childOf(childOf(common, "MastType"), "CustomMastType");
        setText(mast, "MastRangeMin", QString::number(k % 5));
        setText(mast, "MastRangeMax", QStringLiteral("40"));
    }

    // The item count of each scaled list, fixed at construction.
    int m_scale;
    // Index of the scaled item being generated, read by the station names of the nested list.
    int m_item = 0;
};

// --- extraction ---------------------------------------------------------------

void extractXml(Document& doc)
{
    QXmlStreamReader reader(doc.xml);
    // Element indices in document order, matching the order walk later counts start elements in.
    QVector<int> open; // index in doc.leaf of each open element
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // A child starting means its parent is not a leaf; every element counts as a leaf
            // until then.
            if (!open.isEmpty())
                doc.leaf[open.last()] = false;
            open.append(doc.leaf.size());
            doc.leaf.append(true);
            // Attributes are kept in reader order so that floorWriteXml writes them back the same
            // way.
            XmlEvent event{XmlEvent::Start, reader.name().toString(), QString(), {}};
            for (const QXmlStreamAttribute& a : reader.attributes())
                event.attributes.append({a.name().toString(), a.value().toString()});
            doc.events.append(std::move(event));
            break;
        }
        case QXmlStreamReader::Characters:
            // Whitespace-only text is dropped, so indentation does not become events; e.g.
            // <A><B>x</B></A> gives Start A, Start B, Text x, End, End and leaf flags false, true.
            if (!reader.isWhitespace())
                doc.events.append({XmlEvent::Text, QString(), reader.text().toString(), {}});
            break;
        case QXmlStreamReader::EndElement:
            open.removeLast();
            doc.events.append({XmlEvent::End, QString(), QString(), {}});
            break;
        default:
            break;
        }
    }
    // Any parse error aborts building the document.
    if (reader.hasError())
        throw std::runtime_error("generated document does not parse: " + reader.errorString().toStdString());
    // One leaf flag per start element, so the flag count is the element count.
    doc.elementCount = doc.leaf.size();
}

Value number(Value::Kind kind, qint64 n)
{
    return Value{kind, n, QString(), QByteArray()};
}

Value text(Value::Kind kind, const QString& t)
{
    return Value{kind, 0, t, QByteArray()};
}

// The values of the tagged record of `element` (record length and entries,
// attributes first) in written order.
void taggedValues(const Element& element, QVector<Value>& out);

void taggedField(const Element& element, int i, QVector<Value>& out)
{
    const FieldInfo& field = element.classInfo().fields[i];
    const bool set = reflect::isSet(element, i);
    // Scalars the field's rule does not write are skipped; lists go on to their own empty check
    // below.
    if (!field.isWritten(set) && field.kind != FieldKind::StringList && field.kind != FieldKind::ElementList)
        return;
    switch (field.kind) {
    case FieldKind::Bool:
        // Tag, a length of 1, then one byte: 1 for the text "true", otherwise 0.
        out << number(Value::I32, field.tag) << number(Value::I32, 1)
            << number(Value::I8, reflect::textOf(element, i) == QLatin1String("true"));
        break;
    case FieldKind::Int:
    case FieldKind::UInt:
        // Tag, a length of 8, then the 64-bit value parsed from its text.
        out << number(Value::I32, field.tag) << number(Value::I32, 8)
            << number(Value::I64, reflect::textOf(element, i).toLongLong());
        break;
    case FieldKind::String:
    case FieldKind::Enum:
        // The floor writes this text as a length-prefixed UTF-8 QByteArray.
        out << number(Value::I32, field.tag) << text(Value::Utf8, reflect::textOf(element, i));
        break;
    case FieldKind::StringList: {
        const QVector<QString> items = reflect::stringItems(element, i);
        // An empty list writes nothing, not even its tag.
        if (items.isEmpty())
            return;
        // Tag, a zero I32, then the item count, followed by one entry per item.
        out << number(Value::I32, field.tag) << number(Value::I32, 0) << number(Value::I32, items.size());
        for (const QString& item : items)
            out << text(Value::Utf8, item);
        break;
    }
    case FieldKind::Element:
        out << number(Value::I32, field.tag);
        // A nested element follows its tag as a record of its own, length slot first.
        taggedValues(reflect::child(element, i), out);
        break;
    case FieldKind::ElementList: {
        const int count = reflect::itemCount(element, i);
        if (count == 0)
            return;
        out << number(Value::I32, field.tag) << number(Value::I32, 0) << number(Value::I32, count);
        for (int k = 0; k < count; ++k)
            taggedValues(reflect::item(element, i, k), out);
        break;
    }
    }
}

void taggedValues(const Element& element, QVector<Value>& out)
{
    const ClassInfo& info = element.classInfo();
    out << number(Value::I32, 0); // record length
    // A choice writes only its selected branch: its tag, then either the enum text or the branch's
    // nested record.
    if (info.choice) {
        const int selected = reflect::choiceOf(element);
        // An index of fieldCount or more writes nothing after the record's first slot.
        if (selected < info.fieldCount) {
            const FieldInfo& field = info.fields[selected];
            out << number(Value::I32, field.tag);
            if (field.kind == FieldKind::Enum)
                out << text(Value::Utf8, reflect::textOf(element, selected));
            else
                taggedValues(reflect::child(element, selected), out);
        }
        return;
    }
    // Fields come in the library's written order, not descriptor order.
    orvex::forEachFieldInWrittenOrder(info, [&](int i) { taggedField(element, i, out); });
}

// The values of the compact form of `element`: flag bytes, then the present
// values in field order.
void compactValues(const Element& element, QVector<Value>& out)
{
    const ClassInfo& info = element.classInfo();
    // One bit per field, rounded up to whole bytes; e.g. 10 fields take 2 bytes and field 9 sets
    // bit 1 of byte 1.
    QByteArray flags((info.fieldCount + 7) / 8, '\0');
    for (int i = 0; i < info.fieldCount; ++i) {
        if (reflect::isSet(element, i))
            flags[i / 8] = char(flags[i / 8] | (1 << (i % 8)));
    }
    // Raw bytes are written without a length prefix.
    out << Value{Value::Raw, 0, QString(), flags};
    const auto value = [&](int i) {
        const FieldInfo& field = info.fields[i];
        switch (field.kind) {
        case FieldKind::Bool:
            out << number(Value::I8, reflect::textOf(element, i) == QLatin1String("true"));
            break;
        case FieldKind::Int:
        case FieldKind::UInt:
            out << number(Value::I64, reflect::textOf(element, i).toLongLong());
            break;
        case FieldKind::String:
            // Written as a QString, so UTF-16 with its own length prefix.
            out << text(Value::Utf16, reflect::textOf(element, i));
            break;
        case FieldKind::Enum:
            // One byte: the value the field's enumeration assigns to the text.
            out << number(Value::I8, field.enumeration->valueOf(reflect::textOf(element, i)));
            break;
        case FieldKind::StringList: {
            const QVector<QString> items = reflect::stringItems(element, i);
            // Unlike the tagged record, a written list that is empty still writes its count of 0.
            out << number(Value::I32, items.size());
            for (const QString& item : items)
                out << text(Value::Utf16, item);
            break;
        }
        case FieldKind::Element:
            compactValues(reflect::child(element, i), out);
            break;
        case FieldKind::ElementList: {
            const int count = reflect::itemCount(element, i);
            out << number(Value::I32, count);
            for (int k = 0; k < count; ++k)
                compactValues(reflect::item(element, i, k), out);
            break;
        }
        }
    };
    if (info.choice) {
        const int selected = reflect::choiceOf(element);
        // The selected index as one byte, then only that field's value.
        out << number(Value::I8, qint8(selected));
        if (selected < info.fieldCount)
            value(selected);
        return;
    }
    // Present values follow in descriptor order, filtered by the same isWritten rule as the tagged
    // record.
    for (int i = 0; i < info.fieldCount; ++i) {
        if (info.fields[i].isWritten(reflect::isSet(element, i)))
            value(i);
    }
}

class CountingLogger : public VANTEL::Logger
{
public:
    void Log(VANTEL::LogLevel, const QString& text, bool) override
    {
        // Every finding is counted, but only the first five are printed.
        if (++count <= 5)
            std::fprintf(stderr, "finding: %s\n", qPrintable(text));
    }
    int count = 0;
};

// Every generated tree is complete: Check(true) reports nothing.
void verify(const orvex::MachineConfiguration& tree, int scale)
{
    auto logger = std::make_shared<CountingLogger>();
    // The logger is attached only for this check and removed after it.
    tree.SetLogger(logger);
    tree.Check(true);
    tree.ResetLogger();
    // Any finding makes the scale's document unusable and stops with the count.
    if (logger->count != 0)
        throw std::runtime_error("the generated document of scale " + std::to_string(scale) + " has " +
                                 std::to_string(logger->count) + " findings");
}

std::mutex& cacheMutex()
{
    // Shared by the document cache and the measuredOnce cache.
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::unique_ptr<orvex::MachineConfiguration> generateTree(int scale)
{
    orvex::MachineConfiguration example;
    // A read failure throws rather than generating from a partial example.
    if (!example.SetXmlString(QString::fromUtf8(readExample())))
        throw std::runtime_error("the example document does not read");
    auto tree = std::make_unique<orvex::MachineConfiguration>();
    // The tree starts empty, so it holds only what copy sets or generates.
    Generator(scale).copy(example, *tree);
    return tree;
}

void beginXmlDocument(QXmlStreamWriter& writer)
{
    // The library's document layout is applied before the declaration, so the bare write formats
    // as the library's XML does.
    orvex::useDocumentLayout(writer);
    writer.writeStartDocument();
}

QByteArray documentXml(const orvex::MachineConfiguration& tree)
{
    return orvex::writeDocument(tree, orvex::DocumentForm::Xml);
}

QVector<int> scales()
{
    const QByteArray quick = qgetenv("ORVEX_BENCH_QUICK");
    // Any non-empty value but "0" drops the two largest scales.
    if (!quick.isEmpty() && quick != "0")
        return {1, 10, 100};
    return {1, 10, 100, 1000, 4000};
}

const Document& document(int scale)
{
    static std::map<int, std::unique_ptr<Document>> cache;
    // The lock is held for the whole build, so a second call for the same scale waits and then
    // finds the slot filled.
    std::lock_guard<std::mutex> lock(cacheMutex());
    // operator[] makes an empty slot on first use; if the build throws, it stays empty and the
    // next call builds again.
    auto& slot = cache[scale];
    if (slot)
        return *slot;
    auto doc = std::make_unique<Document>();
    doc->scale = scale;
    doc->tree = generateTree(scale);
    verify(*doc->tree, scale);
    doc->xml = documentXml(*doc->tree);
    doc->xmlText = QString::fromUtf8(doc->xml);
    // The process id and scale in the name keep concurrent benchmark programs and scales on
    // separate files.
    doc->xmlFile = QDir::temp().filePath(
        QStringLiteral("orvex-bench-%1-%2.xml").arg(qint64(QCoreApplication::applicationPid())).arg(scale));
    QFile file(doc->xmlFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(doc->xml) != doc->xml.size())
        throw std::runtime_error("cannot write the document file");
    file.close();
    doc->tagged = doc->tree->GetBinaryRepresentation();
    {
        // The scope ends the stream and buffer before doc->compact is used.
        QBuffer buffer(&doc->compact);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        doc->tree->GetVersionSpecificBinaryWithoutValidation(stream);
    }
    extractXml(*doc);
    // The tagged value list starts with the tree's version as an I32, ahead of the root record;
    // the compact list has no such prefix.
    doc->taggedValues << number(Value::I32, doc->tree->GetVersion());
    taggedValues(*doc->tree, doc->taggedValues);
    compactValues(*doc->tree, doc->compactValues);
    // Registered only once, at the first build; at exit it removes the file of every cached
    // document.
    static const bool removeAtExit = [] {
        std::atexit([] {
            for (auto& entry : cache) {
                if (entry.second)
                    QFile::remove(entry.second->xmlFile);
            }
        });
        return true;
    }();
    (void)removeAtExit;
    // The slot is filled only after every step succeeded.
    slot = std::move(doc);
    return *slot;
}

// --- floors -------------------------------------------------------------------

namespace {

qint64 walk(QXmlStreamReader& reader, const QVector<bool>& leaf)
{
    // Summing name, attribute and text lengths makes the walk's work observable, so it cannot be
    // dropped.
    qint64 sum = 0;
    int index = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        sum += reader.name().size();
        for (const QXmlStreamAttribute& a : reader.attributes())
            sum += a.value().size();
        // index counts start elements in document order, matching the flags extractXml set; text
        // is read only for leaves, and readElementText consumes through their end tag.
        if (index < leaf.size() && leaf[index++])
            sum += reader.readElementText().size();
    }
    // A parse error returns -1 in place of the sum.
    return reader.hasError() ? -1 : sum;
}

} // namespace

qint64 floorReadXml(const QByteArray& xml, const QVector<bool>& leaf)
{
    QXmlStreamReader reader(xml);
    return walk(reader, leaf);
}

qint64 floorReadXmlText(const QString& xml, const QVector<bool>& leaf)
{
    QXmlStreamReader reader(xml);
    return walk(reader, leaf);
}

qint64 floorReadXmlFile(const QString& fileName, const QVector<bool>& leaf)
{
    QFile file(fileName);
    // An unopenable file returns -1, like a parse error.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader reader(&file);
    return walk(reader, leaf);
}

QByteArray floorWriteXml(const QVector<XmlEvent>& events)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    beginXmlDocument(writer);
    // Replays the recorded start, text and end events in order, with the attributes of each start
    // element.
    for (const XmlEvent& event : events) {
        switch (event.kind) {
        case XmlEvent::Start:
            writer.writeStartElement(event.name);
            for (const auto& a : event.attributes)
                writer.writeAttribute(a.first, a.second);
            break;
        case XmlEvent::Text:
            writer.writeCharacters(event.text);
            break;
        case XmlEvent::End:
            writer.writeEndElement();
            break;
        }
    }
    writer.writeEndDocument();
    return bytes;
}

QByteArray floorWriteData(const QVector<Value>& values)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // Each value kind maps to one QDataStream write; UTF-8 text goes out as a length-prefixed
    // QByteArray, Raw without a prefix.
    for (const Value& v : values) {
        switch (v.kind) {
        case Value::I8:
            out << qint8(v.number);
            break;
        case Value::I32:
            out << qint32(v.number);
            break;
        case Value::I64:
            out << qint64(v.number);
            break;
        case Value::Utf8:
            out << v.text.toUtf8();
            break;
        case Value::Utf16:
            out << v.text;
            break;
        case Value::Raw:
            out.writeRawData(v.raw.constData(), v.raw.size());
            break;
        }
    }
    return bytes;
}

namespace {

template <class Number> qint64 readNumber(QDataStream& in)
{
    // Starts at 0, so a failed read adds nothing to the sum.
    Number n = 0;
    in >> n;
    return n;
}

} // namespace

qint64 floorReadData(const QByteArray& data, const QVector<Value>& values)
{
    QDataStream in(data);
    qint64 sum = 0;
    char raw[8];
    // Reads the kinds in the same order floorWriteData wrote them; the value list alone says how
    // to read each step.
    for (const Value& v : values) {
        switch (v.kind) {
        case Value::I8:
            sum += readNumber<qint8>(in);
            break;
        case Value::I32:
            sum += readNumber<qint32>(in);
            break;
        case Value::I64:
            sum += readNumber<qint64>(in);
            break;
        case Value::Utf8: {
            QByteArray bytes;
            in >> bytes;
            sum += QString::fromUtf8(bytes).size();
            break;
        }
        case Value::Utf16: {
            QString text;
            in >> text;
            sum += text.size();
            break;
        }
        case Value::Raw:
            // Raw reads take their byte count from the recorded value, since the stream holds no
            // length for them.
            sum += in.readRawData(raw, v.raw.size());
            break;
        }
    }
    // Any short or failed read leaves the stream not Ok and returns -1.
    return in.status() == QDataStream::Ok ? sum : -1;
}

double threadCpuSeconds()
{
    timespec now{};
    // Only this thread's CPU time, so time spent descheduled does not count.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double measuredOnce(const QString& key, const std::function<void()>& run)
{
    static std::map<QString, double> cache;
    {
        std::lock_guard<std::mutex> lock(cacheMutex());
        const auto found = cache.find(key);
        // Looked up under the lock, but run outside it, so measuring does not block other threads'
        // lookups.
        if (found != cache.end())
            return found->second;
    }
    std::vector<double> times;
    double total = 0;
    // The warm-up run is not timed.
    run(); // warm-up
    // At least 5 runs, and more up to 50 while they total under half a second; e.g. 10 ms runs
    // stop at 50.
    while (times.size() < 5 || (total < 0.5 && times.size() < 50)) {
        const double start = threadCpuSeconds();
        run();
        const double seconds = threadCpuSeconds() - start;
        times.push_back(seconds);
        total += seconds;
        // Slow runs stop early: e.g. at 1.2 s each, the third brings the total to 3.6 s and ends
        // the loop.
        if (times.size() >= 3 && total > 3.0)
            break;
    }
    std::sort(times.begin(), times.end());
    // The middle of the sorted times; with an even count it takes the upper of the two middle
    // values.
    const double median = times[times.size() / 2];
    std::lock_guard<std::mutex> lock(cacheMutex());
    cache[key] = median;
    return median;
}

namespace {

qint64 statusField(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    // A field that is missing, or a file that cannot be read, gives -1.
    return -1;
}

} // namespace

qint64 peakRss()
{
    return statusField("VmHWM");
}

qint64 currentRss()
{
    return statusField("VmRSS");
}

double libraryXmlReadOnce(const Document& doc)
{
    // Cached per scale; the tree is made and destroyed inside the measured run, so its
    // construction and destruction count in this figure.
    return measuredOnce(QStringLiteral("xml-read-library/%1").arg(doc.scale), [&] {
        orvex::MachineConfiguration tree;
        QXmlStreamReader reader(doc.xml);
        reader.readNextStartElement();
        tree.ProcessXml(reader);
    });
}

} // namespace orvexbench
