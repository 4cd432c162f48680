#include <orvex/Defaults.h>
#include <orvex/Walk.h>

#include "ElementAccess.h"
#include "RecordWalk.h"

namespace orvex {

using detail::ElementAccess;

int fillRequiredDefaults(Element& root)
{
    const ClassInfo& info = root.classInfo();
    detail::RecordBase& record = ElementAccess::record(root);
    int filled = 0;
    // A choice element's fields are its branches: which one holds is the host's choice.
    for (int i = 0; i < info.fieldCount && !info.choice; ++i) {
        const FieldInfo& field = info.fields[i];
        // A field whose flag is clear holds its default already.
        if (field.required && field.hasDefaultValue() && !((record.flags >> i) & 1u)) {
            ElementAccess::markField(root, i);
            ++filled;
        }
    }
    detail::forEachChildIn(info, record, WalkChildren::Present,
                           [&filled](Element& child, const ChildPosition&) { filled += fillRequiredDefaults(child); });
    return filled;
}

} // namespace orvex
