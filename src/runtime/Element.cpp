/*
 * Implements the generic element: a handle to a shared, copy-on-write record whose layout a
 * ClassInfo describes, through which generated classes get their setters, resets, completeness
 * checks and equality by field index. The record is created lazily by InitData and detached before
 * writes. Each field has a set bit in the record's flags, and a choice element also stores the
 * index of its selected branch. Setters report a bad value through reportValue and, if that
 * returns, store and mark the value anyway. List appenders leave out incomplete items only while
 * validation is on. The validation flag and logger are passed down to held children and to each
 * new list item.
 */
#include <orvex/Element.h>
#include <orvex/Walk.h>
#include <runtime/Descriptors.h>

#include "ElementAccess.h"
#include "FieldValues.h"
#include "Findings.h"
#include "RecordWalk.h"

namespace orvex {

using namespace detail;

RecordBase::~RecordBase() = default;

Element::Element() : IVTObject(VANTEL::ElementObjectType) {}

// The copy shares the record until InitData detaches it on the first access through record().
Element::Element(const Element& other) : IVTObject(other), m_record(other.m_record) {}

Element::~Element() = default;

// --- record lifecycle -------------------------------------------------------

bool Element::IsInitialized() const
{
    // True once a record exists, even if every field is unset.
    return m_record;
}

void Element::detach() const
{
    m_record.detach();
}

void Element::InitData() const
{
    // An existing record is detached, so every access through record() gives this element a record
    // that no other copy shares.
    if (m_record) {
        detach();
        return;
    }
    // A new record holds every field's unset value already.
    m_record = classInfo().createRecord();
    // Children of the new record take this element's flag and logger; they
    // start without either.
    passFlagAndLoggerToNew(*this);
}

RecordBase& Element::record() const
{
    InitData();
    return *m_record;
}

// Writes each field's unset value and clears the selection, but leaves the flags and needs an
// existing record; Reset clears the flags and detaches first.
void Element::ConstNoClearReset() const
{
    const ClassInfo& info = classInfo();
    RecordBase& rec = *m_record;
    for (int i = 0; i < info.fieldCount; ++i)
        writeUnsetValue(info.fields[i], rec);
    if (info.choice)
        rec.choice = kInvalidEnum;
}

// A host may hold references to children and list items of either side across
// an assignment; sharing the record until the first touch would let a write
// through such a reference reach both trees, so the copy is made here, as the
// copy constructor makes it.
void Element::copyRecordOf(const Element& other)
{
    if (&other == this)
        return;
    m_record = other.m_record;
    if (!m_record)
        return;
    // The record's copy holds its child elements as deep copies already; its
    // lists still share their items with `other` until they are detached.
    detach();
    const ClassInfo& info = classInfo();
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        if (field.kind == FieldKind::ElementList)
            field.listOps->detach(field.address(*m_record));
    }
}

// An element's object type is fixed when it is made; hosts may call the slot,
// and it changes nothing.
void Element::SetObjectType(VANTEL::ObjectTypes) {}

// --- propagation ------------------------------------------------------------

void Element::passFlagAndLoggerToNew(const Element& fresh) const
{
    // When neither the flag nor a logger is set, the new element already matches, so the two calls
    // and their walks are skipped.
    if (!GetValidate() && !HasLogger())
        return; // what a new element holds already
    fresh.SetValidate(GetValidate());
    fresh.SetLogger(GetLogger());
}

void Element::SetValidate(bool validate) const
{
    IVTObject::SetValidate(validate);
    // Without a record there are no children yet; InitData passes the flag on when the record is
    // made.
    if (!m_record)
        return;
    // Detaching before the walk makes the children that get changed belong to this element's
    // record only.
    detach();
    // Each child passes the flag on to its own children: one visit per element.
    forEachChildIn(classInfo(), *m_record, WalkChildren::Held,
                   [validate](Element& child, const ChildPosition&) { child.SetValidate(validate); });
}

void Element::SetLogger(std::shared_ptr<VANTEL::Logger> logger) const
{
    IVTObject::SetLogger(logger);
    if (!m_record)
        return;
    detach();
    forEachChildIn(classInfo(), *m_record, WalkChildren::Held,
                   [&logger](Element& child, const ChildPosition&) { child.SetLogger(logger); });
}

// --- field access -----------------------------------------------------------

bool Element::isFieldSet(int field) const
{
    // A missing record counts as unset for every field.
    return m_record && (m_record->flags >> field) & 1u;
}

void Element::markField(int field) const
{
    // This needs a record, which callers have through valueAddress or InitData. In a choice,
    // marking a field also selects it.
    m_record->flags |= quint64(1) << field;
    if (classInfo().choice)
        m_record->choice = quint8(field);
}

void Element::resetField(int field)
{
    if (!m_record)
        return;
    detach();
    // Clears the flag and restores the unset value; a choice's selection is left as it is.
    m_record->flags &= ~(quint64(1) << field);
    writeUnsetValue(classInfo().fields[field], *m_record);
}

void* Element::valueAddress(int field) const
{
    return classInfo().fields[field].address(record());
}

