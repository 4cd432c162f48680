#pragma once

#include <orvex/Export.h>
#include <orvex/detail/Descriptors.h>

#include <QVector>

namespace orvex::detail {

// Every element class of the schema, sorted by name.
ORVEX_EXPORT const QVector<const ClassInfo*>& allClasses();

// The class named `name`, or null.
ORVEX_EXPORT const ClassInfo* classByName(const QString& name);

} // namespace orvex::detail
