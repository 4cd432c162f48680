"""The field kinds: one table per kind says everything the generator knows
about it (how the schema spells it, its C++ types, which valid-value words and
defaults fit it, what a new record holds, and the accessors it gives a class)."""

from dataclasses import dataclass
from typing import Callable

from .cpp import qstring, signed_byte
from .members import Member


@dataclass(frozen=True)
class Kind:
    name: str
    pattern: str  # the schema's kind column; group 1 is the class or enumeration it names
    runtime: str  # the FieldKind enumerator
    value_type: str  # {V}: the record member's type; {T} stands for the named type
    item_type: str  # {I}: a list's item type
    valid: dict  # the valid-value words the kind accepts, each with what it admits
    accessors: tuple
    fits_default: Callable | None = None  # None: the kind takes no default
    limits: tuple | None = None  # the bounds of a ranged integer
    nested_type: bool = False  # {T} is a type nested in the class
    # The value a field holds while its flag is clear, as the descriptor's
    # defaultNumber and defaultText expressions.
    unset_number: Callable = lambda field, keys: "0"
    unset_text: Callable = lambda field: "QString()"
    # How the record member starts out: a new record holds every field's unset
    # value, so that making one is a single allocation and nothing more.
    record_init: Callable = lambda record_type, number, text: "{}"


def _is_number(d, low, high):
    return isinstance(d, int) and not isinstance(d, bool) and low <= d <= high


INT_LIMITS = (-(2**31), 2**31 - 1)
UINT_LIMITS = (0, 2**32 - 1)

# Accessors shared by several kinds.
IS_SET = Member("bool", "Is{n}Set", body="return isFieldSet({i});")
RESET = Member("void", "Reset{n}", body="resetField({i});", const=False)
GET_COPY = Member("{V}", "Get{n}", body="return value<{V}>({i});")
GET_CONST_REF = Member("const {V}&", "Get{n}", body="return value<{V}>({i});")
GET_MUTABLE = Member("{V}&", "Get{n}", body="return markedValue<{V}>({i});", const=False)
SET_WHOLE = Member("void", "Set{n}", "const {V}& value", "markedValue<{V}>({i}) = value;", const=False)
DEFAULT_NUMBER = Member("{V}", "GetDefault{n}", body="return {V}(kFields[{i}].defaultNumber);")
NO_DEFAULT_STRING = Member("const QString", "GetDefault{n}", body="return QString();")
ALWAYS_VALID = Member("bool", "IsValid{n}", "const {V}& value", "return true;")
ALWAYS_VALID_ITEM = Member("bool", "IsValid{n}", "const {I}& item", "return true;")

# The names of an enumeration's keys: enumeration fields and choice classes.
ENUM_NAMES = (
    Member("{V}", "NameTo{V}", "const QString& name", "return {V}(k{V}.valueOf(name));"),
    Member("QString", "{V}ToName", "const {V}& value", "return k{V}.nameOf(value);"),
    Member("QStringList", "Get{V}s", body="return k{V}.keys;", const=False, static=True),
    Member("QStringList", "GetGUI{V}s", body="return k{V}.displayTexts();", const=False, static=True),
)


def _number_kind(name, runtime, limits, setter):
    return Kind(
        name, name, runtime, name, "", {"any": "any value"},
        (IS_SET, RESET, GET_COPY,
         Member("void", "Set{n}", "{V} value", setter + "({i}, value);", const=False),
         DEFAULT_NUMBER,
         Member("bool", "IsValid{n}", "const {V}& value", "return kFields[{i}].isValidNumber(value);")),
        fits_default=lambda d: _is_number(d, *limits), limits=limits,
        unset_number=lambda field, keys: str(field.default) if field.has_default else "0",
        record_init=lambda record_type, number, text: f" = {name}({number}{'LL' if name == 'int' else 'ULL'})")


KINDS = (
    Kind("bool", r"bool( attribute)?", "Bool", "bool", "", {"any": None},
         (IS_SET, RESET, GET_COPY,
          Member("void", "Set{n}", "bool value", "setBool({i}, value);", const=False),
          Member("bool", "GetDefault{n}", body="return kFields[{i}].defaultNumber != 0;")),
         fits_default=lambda d: isinstance(d, bool),
         unset_number=lambda field, keys: "1" if field.default is True else "0",
         record_init=lambda record_type, number, text: " = true" if number == "1" else " = false"),
    _number_kind("int", "Int", INT_LIMITS, "setInt"),
    _number_kind("uint", "UInt", UINT_LIMITS, "setUInt"),
    Kind("string", r"string( attribute)?", "String", "QString", "", {"not null": "not null"},
         (IS_SET, RESET, GET_COPY,
          Member("void", "Set{n}", "QString value", "setString({i}, value);", const=False),
          Member("const QString", "GetDefault{n}", body="return kFields[{i}].defaultText;"),
          Member("bool", "IsValid{n}", "const QString& value", "return !value.isNull();")),
         fits_default=lambda d: isinstance(d, str),
         unset_text=lambda field: qstring(field.default) if field.has_default else "QString()",
         record_init=lambda record_type, number, text: "{" + (text if text != "QString()" else "") + "}"),
    Kind("string list", r"string list", "StringList", "QVector<QString>", "QString",
         {"no null item": "no null item"},
         (IS_SET, RESET, GET_MUTABLE, GET_CONST_REF, SET_WHOLE,
          Member("void", "Append{n}", "const {I}& item", "appendString({i}, item);", const=False),
          NO_DEFAULT_STRING,
          Member("bool", "IsValid{n}", "const {V}& value", "return detail::hasNoNullItem(value);"),
          Member("bool", "IsValid{n}", "const {I}& item", "return !item.isNull();"))),
    Kind("enum", r"enum (\w+)", "Enum", "{T}", "", {"key": "one of {keys}"},
         (IS_SET, RESET, GET_CONST_REF,
          Member("QString", "Get{n}AsString", body="return k{V}.nameOf(Get{n}());"),
          Member("void", "Set{n}", "const {V}& value", "setEnum({i}, value);", const=False),
          DEFAULT_NUMBER,
          Member("{V}", "GetInvalid{n}", body="return {V}(detail::kInvalidEnum);"),
          Member("bool", "IsValid{n}", "const {V}& value", "return k{V}.isValid(value);"))
         + ENUM_NAMES,
         fits_default=lambda d: isinstance(d, str), nested_type=True,
         unset_number=lambda field, keys: str(keys.index(field.default)) if field.has_default else "255",
         record_init=lambda record_type, number, text: f" = {record_type}({signed_byte(int(number))})"),
    Kind("element", r"element (\w+)", "Element", "{T}", "", {"-": "child element"},
         (IS_SET, RESET, GET_MUTABLE, GET_CONST_REF,
          Member("void", "Set{n}", "const {V}& value", "setChild({i}, value);", const=False),
          ALWAYS_VALID)),
    Kind("list", r"list of (\w+)", "ElementList", "QVector<{T}>", "{T}", {"-": "list of child elements"},
         (IS_SET, RESET, GET_MUTABLE, GET_CONST_REF, SET_WHOLE,
          Member("void", "Append{n}", "const {I}& item", "appendElement({i}, item);", const=False),
          ALWAYS_VALID, ALWAYS_VALID_ITEM)),
)

BY_NAME = {k.name: k for k in KINDS}

