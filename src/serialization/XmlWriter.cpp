// The XML form: one element per element object, attributes on the start tag,
// then one child element per written field, in field order.

#include <orvex/Element.h>
#include <runtime/CarriedFields.h>
#include <runtime/Descriptors.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "../runtime/Findings.h"

#include <QXmlStreamWriter>

namespace orvex {

using namespace detail;
namespace {

// Text content as a reader will give it back: a carriage return would come
// back as a line feed, so it is written as a character reference.
void writeText(QXmlStreamWriter& writer, const QString& name, const QString& text)
{
    // Each carriage return splits the text: the part before it goes out as characters and the
    // return as the reference &#13;, then the search goes on after it. For "a\rb\r" that writes
    // "a", &#13;, "b", &#13; and an empty rest; a text without one is written whole.
    writer.writeStartElement(name);
    int from = 0;
    for (int cr = text.indexOf(QLatin1Char('\r')); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), from)) {
        writer.writeCharacters(text.mid(from, cr - from));
        writer.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    writer.writeCharacters(from == 0 ? text : text.mid(from));
    writer.writeEndElement();
}

} // namespace

// The flag and logger go down the subtree first so that the check and the write see this element's
// settings. With validation on, the check may raise before anything is written, and an element
// still without data writes nothing, not even its start tag.
void Element::GetXml(QXmlStreamWriter& writer) const
{
    ElementAccess::passFlagAndLoggerDown(*this);
    if (GetValidate()) {
        checkSubtree(false, nullptr);
        if (!HasData())
            return;
    }
    writeXml(writer);
}

namespace {

// The field's index is its offset in the class's field array, so `field` must be an entry of that
// array.
void reportIncomplete(const Element& element, const FieldInfo& field)
{
    VANTEL::IncompleteDefinitionException e(field.incompleteChildMessage.arg(element.GetObjectName()));
    reportFinding(element, e, WithValidation::Raise, [&] {
        const ClassInfo& info = element.classInfo();
        return findingAbout(element, Rule::RequiredMissing, int(&field - info.fields));
    });
}

// The child elements of one field; `carries` tells whether the form carries it.
void writeFieldXml(const Element& element, const FieldInfo& field, const void* value, bool carries,
                   QXmlStreamWriter& writer)
{
    // A required child without data is reported even when the form does not carry it. A list that
    // is not carried counts as empty, so its items are neither reported nor written. Each required
    // list item without data is reported on its own, and with validation on such children are left
    // out.
    switch (field.kind) {
    case FieldKind::Bool:
    case FieldKind::Int:
    case FieldKind::UInt:
    case FieldKind::Enum:
        if (carries)
            writer.writeTextElement(field.xmlName, fieldtext::writtenText(field, value));
        break;
    case FieldKind::String:
        if (carries)
            writeText(writer, field.xmlName, fieldtext::writtenText(field, value));
        break;
    case FieldKind::StringList:
        if (!carries)
            break;
        for (const QString& item : *static_cast<const QVector<QString>*>(value))
            writeText(writer, field.xmlName, item);
        break;
    case FieldKind::Element: {
        const auto& child = *static_cast<const Element*>(value);
        if (field.required && !child.HasData())
            reportIncomplete(element, field);
        if (carries && (!element.GetValidate() || child.HasData()))
            ElementAccess::writeXml(child, writer);
        break;
    }
    case FieldKind::ElementList: {
        const int count = carries ? field.listOps->size(value) : 0;
        for (int item = 0; item < count; ++item) {
            const Element& member = field.listOps->constAt(value, item);
            if (field.required && !member.HasData())
                reportIncomplete(element, field);
            if (!element.GetValidate() || member.HasData())
                ElementAccess::writeXml(member, writer);
        }
        break;
    }
    }
}

} // namespace

void Element::writeXml(QXmlStreamWriter& writer) const
{
    InitData();
    const ClassInfo& info = classInfo();
    RecordBase& rec = *m_record;
    // Bit i of `carried` says whether field i goes into the form: for carried = 0b101, fields 0
    // and 2 are written and field 1 is skipped.
    const quint64 carried = carriedFields(info, rec);
    writer.writeStartElement(GetObjectName());
    // Attributes can only be written while the start tag is open, so this relies on the written
    // order putting attribute fields before any child element. An attribute that is not carried is
    // left out entirely, while other fields still pass through writeFieldXml so that required
    // children get reported.
    forEachFieldInWrittenOrder(info, [&](int i) {
        const FieldInfo& field = info.fields[i];
        const bool held = (carried >> i) & 1;
        if (!field.attribute)
            writeFieldXml(*this, field, field.address(rec), held, writer);
        else if (held)
            writer.writeAttribute(field.xmlName, fieldtext::writtenText(field, field.address(rec)));
    });
    writer.writeEndElement();
}

} // namespace orvex
