// The XML form: one element per element object, attributes on the start tag,
// then one child element per written field, in field order.

#include <orvex/detail/CarriedFields.h>
#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

#include "../runtime/FieldValues.h"
#include "../runtime/Findings.h"

#include <QXmlStreamWriter>

namespace orvex::detail {
namespace {

// Text content as a reader will give it back: a carriage return would come
// back as a line feed, so it is written as a character reference.
void writeText(QXmlStreamWriter& writer, const QString& name, const QString& text)
{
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

void ElementBase::GetXml(QXmlStreamWriter& writer) const
{
    SetValidate(GetValidate());
    SetLogger(GetLogger());
    if (GetValidate()) {
        checkSubtree(false);
        if (!HasData())
            return;
    }
    writeXml(writer);
}

void ElementBase::writeXml(QXmlStreamWriter& writer) const
{
    InitData();
    const ClassInfo& info = classInfo();
    RecordBase& rec = *m_record;
    const quint64 carried = carriedFields(info, rec);
    writer.writeStartElement(GetObjectName());

    const int firstAttribute = info.fieldCount - info.attributeCount;
    for (int i = firstAttribute; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if ((carried >> i) & 1)
            writer.writeAttribute(field.xmlName, fieldtext::writtenText(field, field.address(rec)));
    }

    const auto reportIncomplete = [&](const FieldInfo& field) {
        VANTEL::IncompleteDefinitionException e(field.incompleteChildMessage.arg(GetObjectName()));
        reportFinding(*this, e, WithValidation::Raise);
    };

    for (int i = 0; i < firstAttribute; ++i) {
        const FieldInfo& field = info.fields[i];
        const bool carries = (carried >> i) & 1;
        const void* value = field.address(rec);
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
            const auto& child = *static_cast<const ElementBase*>(value);
            if (field.required && !child.HasData())
                reportIncomplete(field);
            if (carries && (!GetValidate() || child.HasData()))
                child.writeXml(writer);
            break;
        }
        case FieldKind::ElementList: {
            const int count = carries ? field.listOps->size(value) : 0;
            for (int item = 0; item < count; ++item) {
                const ElementBase& member = field.listOps->constAt(value, item);
                if (field.required && !member.HasData())
                    reportIncomplete(field);
                if (!GetValidate() || member.HasData())
                    member.writeXml(writer);
            }
            break;
        }
        }
    }
    writer.writeEndElement();
}

} // namespace orvex::detail
