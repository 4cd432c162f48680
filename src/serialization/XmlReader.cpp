// Reading the XML form: lenient by design. Unknown elements are passed over,
// malformed numbers read as 0 and unknown enumeration keys as 255; only an
// empty boolean without a default is reported by the reader itself. A read
// that a ReadObserver watches is also told every place where the reader had
// to interpret the text; the reader is the one place that decides them.

#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "../runtime/Findings.h"
#include "ReadNotes.h"

#include <QXmlStreamReader>

namespace orvex::detail {

using fieldtext::Place;
using fieldtext::readLenient;

void ElementBase::ProcessXml(QXmlStreamReader& reader)
{
    // The flag and logger go down once per element read; children created
    // while reading take them on creation, so the walk stays linear.
    SetValidate(GetValidate());
    SetLogger(GetLogger());
    InitData();
    const ClassInfo& info = classInfo();
    ObservedRead::State* observed = observedRead();
    if (observed)
        enterObservedElement(*observed, info, reader);
    if (info.attributeCount > 0) {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (int i = info.fieldCount - info.attributeCount; i < info.fieldCount; ++i) {
            const FieldInfo& field = info.fields[i];
            if (!attributes.hasAttribute(field.xmlName))
                continue;
            const QString value = attributes.value(field.xmlName).toString();
            const fieldtext::Reading reading = readLenient(field, value, Place::Attribute, observed);
            if (observed && !reading.canonical())
                noteText(*observed, field.xmlName, true, reader.lineNumber(), reader.columnNumber(), reading.note);
            storeReading(*this, i, reading);
        }
    }
    if (!observed) {
        IVTObject::ProcessXml(reader);
        return;
    }
    struct Leave
    {
        ObservedRead::State& state;
        ~Leave() { leaveObservedElement(state); }
    } leave{*observed};
    // The base walk, which passes over text between children silently; a
    // watched read notes it.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            ProcessXmlStartElement(reader);
        else if (token == QXmlStreamReader::EndElement)
            return;
        else if (token == QXmlStreamReader::Characters && !reader.isWhitespace())
            noteStrayText(*observed, reader);
    }
}

namespace {

// The text of a field's element; a watched read also notes what stands in it
// besides text.
QString fieldText(const ElementBase& element, const FieldInfo& field, QXmlStreamReader& reader,
                  ObservedRead::State* observed)
{
    return observed ? readFieldText(*observed, field.xmlName, reader) : ElementAccess::textValue(element, reader);
}

// A field whose value is the element's text.
void readScalar(ElementBase& element, int index, QXmlStreamReader& reader, ObservedRead::State* observed)
{
    const FieldInfo& field = element.classInfo().fields[index];
    const qint64 line = reader.lineNumber();
    const qint64 column = reader.columnNumber();
    const fieldtext::Reading reading =
        readLenient(field, fieldText(element, field, reader, observed), Place::Element, observed);
    // A text cut short by an error in the document is no reading of it.
    if (observed && !reading.canonical() && !reader.hasError())
        noteText(*observed, field.xmlName, false, line, column, reading.note);
    if (reading.missing) {
        VANTEL::InvalidXmlException e(QStringLiteral("Please set a value or a default for the boolean '%1' in '%2'.")
                                          .arg(field.xmlName, element.GetObjectName()));
        reportFinding(element, e, WithValidation::LogOnly);
    }
    storeReading(element, index, reading);
}

void readChild(ElementBase& element, int index, QXmlStreamReader& reader)
{
    const FieldInfo& field = element.classInfo().fields[index];
    auto& child = *static_cast<ElementBase*>(field.address(*ElementAccess::recordIfAny(element)));
    if (element.classInfo().choice) {
        // A choice branch is read afresh and replaces what was there.
        std::unique_ptr<ElementBase> fresh(field.childClass().createElement());
        fresh->SetValidate(element.GetValidate());
        fresh->SetLogger(element.GetLogger());
        fresh->ProcessXml(reader);
        ElementAccess::shareRecord(child, *fresh);
    } else {
        child.ProcessXml(reader);
    }
    ElementAccess::markField(element, index);
}

// A new item at the end of the list, dropped again when its reading fails.
void readListItem(ElementBase& element, int index, QXmlStreamReader& reader, ObservedRead::State* observed)
{
    ElementBase& item = ElementAccess::beginListItem(element, index);
    if (observed) {
        const FieldInfo& field = element.classInfo().fields[index];
        observed->nextItem = field.listOps->size(field.address(*ElementAccess::recordIfAny(element))) - 1;
    }
    try {
        item.ProcessXml(reader);
    } catch (...) {
        ElementAccess::dropListItem(element, index);
        throw;
    }
    ElementAccess::endListItem(element, index);
}

} // namespace

void ElementBase::ProcessXmlStartElement(QXmlStreamReader& reader)
{
    const ClassInfo& info = classInfo();
    const int index = info.fieldByXmlName(reader.name());
    ObservedRead::State* observed = observedRead();
    if (observed) {
        if (index < 0)
            noteUnknownElement(*observed, reader);
        else
            noteFieldElement(*observed, index, reader);
    }
    if (index < 0) {
        // Depth-aware: a nested element of the same name does not end the skip.
        reader.skipCurrentElement();
        return;
    }
    InitData();
    const FieldInfo& field = info.fields[index];
    if (field.isScalar())
        readScalar(*this, index, reader, observed);
    else if (field.kind == FieldKind::StringList)
        appendString(index, fieldText(*this, field, reader, observed));
    else if (field.kind == FieldKind::Element)
        readChild(*this, index, reader);
    else
        readListItem(*this, index, reader, observed);
}

} // namespace orvex::detail
