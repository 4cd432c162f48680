"""The member groups of a generated class, in the order the header declares
them and the source defines them: copy control, identity, the choice, then one
group per field, each opened in the header by a comment saying what the field is."""

from dataclasses import dataclass

from .comments import field_comment
from .kinds import ENUM_NAMES
from .members import Member

COPY_CONTROL = (
    Member("", "{C}", body="SetObjectName(GetStaticObjectName());\nm_ClassId = id;", const=False),
    Member("", "{C}", "const {C}& other",
           "SetObjectName(GetStaticObjectName());\nm_ClassId = id;\nSetValidate(other.GetValidate());",
           const=False, init=" : Element(other)"),
    Member("{C}&", "operator=", "const {C}& other", "copyRecordOf(other);\nreturn *this;", const=False),
    Member("", "~{C}", const=False, override=True),
)

COPY_COMMENT = (
    "// A copy is deep at once, made by construction or by assignment: nothing a host",
    "// holds in one tree reaches the other. Assignment keeps this element's validation",
    "// flag and logger; the copy constructor takes the flag and no logger.",
)

IDENTITY = (
    Member("qint64", "GetId", body="return id;", const=False, static=True),
    Member("QString", "GetStaticObjectName", body='return QStringLiteral("{C}");', const=False, static=True),
    Member("const ClassInfo&", "StaticClassInfo", body="return kClass;", const=False, static=True),
    Member("const ClassInfo&", "classInfo", body="return kClass;", override=True),
    Member("bool", "operator==", "const {C}& other", "return equals(other);"),
    Member("bool", "operator!=", "const {C}& other", "return !equals(other);"),
)

TRANSLATION = tuple(
    Member("QString", name, "const char* sourceText, const char* disambiguation = nullptr, int n = -1",
           'return QCoreApplication::translate("orvex::{C}", sourceText, disambiguation, n);',
           const=False, static=True, block=True)
    for name in ("tr", "trUtf8"))

CHOICE = (
    Member("const {V}&", "Get{V}", body="return *reinterpret_cast<const {V}*>(&choiceRef());"),
    Member("void", "Reset{V}", body="resetChoice();", const=False),
    Member("void", "InitChoice", "const {V}& choice", "initChoice(choice);", const=False),
    Member("bool", "IsValid{V}", "const {V}& value", "return isValidChoice(value);"),
) + ENUM_NAMES


@dataclass(frozen=True)
class Group:
    members: tuple
    context: dict
    comment: tuple = ()  # the header's lines above the declarations
    follows_on: bool = False  # the source defines it right after the group before
    spaced: bool = False  # the source leaves a blank line after each block


def member_groups(c):
    cls = {"C": c.name}
    groups = [Group(COPY_CONTROL, cls, COPY_COMMENT, spaced=True),
              Group(IDENTITY + (TRANSLATION if c.translatable else ()), cls, follows_on=True)]
    if c.choice:
        groups.append(Group(CHOICE, dict(cls, V=c.choice_enum, Vq=f"{c.name}::{c.choice_enum}")))
    for i, f in enumerate(c.fields):
        groups.append(Group(f.kind.accessors, field_context(c, i, f), comment=field_comment(c, f)))
    return groups


def field_context(c, index, f):
    named = f.enum or f.child or ""
    value_type = f.kind.value_type.format(T=named)
    qualified = f.kind.value_type.format(T=f"{c.name}::{named}") if f.kind.nested_type else value_type
    return {"C": c.name, "n": f.name, "i": index, "V": value_type, "Vq": qualified,
            "I": f.kind.item_type.format(T=named)}
