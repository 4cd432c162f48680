#pragma once

#include <orvex/Export.h>

#include <QExplicitlySharedDataPointer>
#include <QSharedData>

namespace orvex::detail {

// The value an enumeration field or choice selector holds while nothing valid
// is stored.
constexpr quint8 kInvalidEnum = 255;

// Common part of every element's data record: the reference count, the set
// flags (bit i belongs to field i) and, in choice elements, the selector. The
// values themselves live in the generated record that derives from it.
struct ORVEX_EXPORT RecordBase : QSharedData
{
    RecordBase() = default;
    RecordBase(const RecordBase&) = default;
    RecordBase& operator=(const RecordBase&) = delete;
    virtual ~RecordBase();
    // A deep copy: values by value, child elements through their copy constructors.
    virtual RecordBase* clone() const = 0;

    quint64 flags = 0;
    quint8 choice = kInvalidEnum;
};

template <class Derived> struct RecordOf : RecordBase
{
    RecordBase* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
};

} // namespace orvex::detail

// Detaching a shared record copies its dynamic type.
template <> inline orvex::detail::RecordBase* QExplicitlySharedDataPointer<orvex::detail::RecordBase>::clone()
{
    return d->clone();
}