void* Element::markedAddress(int field)
{
    void* address = valueAddress(field);
    markField(field);
    return address;
}

void Element::reportValue(VANTEL::VTException& e, int field, quint8 rule, const qint64* value) const
{
    reportFinding(*this, e, WithValidation::Raise, [&] {
        Finding finding = findingAbout(*this, Rule(rule), field);
        finding.readsAs = value ? QString::number(*value) : QString();
        return finding;
    });
}

void Element::setBool(int field, bool value)
{
    *static_cast<bool*>(valueAddress(field)) = value;
    markField(field);
}

template <class Number> void Element::setNumber(int field, Number value)
{
    const FieldInfo& info = classInfo().fields[field];
    InitData();
    // The range check comes before the store. For example, with low 0 and high 100, the value 150
    // is reported with readsAs "150", and it is still stored if reportValue returns.
    if (!info.isValidNumber(value)) {
        VANTEL::OutOfRangeException e(rangeMessage(info, GetObjectName()));
        // Widening to qint64 lets int and uint share one report path.
        const qint64 number = value;
        reportValue(e, field, quint8(Rule::ValueOutOfRange), &number);
    }
    *static_cast<Number*>(valueAddress(field)) = value;
    markField(field);
}

void Element::setInt(int field, int value)
{
    setNumber(field, value);
}

void Element::setUInt(int field, uint value)
{
    setNumber(field, value);
}

void Element::setString(int field, const QString& value)
{
    const FieldInfo& info = classInfo().fields[field];
    InitData();
    // A null string is the unset marker, so setting one is reported as out of range.
    if (value.isNull()) {
        VANTEL::OutOfRangeException e(GetObjectName() +
                                      QStringLiteral(": Please set %1 properly (origin: Setter).").arg(info.xmlName));
        reportValue(e, field, quint8(Rule::ValueOutOfRange), nullptr);
    }
    *static_cast<QString*>(valueAddress(field)) = value;
    markField(field);
}

void Element::setEnum(int field, qint8 value)
{
    const ClassInfo& cls = classInfo();
    const FieldInfo& info = cls.fields[field];
    InitData();
    if (!info.enumeration->isValid(value)) {
        // The value is reported as unsigned, so -1 shows as 255.
        const qint64 number = quint8(value);
        if (cls.choice) {
            VANTEL::IncompleteDefinitionException e(
                GetObjectName() + QStringLiteral(": Tried to access an Interface that is nor selected."));
            reportValue(e, field, quint8(Rule::NotAKey), &number);
        } else {
            VANTEL::OutOfRangeException e(info.enumMessage);
            reportValue(e, field, quint8(Rule::NotAKey), &number);
        }
    }
    *static_cast<quint8*>(valueAddress(field)) = quint8(value);
    markField(field);
}

void Element::setChild(int field, const Element& value)
{
    // copyRecordOf gives the child its own detached copy, so later writes through `value` do not
    // reach this child.
    static_cast<Element*>(valueAddress(field))->copyRecordOf(value);
    markField(field);
}

void Element::appendElement(int field, const Element& item)
{
    const FieldInfo& info = classInfo().fields[field];
    InitData();
    const bool complete = item.HasData();
    // While validation is off, an incomplete item is still appended; while it is on, the item is
    // left out. In both cases a finding follows, after the list is updated.
    if (!GetValidate() || complete) {
        info.listOps->append(valueAddress(field), item);
        markField(field);
    }
    if (!complete) {
        VANTEL::IncompleteDefinitionException e(GetObjectName() + info.appendMessage);
        reportValue(e, field, quint8(Rule::ListItemIncomplete), nullptr);
    }
}

Element& Element::beginListItem(int field)
{
    const FieldInfo& info = classInfo().fields[field];
    // The item is built in place at the end of the list; endListItem or dropListItem then acts on
    // that last item.
    Element& item = info.listOps->appendNew(info.address(record()));
    passFlagAndLoggerToNew(item);
    return item;
}

// The record exists from beginListItem on, and the reader holds it alone.
void Element::endListItem(int field)
{
    const FieldInfo& info = classInfo().fields[field];
    void* list = info.address(*m_record);
    // The item in question is the last one, added by beginListItem.
    const bool complete = info.listOps->at(list, info.listOps->size(list) - 1).HasData();
    if (!GetValidate() || complete)
        markField(field);
    else
        info.listOps->removeLast(list);
    if (!complete) {
        VANTEL::IncompleteDefinitionException e(GetObjectName() + info.appendMessage);
        reportValue(e, field, quint8(Rule::ListItemIncomplete), nullptr);
    }
}

void Element::dropListItem(int field)
{
    const FieldInfo& info = classInfo().fields[field];
    info.listOps->removeLast(info.address(*m_record));
}

void Element::appendString(int field, const QString& item)
{
    const FieldInfo& info = classInfo().fields[field];
    InitData();
    // Only a null item is incomplete; an empty string is accepted.
    const bool complete = IsValid(item);
    if (!GetValidate() || complete) {
        static_cast<QVector<QString>*>(valueAddress(field))->append(item);
        markField(field);
    }
    if (!complete) {
        VANTEL::IncompleteDefinitionException e(GetObjectName() + info.appendMessage);
        reportValue(e, field, quint8(Rule::ListItemIncomplete), nullptr);
    }
}

