#pragma once

// Two test-only element classes on the same runtime as the generated ones, for
// field shapes that the schema does not use yet:
//   Probe:     Count (uint, required), ProbeItem (list of ProbeItem, optional)
//   ProbeItem: JENJobManagement (list, required)
// A ProbeItem whose list was taken for modification but left empty passes
// Check and still has no data: the only way to get a list item that its
// writer skips while validation is on.

#include <orvex/JENJobManagement.h>
#include <orvex/detail/Descriptors.h>
#include <orvex/detail/ElementBase.h>

namespace testclasses {

using orvex::detail::ClassInfo;
using orvex::detail::FieldInfo;
using orvex::detail::FieldKind;

constexpr quint32 kCountTag = 0x7e570001u;
constexpr quint32 kItemListTag = 0x7e570002u;
constexpr quint32 kPartsTag = 0x7e570003u;

class ProbeItem : public orvex::detail::ElementBase
{
public:
    ProbeItem() { SetObjectName(QStringLiteral("ProbeItem")); }
    ProbeItem(const ProbeItem& other) : ElementBase(other)
    {
        SetObjectName(QStringLiteral("ProbeItem"));
        SetValidate(other.GetValidate());
    }
    ProbeItem& operator=(const ProbeItem& other)
    {
        shareRecordOf(other);
        return *this;
    }
    bool operator==(const ProbeItem& other) const { return equals(other); }

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    QVector<orvex::JENJobManagement>& GetJENJobManagement() { return markedValue<QVector<orvex::JENJobManagement>>(0); }
    const QVector<orvex::JENJobManagement>& GetJENJobManagement() const
    {
        return value<QVector<orvex::JENJobManagement>>(0);
    }
    void AppendJENJobManagement(const orvex::JENJobManagement& item) { appendElement(0, item); }
};

class Probe : public orvex::detail::ElementBase
{
public:
    Probe() { SetObjectName(QStringLiteral("Probe")); }
    Probe(const Probe& other) : ElementBase(other)
    {
        SetObjectName(QStringLiteral("Probe"));
        SetValidate(other.GetValidate());
    }
    Probe& operator=(const Probe& other)
    {
        shareRecordOf(other);
        return *this;
    }
    bool operator==(const Probe& other) const { return equals(other); }

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    bool IsCountSet() const { return isFieldSet(0); }
    uint GetCount() const { return value<uint>(0); }
    void SetCount(uint count) { setUInt(0, count); }
    const QVector<ProbeItem>& GetProbeItem() const { return value<QVector<ProbeItem>>(1); }
    void AppendProbeItem(const ProbeItem& item) { appendElement(1, item); }
};

namespace records {

struct ProbeItemRecord final : orvex::detail::RecordOf<ProbeItemRecord>
{
    QVector<orvex::JENJobManagement> parts;
};

struct ProbeRecord final : orvex::detail::RecordOf<ProbeRecord>
{
    uint count = 0;
    QVector<ProbeItem> items;
};

inline FieldInfo field(const char* name, FieldKind kind, bool required, quint32 tag)
{
    FieldInfo f{};
    f.kind = kind;
    f.required = required;
    f.tag = tag;
    f.xmlName = QLatin1String(name);
    f.name = QLatin1String(name);
    f.appendMessage =
        QStringLiteral(": Tried to append not completely defined or invalid item %1.").arg(QLatin1String(name));
    f.incompleteChildMessage = QStringLiteral("Parameters for %1 are not set properly in '%2'.")
                                   .arg(QLatin1String(name), QStringLiteral("%1"));
    return f;
}

} // namespace records

// Records are not standard-layout; offsetof is exact for them (no virtual base).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

inline const ClassInfo& ProbeItem::StaticClassInfo()
{
    static const FieldInfo fields[] = {[] {
        FieldInfo f = records::field("JENJobManagement", FieldKind::ElementList, true, kPartsTag);
        f.childClass = &orvex::JENJobManagement::StaticClassInfo;
        f.listOps = &orvex::detail::listOperations<orvex::JENJobManagement>();
        f.offset = offsetof(records::ProbeItemRecord, parts);
        return f;
    }()};
    static const ClassInfo info(QStringLiteral("ProbeItem"), 0x7e570010, fields, 1, 0, nullptr,
                                &orvex::detail::createRecord<records::ProbeItemRecord>,
                                &orvex::detail::createElement<ProbeItem>, int(sizeof(records::ProbeItemRecord)));
    return info;
}

inline const ClassInfo& Probe::StaticClassInfo()
{
    static const FieldInfo fields[] = {[] {
                                           FieldInfo f = records::field("Count", FieldKind::UInt, true, kCountTag);
                                           f.offset = offsetof(records::ProbeRecord, count);
                                           return f;
                                       }(),
                                       [] {
                                           FieldInfo f =
                                               records::field("ProbeItem", FieldKind::ElementList, false, kItemListTag);
                                           f.childClass = &ProbeItem::StaticClassInfo;
                                           f.listOps = &orvex::detail::listOperations<ProbeItem>();
                                           f.offset = offsetof(records::ProbeRecord, items);
                                           return f;
                                       }()};
    static const ClassInfo info(QStringLiteral("Probe"), 0x7e570020, fields, 2, 0, nullptr,
                                &orvex::detail::createRecord<records::ProbeRecord>,
                                &orvex::detail::createElement<Probe>, int(sizeof(records::ProbeRecord)));
    return info;
}

#pragma GCC diagnostic pop

// A ProbeItem with one part: it has data.
inline ProbeItem completeProbeItem()
{
    orvex::JENJobManagement part;
    part.SetJENJobManagemenTDummy(true);
    ProbeItem item;
    item.AppendJENJobManagement(part);
    return item;
}

// A ProbeItem whose required list was taken but left empty: it passes Check
// and has no data.
inline ProbeItem emptyProbeItem()
{
    ProbeItem item;
    item.GetJENJobManagement();
    return item;
}

} // namespace testclasses
