/*
 * Builds findings about elements and delivers them. reportFinding routes an exception according to
 * the object's validate flag. findingSinkOf looks for a FindingSink behind the object's logger.
 * findingAbout fills a Finding from the class and field descriptors and the stored value.
 * emitFinding lets the sink's place adjust a finding before the sink receives it.
 */
#include "Findings.h"

#include <orvex/Element.h>
#include <orvex/FieldText.h>
#include <orvex/Reflection.h>
#include <runtime/Descriptors.h>

#include "ElementAccess.h"
#include "FieldValues.h"

namespace orvex::detail {

void reportFinding(const VANTEL::IVTObject& object, VANTEL::VTException& e, WithValidation then)
{
    // With validation on, the exception is traced as an error and thrown only when `then` is
    // Raise. With it off, it is only traced as a warning.
    if (object.GetValidate())
        object.TraceOrThrow(VANTEL::ERROR, e, then == WithValidation::Raise, true);
    else
        object.Trace(VANTEL::WARNING, e);
}

FindingSink* findingSinkOf(const VANTEL::IVTObject& object)
{
    // A logger that is not a FindingSink yields null, just as having no logger does.
    return object.HasLogger() ? dynamic_cast<FindingSink*>(object.GetLogger().get()) : nullptr;
}

namespace {

// What a field takes, for a person: its range or its keys.
QString allowedOf(const FieldInfo& field)
{
    // Keys are joined with " | ", which notAKey in Finding.cpp splits back apart. A ranged field
    // gives, for example, "0..360", and any other field gives a null text.
    if (field.kind == FieldKind::Enum)
        return field.enumeration->keys.join(QStringLiteral(" | "));
    if (field.ranged)
        return QStringLiteral("%1..%2").arg(field.low).arg(field.high);
    return QString();
}

} // namespace

Finding findingAbout(const Element& element, Rule rule, int field)
{
    const ClassInfo& info = element.classInfo();
    Finding finding;
    finding.rule = rule;
    finding.className = element.GetObjectName();
    // A negative field means the finding is about the element itself. For a choice class, allowed
    // lists every field's XML name as its branches.
    if (field < 0) {
        if (info.choice) {
            QStringList branches;
            for (int i = 0; i < info.fieldCount; ++i)
                branches.append(info.fields[i].xmlName);
            finding.allowed = branches.join(QStringLiteral(" | "));
        }
        return finding;
    }
    const FieldInfo& descriptor = info.fields[field];
    finding.field = descriptor.xmlName;
    finding.fieldIndex = field;
    finding.attribute = descriptor.attribute;
    finding.allowed = allowedOf(descriptor);
    finding.defaultText = reflect::shownValue(descriptor, fieldtext::defaultText(descriptor), reflect::Secrets::Masked);
    RecordBase* record = ElementAccess::recordIfAny(element);
    // readsAs is filled only for set scalars that are not secret, so a secret's stored value never
    // reaches a finding. An enumeration value with no key is shown as its unsigned number.
    if (descriptor.isScalar() && flagOf(record, field) && !descriptor.secret) {
        const void* value = descriptor.address(*record);
        if (descriptor.kind == FieldKind::Enum && !descriptor.enumeration->isValid(*static_cast<const qint8*>(value)))
            finding.readsAs = QString::number(*static_cast<const quint8*>(value));
        else
            finding.readsAs = fieldtext::writtenText(descriptor, value);
    }
    return finding;
}

void emitFinding(FindingSink& sink, Finding finding)
{
    // The place adjusts the finding before found() sees it. The finding is taken by value, so the
    // caller's copy stays unchanged.
    if (const FindingPlace* place = SinkAccess::place(sink))
        place->place(finding);
    sink.found(finding);
}

} // namespace orvex::detail