// --- choice elements --------------------------------------------------------

const quint8& Element::choiceRef() const
{
    return record().choice;
}

void Element::resetChoice()
{
    if (!m_record)
        return;
    detach();
    m_record->choice = kInvalidEnum;
}

void Element::initChoice(qint8 choice)
{
    // Reset clears every field and the previous selection before the new branch is set up.
    Reset();
    InitData();
    // kInvalidEnum, read as an unsigned byte, means no selection, so selecting it is reported.
    if (quint8(choice) == kInvalidEnum) {
        VANTEL::OutOfRangeException e(QStringLiteral("Invalid enum value set in '%1'.").arg(GetObjectName()));
        reportError(*this, e, true, [&] { return findingAbout(*this, Rule::NotAKey, -1); });
    }
}

bool Element::isValidChoice(qint8 choice) const
{
    InitData();
    // Any value below kInvalidEnum passes; the branch count is not checked here.
    return quint8(choice) < kInvalidEnum;
}

// --- reset, defaults, data and equality -------------------------------------

void Element::Reset()
{
    if (!m_record)
        return;
    detach();
    m_record->flags = 0;
    ConstNoClearReset();
}

void Element::ResetToDefault()
{
    const bool existed = IsInitialized();
    InitData();
    // An existing record is reset first, so that only the defaults are marked; a new record holds
    // unset values already.
    if (existed)
        Reset();
    const ClassInfo& info = classInfo();
    // Only the flags are set, on the basis that a field with a default holds it while unset.
    for (int i = 0; i < info.fieldCount; ++i) {
        if (info.fields[i].hasDefaultValue())
            m_record->flags |= quint64(1) << i;
    }
}

// Strings and lists count by their content. A child element counts by HasData when deep and by
// AnyData otherwise. Every other kind counts by its flag.
bool Element::fieldHasValue(const FieldInfo& field, int index, bool deep) const
{
    void* value = field.address(*m_record);
    switch (field.kind) {
    case FieldKind::String:
        return !static_cast<const QString*>(value)->isNull();
    case FieldKind::StringList:
        return !static_cast<const QVector<QString>*>(value)->isEmpty();
    case FieldKind::ElementList:
        return field.listOps->size(value) > 0;
    case FieldKind::Element: {
        const Element& child = *static_cast<const Element*>(value);
        return deep ? child.HasData() : child.AnyData();
    }
    default:
        return flagOf(m_record.data(), index);
    }
}

bool Element::AnyData() const
{
    if (!m_record)
        return false;
    const ClassInfo& info = classInfo();
    // A choice has data once a branch is selected, whatever that branch holds.
    if (info.choice)
        return m_record->choice != kInvalidEnum;
    for (int i = 0; i < info.fieldCount; ++i) {
        if (fieldHasValue(info.fields[i], i, false))
            return true;
    }
    return false;
}

bool Element::HasData() const
{
    if (!m_record)
        return false;
    const ClassInfo& info = classInfo();
    if (info.choice) {
        const int selected = m_record->choice;
        // kInvalidEnum, or any other index past the table, means nothing valid is selected.
        if (selected >= info.fieldCount)
            return false;
        const FieldInfo& branch = info.fields[selected];
        return branch.kind == FieldKind::Element ? fieldHasValue(branch, selected, true) : isFieldSet(selected);
    }
    // required &= required - 1 clears the lowest set bit, so the fields are checked in index
    // order; for example, mask 0b1010 checks field 1 and then field 3. A class with no required
    // fields is complete once it has a record.
    for (quint64 required = info.requiredFields; required != 0; required &= required - 1) {
        const int i = qCountTrailingZeroBits(required);
        if (!fieldHasValue(info.fields[i], i, true))
            return false;
    }
    return true;
}

bool Element::equals(const Element& other) const
{
    const ClassInfo& info = classInfo();
    if (info.choice) {
        if (!m_record && !other.m_record)
            return true;
        // InitData is called on both sides so that their selections can be read; a side without a
        // record gets one holding unset values.
        InitData();
        other.InitData();
        const int selected = m_record->choice;
        if (selected != other.m_record->choice)
            return false;
        // Only the selected branch counts.
        return selected >= info.fieldCount ||
               fieldsEqual(info.fields[selected], selected, m_record.data(), other.m_record.data());
    }
    if (!m_record && !other.m_record)
        return true;
    if (m_record)
        detach();
    if (other.m_record)
        other.detach();
    // Every field is compared through fieldsEqual, unset ones included.
    for (int i = 0; i < info.fieldCount; ++i) {
        if (!fieldsEqual(info.fields[i], i, m_record.data(), other.m_record.data()))
            return false;
    }
    return true;
}

bool detail::hasNoNullItem(const QVector<QString>& items)
{
    for (const QString& item : items) {
        if (item.isNull())
            return false;
    }
    return true;
}

} // namespace orvex
