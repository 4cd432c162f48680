#pragma once

#include <orvex/Reflection.h>

#include <QStringList>

namespace orvex::editing {

// The paths of the first `limit` fields in which two trees of one class
// differ, set versus unset included; never their values, which may be secret.
QStringList differingFields(const reflect::ElementBase& a, const reflect::ElementBase& b, int limit = 5);

} // namespace orvex::editing
