// Reading the XML form: lenient by design. Unknown elements are passed over,
// malformed numbers read as 0 and unknown enumeration keys as 255; only an
// empty boolean without a default is reported by the reader itself.

#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"

#include <QXmlStreamReader>

namespace orvex::detail {
namespace {

// "0" and "false" (any case) read false, any other text true.
bool boolFromText(QStringView text)
{
    return !(text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

// The whole uint range; "-1" and other negative numbers read as their
// unsigned image, as stored files may hold them; anything else reads 0.
uint uintFromText(const QString& text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (ok)
        return value;
    const int negative = text.toInt(&ok, 10);
    return ok ? uint(negative) : 0u;
}

} // namespace

void ElementBase::ProcessXml(QXmlStreamReader& reader)
{
    // The flag and logger go down once per element read; children created
    // while reading take them on creation, so the walk stays linear.
    SetValidate(GetValidate());
    SetLogger(GetLogger());
    InitData();
    const ClassInfo& info = classInfo();
    if (info.attributeCount > 0) {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (int i = info.fieldCount - info.attributeCount; i < info.fieldCount; ++i) {
            const FieldInfo& field = info.fields[i];
            if (!attributes.hasAttribute(field.xmlName))
                continue;
            const QStringRef value = attributes.value(field.xmlName);
            if (field.kind == FieldKind::Bool)
                setBool(i, !value.isEmpty() && boolFromText(value));
            else
                setString(i, value.isEmpty() ? QString(QLatin1String("")) : value.toString());
        }
    }
    IVTObject::ProcessXml(reader);
}

void ElementBase::ProcessXmlStartElement(QXmlStreamReader& reader)
{
    const ClassInfo& info = classInfo();
    const int index = info.fieldByXmlName(reader.name());
    if (index < 0) {
        // Depth-aware: a nested element of the same name does not end the skip.
        reader.skipCurrentElement();
        return;
    }
    InitData();
    const FieldInfo& field = info.fields[index];
    switch (field.kind) {
    case FieldKind::Bool: {
        const QString text = GetTextValue(reader);
        bool value = false;
        if (!text.isEmpty()) {
            value = boolFromText(text);
        } else if (field.hasDefault) {
            value = field.defaultNumber != 0;
        } else {
            VANTEL::InvalidXmlException e(
                QStringLiteral("Please set a value or a default for the boolean '%1' in '%2'.")
                    .arg(field.xmlName, GetObjectName()));
            if (GetValidate())
                TraceOrThrow(VANTEL::ERROR, e, false, true);
            else
                Trace(VANTEL::WARNING, e);
        }
        setBool(index, value);
        return;
    }
    case FieldKind::Int:
        setInt(index, GetTextValue(reader).toInt(nullptr, 10));
        return;
    case FieldKind::UInt:
        setUInt(index, uintFromText(GetTextValue(reader)));
        return;
    case FieldKind::String: {
        const QString text = GetTextValue(reader);
        if (!text.isEmpty())
            setString(index, text);
        else
            setString(index, field.defaultText.isNull() ? text : field.defaultText);
        return;
    }
    case FieldKind::Enum:
        setEnum(index, qint8(field.enumeration->valueOf(GetTextValue(reader))));
        return;
    case FieldKind::StringList:
        appendString(index, GetTextValue(reader));
        return;
    case FieldKind::Element: {
        auto& child = *static_cast<ElementBase*>(field.address(*m_record));
        if (info.choice) {
            // A choice branch is read afresh and replaces what was there.
            std::unique_ptr<ElementBase> fresh(field.childClass().createElement());
            fresh->SetValidate(GetValidate());
            fresh->SetLogger(GetLogger());
            fresh->ProcessXml(reader);
            child.shareRecordOf(*fresh);
        } else {
            child.ProcessXml(reader);
        }
        markField(index);
        return;
    }
    case FieldKind::ElementList: {
        ElementBase& item = beginListItem(index);
        try {
            item.ProcessXml(reader);
        } catch (...) {
            dropListItem(index);
            throw;
        }
        endListItem(index);
        return;
    }
    }
}

} // namespace orvex::detail
