// Reading the XML form: lenient by design. Unknown elements are passed over,
// malformed numbers read as 0 and unknown enumeration keys as 255; only an
// empty boolean without a default is reported by the reader itself. A read
// for a tree whose logger takes findings also gives it every place where the
// reader had to interpret the text; the reader is the one place that decides
// them.

#include <orvex/Element.h>
#include <runtime/Descriptors.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "../runtime/Findings.h"
#include "ReadNotes.h"

#include <QXmlStreamReader>

#include <optional>

namespace orvex {

using namespace detail;

using fieldtext::Place;
using fieldtext::readLenient;

namespace {

void readElement(Element& element, QXmlStreamReader& reader, ReadState* state);
void readStartElement(Element& element, QXmlStreamReader& reader, ReadState* state);

// What a text read as, in the field's written form.
QString readsAs(const FieldInfo& field, const fieldtext::Reading& reading)
{
    return field.kind == FieldKind::String ? reading.text : fieldtext::numberText(field, reading.number);
}

void readAttributes(Element& element, const ClassInfo& info, QXmlStreamReader& reader, ReadState* state)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    for (int i = info.elementFieldCount(); i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if (!attributes.hasAttribute(field.xmlName))
            continue;
        const QString value = attributes.value(field.xmlName).toString();
        const fieldtext::Reading reading = readLenient(field, value, Place::Attribute, state);
        if (state) {
            if (!reading.canonical())
                state->noteText(field, i, reader.lineNumber(), reader.columnNumber(), value, reading.note,
                                readsAs(field, reading));
            state->readingText(value);
        }
        storeReading(element, i, reading);
    }
}

void readElement(Element& element, QXmlStreamReader& reader, ReadState* state)
{
    // The flag and logger go down once per element read; children created
    // while reading take them on creation, so the walk stays linear.
    ElementAccess::passFlagAndLoggerDown(element);
    ElementAccess::initData(element);
    const ClassInfo& info = element.classInfo();
    if (state)
        state->enterElement(info);
    if (info.attributeCount > 0)
        readAttributes(element, info, reader, state);
    struct Leave
    {
        ReadState* state;
        ~Leave()
        {
            if (state)
                state->leaveElement();
        }
    } leave{state};
    // Each child handler leaves the reader on the child's end tag, so the
    // next end tag at this level is the element's own. Text between the
    // children is passed over, and noted for a sink.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            readStartElement(element, reader, state);
        else if (token == QXmlStreamReader::EndElement)
            return;
        else if (state && token == QXmlStreamReader::Characters && !reader.isWhitespace())
            state->noteStrayText();
    }
}

// The text of a field's element; a read for a sink also notes what stands
// in it besides text.
QString fieldText(const Element& element, const FieldInfo& field, QXmlStreamReader& reader, ReadState* state)
{
    return state ? state->readFieldText(field, reader) : ElementAccess::textValue(element, reader);
}

// A field whose value is the element's text.
void readScalar(Element& element, int index, QXmlStreamReader& reader, ReadState* state)
{
    const FieldInfo& field = element.classInfo().fields[index];
    const qint64 line = reader.lineNumber();
    const qint64 column = reader.columnNumber();
    const QString text = fieldText(element, field, reader, state);
    const fieldtext::Reading reading = readLenient(field, text, Place::Element, state);
    if (state) {
        // A text cut short by an error in the document is no reading of it.
        if (!reading.canonical() && !reader.hasError())
            state->noteText(field, index, line, column, text, reading.note, readsAs(field, reading));
        state->readingText(text);
    }
    if (reading.missing) {
        VANTEL::InvalidXmlException e(QStringLiteral("Please set a value or a default for the boolean '%1' in '%2'.")
                                          .arg(field.xmlName, element.GetObjectName()));
        reportFinding(element, e, WithValidation::LogOnly, [&] {
            Finding finding = findingAbout(element, Rule::LenientText, index);
            finding.readsAs = QStringLiteral("false");
            return finding;
        });
    }
    storeReading(element, index, reading);
}

void readChild(Element& element, int index, QXmlStreamReader& reader, ReadState* state)
{
    const FieldInfo& field = element.classInfo().fields[index];
    auto& child = *static_cast<Element*>(field.address(*ElementAccess::recordIfAny(element)));
    if (element.classInfo().choice) {
        // A choice branch is read afresh and replaces what was there.
        std::unique_ptr<Element> fresh(field.childClass().createElement());
        ElementAccess::passFlagAndLoggerToNew(element, *fresh);
        readElement(*fresh, reader, state);
        ElementAccess::swapRecords(child, *fresh);
    } else {
        readElement(child, reader, state);
    }
    ElementAccess::markField(element, index);
}

// A new item at the end of the list, dropped again when its reading fails.
void readListItem(Element& element, int index, QXmlStreamReader& reader, ReadState* state)
{
    ElementAccess::readListItem(element, index, [&](Element& item) {
        if (state) {
            const FieldInfo& field = element.classInfo().fields[index];
            state->nextIsItem(field.listOps->size(field.address(*ElementAccess::recordIfAny(element))) - 1);
        }
        readElement(item, reader, state);
        return true;
    });
}

void readStartElement(Element& element, QXmlStreamReader& reader, ReadState* state)
{
    const ClassInfo& info = element.classInfo();
    const int index = info.fieldByXmlName(reader.name());
    if (state) {
        if (index < 0)
            state->noteUnknownElement();
        else
            state->noteFieldElement(index);
    }
    if (index < 0) {
        // Depth-aware: a nested element of the same name does not end the skip.
        reader.skipCurrentElement();
        return;
    }
    ElementAccess::initData(element);
    const FieldInfo& field = info.fields[index];
    if (field.isScalar())
        readScalar(element, index, reader, state);
    else if (field.kind == FieldKind::StringList)
        ElementAccess::appendString(element, index, fieldText(element, field, reader, state));
    else if (field.kind == FieldKind::Element)
        readChild(element, index, reader, state);
    else
        readListItem(element, index, reader, state);
}

} // namespace

void Element::ProcessXml(QXmlStreamReader& reader)
{
    // Whether anyone takes findings is asked once per read, here; the
    // elements below are read with the answer.
    FindingSink* sink = findingSinkOf(*this);
    if (!sink) {
        readElement(*this, reader, nullptr);
        return;
    }
    // A document read for a sink's owner, which wants to know where each
    // element stood, has its state waiting; any other read makes its own.
    std::optional<ReadState> own;
    std::optional<PlaceScope> scope;
    ReadState* state = ReadState::waitingFor(*sink);
    if (!state) {
        state = &own.emplace(*sink);
        scope.emplace(*sink, *state);
    }
    struct Ended
    {
        ReadState& state;
        ~Ended() { state.end(); }
    } ended{*state};
    state->begin(reader);
    readElement(*this, reader, state);
}

void Element::ProcessXmlStartElement(QXmlStreamReader& reader)
{
    readStartElement(*this, reader, nullptr);
}

} // namespace orvex
