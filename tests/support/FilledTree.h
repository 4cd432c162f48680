#pragma once

// Builds element trees in which every field holds a value other than its
// default, for any class, by walking the descriptor tables.

#include <orvex/Descriptors.h>
#include <orvex/Element.h>
#include <runtime/Descriptors.h>

#include "ElementProbe.h"
#include "Forms.h"

#include <QString>

#include <memory>

namespace filled {

using orvex::ClassInfo;
using orvex::Element;
using orvex::FieldInfo;
using orvex::FieldKind;

using probe::Access;

// A number other than the field's default that its range admits.
inline qint64 otherNumber(const FieldInfo& field, qint64 wanted)
{
    if (!field.ranged)
        return wanted != field.defaultNumber ? wanted : wanted + 1;
    for (qint64 candidate : {field.high, field.low, field.low + 1}) {
        if (candidate != field.defaultNumber && field.isValidNumber(candidate))
            return candidate;
    }
    return field.low;
}

// Sets every field of `element` to a non-default value: texts with markup, a
// carriage return and a non-Latin character, negative ints, uints beyond the
// signed range, the last valid enumeration key that is not the default,
// string lists with an empty item, children filled in turn and lists of two
// different filled items. `seed` makes sibling items differ.
inline void fill(Element& element, int seed = 0)
{
    const ClassInfo& info = element.classInfo();
    for (int i = 0; i < info.fieldCount; ++i) {
        const FieldInfo& field = info.fields[i];
        switch (field.kind) {
        case FieldKind::Bool:
            Access::writeBool(element, i, field.defaultNumber == 0);
            break;
        case FieldKind::Int:
            Access::writeInt(element, i, int(otherNumber(field, -100000 - 17 * i - seed)));
            break;
        case FieldKind::UInt:
            Access::writeUInt(element, i, uint(otherNumber(field, 4000000000LL + 17 * i + seed)));
            break;
        case FieldKind::String:
            Access::writeString(element, i,
                                QStringLiteral("%1 <%2> & \"x\"\r\nline \u00e4\u20ac").arg(field.name).arg(seed));
            break;
        case FieldKind::StringList:
            Access::appendText(element, i, QStringLiteral("first %1").arg(seed));
            Access::appendText(element, i, QStringLiteral(""));
            Access::appendText(element, i, QStringLiteral("cr\rin <item>"));
            break;
        case FieldKind::Enum: {
            int value = field.enumeration->keys.size() - 1;
            if (value == field.defaultNumber)
                value = value > 0 ? value - 1 : 0;
            Access::writeEnum(element, i, qint8(value));
            break;
        }
        case FieldKind::Element: {
            fill(*static_cast<Element*>(Access::marked(element, i)), seed + 1);
            break;
        }
        case FieldKind::ElementList:
            for (int k = 0; k < 2; ++k) {
                auto item = probe::create(field.childClass());
                fill(*item, seed + 10 * (k + 1));
                Access::append(element, i, *item);
            }
            break;
        }
    }
}

inline std::unique_ptr<Element> filledElement(const ClassInfo& info)
{
    auto element = probe::create(info);
    fill(*element);
    return element;
}

} // namespace filled
