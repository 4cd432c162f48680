// Whole-element validation: every field by its rule, in set-bit order, and the
// children by their own Check.

#include <orvex/Walk.h>
#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

#include "../runtime/FieldValues.h"
#include "../runtime/Findings.h"

namespace orvex::detail {

void ElementBase::Check() const
{
    Check(false);
}

void ElementBase::Check(bool traceOnly) const
{
    SetValidate(GetValidate());
    SetLogger(GetLogger());
    checkSubtree(traceOnly);
}

void ElementBase::checkSubtree(bool traceOnly) const
{
    InitData();
    const ClassInfo& info = classInfo();
    if (info.choice) {
        checkChoice(traceOnly);
        return;
    }
    for (int i = 0; i < info.fieldCount; ++i)
        checkField(info.fields[i], i, traceOnly);
}

void ElementBase::checkField(const FieldInfo& field, int index, bool traceOnly) const
{
    const bool set = isFieldSet(index);
    const auto problem = [&] {
        VANTEL::OutOfRangeException e(GetObjectName() + QStringLiteral(": Please set %1 properly.").arg(field.xmlName));
        TraceOrThrow(VANTEL::ERROR, e, !traceOnly, true);
    };
    void* value = field.address(*m_record);
    switch (field.kind) {
    case FieldKind::StringList:
        if (set) {
            for (const QString& item : *static_cast<const QVector<QString>*>(value)) {
                if (item.isNull())
                    problem();
            }
        }
        return;
    case FieldKind::Element:
    case FieldKind::ElementList:
        if (field.kind == FieldKind::ElementList && field.required && !set)
            problem();
        // Through the record itself, not a constant view of it: the checks
        // below may detach and create records.
        if (field.required || set)
            forEachElementOfField(field, *m_record,
                                  [traceOnly](ElementBase& child, int) { child.checkSubtree(traceOnly); });
        return;
    default:
        if ((field.required && !set) || (set && !storedValueIsValid(field, *m_record)))
            problem();
        return;
    }
}

void ElementBase::checkChoice(bool traceOnly) const
{
    const ClassInfo& info = classInfo();
    const auto report = [&](const QString& message) {
        VANTEL::IncompleteDefinitionException e(GetObjectName() + message);
        reportFinding(*this, e, traceOnly ? WithValidation::LogOnly : WithValidation::Raise);
    };
    const int selected = m_record->choice;
    if (selected >= info.fieldCount) {
        report(QStringLiteral(":Check failed. The mandatory choice %1 is not initialized").arg(info.choice->name));
        return;
    }
    const FieldInfo& branch = info.fields[selected];
    const QString member = QStringLiteral("m_") + branch.name.left(1).toLower() + branch.name.mid(1);
    if (branch.kind != FieldKind::Element) {
        if (!isFieldSet(selected))
            report(QStringLiteral(":Check failed. %1 is not set").arg(member));
        return;
    }
    if (!isFieldSet(selected))
        report(QStringLiteral(":Check failed. The mandatory member (choice element) %1 is not set.").arg(member));
    else if (!static_cast<const ElementBase*>(branch.address(*m_record))->HasData())
        report(
            QStringLiteral(":Check failed. Mandatory data of the member (choice element) %1 is not set.").arg(member));
}

} // namespace orvex::detail
