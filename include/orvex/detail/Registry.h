#pragma once

#include <orvex/detail/Descriptors.h>

#include <QVector>

namespace orvex::detail {

// Every element class of the schema, sorted by name.
const QVector<const ClassInfo*>& allClasses();

// The class named `name`, or null.
const ClassInfo* classByName(const QString& name);

} // namespace orvex::detail
