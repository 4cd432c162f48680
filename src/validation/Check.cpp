// Whole-element validation: every field by its rule, in set-bit order, and the
// children by their own Check.

#include <orvex/Element.h>
#include <orvex/Paths.h>
#include <orvex/Walk.h>
#include <runtime/Descriptors.h>

#include "../runtime/ElementAccess.h"
#include "../runtime/FieldValues.h"
#include "../runtime/Findings.h"
#include "../runtime/RecordWalk.h"

#include <vector>

namespace orvex {

using namespace detail;
namespace {

// A field Check finds at fault. Out of line, so that the walk over the
// fields that pass carries nothing of it.
[[gnu::noinline]] void reportProblem(const Element& element, const FieldInfo& field, int index, bool traceOnly,
                                     Rule rule)
{
    VANTEL::OutOfRangeException e(element.GetObjectName() +
                                  QStringLiteral(": Please set %1 properly.").arg(field.xmlName));
    reportError(element, e, !traceOnly, [&] { return findingAbout(element, rule, index); });
}

} // namespace

namespace detail {

// The path of the element being checked, from the element Check was called
// on, for a logger that takes findings. The steps are kept as they come and
// made into a path only for a finding.
class CheckPath : public FindingPlace
{
public:
    void push(const QString& name, int item) { m_steps.push_back({&name, item}); }
    void pop() { m_steps.pop_back(); }

    void place(Finding& finding) const override
    {
        QString path;
        for (const Step& step : m_steps) {
            if (!path.isEmpty())
                path += QLatin1Char('/');
            path += step.item >= 0 ? itemStep(*step.name, step.item + 1) : *step.name;
        }
        finding.path = path;
    }

private:
    struct Step
    {
        const QString* name;
        int item;
    };
    std::vector<Step> m_steps;
};

} // namespace detail

void Element::Check() const
{
    Check(false);
}

void Element::Check(bool traceOnly) const
{
    ElementAccess::passFlagAndLoggerDown(*this);
    FindingSink* sink = findingSinkOf(*this);
    if (!sink) {
        checkSubtree(traceOnly, nullptr);
        return;
    }
    CheckPath path;
    const PlaceScope scope(*sink, path);
    checkSubtree(traceOnly, &path);
}

void Element::checkSubtree(bool traceOnly, CheckPath* path) const
{
    InitData();
    const ClassInfo& info = classInfo();
    if (info.choice) {
        checkChoice(traceOnly);
        return;
    }
    for (int i = 0; i < info.fieldCount; ++i)
        checkField(info.fields[i], i, traceOnly, path);
}

void Element::checkField(const FieldInfo& field, int index, bool traceOnly, CheckPath* path) const
{
    const bool set = isFieldSet(index);
    const auto problem = [&](Rule rule) { reportProblem(*this, field, index, traceOnly, rule); };
    void* value = field.address(*m_record);
    switch (field.kind) {
    case FieldKind::StringList:
        if (set) {
            for (const QString& item : *static_cast<const QVector<QString>*>(value)) {
                if (item.isNull())
                    problem(Rule::ValueOutOfRange);
            }
        }
        return;
    case FieldKind::Element:
    case FieldKind::ElementList:
        if (field.kind == FieldKind::ElementList && field.required && !set)
            problem(Rule::RequiredMissing);
        // Through the record itself, not a constant view of it: the checks
        // below may detach and create records.
        if (!field.required && !set)
            return;
        // The path is followed only for a sink, so that a check nobody
        // takes findings from does no more than before.
        if (!path)
            forEachElementOfField(field, *m_record,
                                  [traceOnly](Element& child, int) { child.checkSubtree(traceOnly, nullptr); });
        else
            forEachElementOfField(field, *m_record, [traceOnly, path, &field](Element& child, int item) {
                path->push(field.xmlName, item);
                child.checkSubtree(traceOnly, path);
                path->pop();
            });
        return;
    default:
        if (field.required && !set)
            problem(Rule::RequiredMissing);
        else if (set && !storedValueIsValid(field, *m_record))
            problem(field.kind == FieldKind::Enum ? Rule::NotAKey : Rule::ValueOutOfRange);
        return;
    }
}

void Element::checkChoice(bool traceOnly) const
{
    const ClassInfo& info = classInfo();
    const auto report = [&](const QString& message, Rule rule, int field) {
        VANTEL::IncompleteDefinitionException e(GetObjectName() + message);
        reportFinding(*this, e, traceOnly ? WithValidation::LogOnly : WithValidation::Raise,
                      [&] { return findingAbout(*this, rule, field); });
    };
    const int selected = m_record->choice;
    if (selected >= info.fieldCount) {
        report(QStringLiteral(":Check failed. The mandatory choice %1 is not initialized").arg(info.choice->name),
               Rule::ChoiceNotInitialised, -1);
        return;
    }
    const FieldInfo& branch = info.fields[selected];
    const QString& member = branch.memberName;
    if (branch.kind != FieldKind::Element) {
        if (!isFieldSet(selected))
            report(QStringLiteral(":Check failed. %1 is not set").arg(member), Rule::RequiredMissing, selected);
        return;
    }
    if (!isFieldSet(selected))
        report(QStringLiteral(":Check failed. The mandatory member (choice element) %1 is not set.").arg(member),
               Rule::RequiredMissing, selected);
    else if (!static_cast<const Element*>(branch.address(*m_record))->HasData())
        report(
            QStringLiteral(":Check failed. Mandatory data of the member (choice element) %1 is not set.").arg(member),
            Rule::RequiredMissing, selected);
}

} // namespace orvex
