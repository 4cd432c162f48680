#!/usr/bin/env python3
"""orvexgen: turns the schema tables (schema/*.toml) into thin C++ element classes.

Each element type becomes <out>/orvex/<Name>.h and <out>/orvex/<Name>.cpp: typed
accessors that forward to the runtime (orvex::detail::ElementBase), the nested
enumerations, the data record and one static descriptor table.  All behaviour
lives in the runtime; nothing generated here holds an algorithm.

Usage:
    orvexgen.py --schema DIR --out DIR          generate (only rewrites changed files)
    orvexgen.py --schema DIR --list             print the files that would be generated
    orvexgen.py --schema DIR --check            validate the schema only

Standard library only.  Any schema error fails with a message naming the file,
the class and the field.
"""

import argparse
import os
import re
import sys
import tomllib

KINDS_SCALAR = ("bool", "int", "uint", "string")
NO_DEFAULT = "-"
MAX_FIELDS = 64  # the runtime keeps the set flags in one 64-bit word


class SchemaError(Exception):
    pass


class Field:
    def __init__(self, cls, row, options):
        self.cls = cls
        (self.name, kind, use, self.default, valid, self.tag) = row
        self.options = options
        self.xml_name = options.get("xml", self.name)
        self.secret = bool(options.get("secret", False))
        self.attribute = False
        self.enum = None
        self.child = None
        self.where = f"{cls.file}: [{cls.name}] field '{self.name}'"
        if not isinstance(self.name, str) or not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", self.name):
            raise SchemaError(f"{self.where}: the field name must be a C++ identifier")
        if not isinstance(self.xml_name, str) or not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_.-]*", self.xml_name):
            raise SchemaError(f"{self.where}: invalid XML name '{self.xml_name}'")
        if not isinstance(kind, str):
            raise SchemaError(f"{self.where}: the kind must be a text")
        m = re.fullmatch(r"(string|bool) attribute", kind)
        if m:
            self.kind, self.attribute = m.group(1), True
        elif kind in KINDS_SCALAR or kind == "string list":
            self.kind = kind
        elif m := re.fullmatch(r"enum (\w+)", kind):
            self.kind, self.enum = "enum", m.group(1)
        elif m := re.fullmatch(r"element (\w+)", kind):
            self.kind, self.child = "element", m.group(1)
        elif m := re.fullmatch(r"list of (\w+)", kind):
            self.kind, self.child = "list", m.group(1)
        else:
            raise SchemaError(f"{self.where}: unknown kind '{kind}'")
        if self.child is not None and self.child != self.xml_name:
            raise SchemaError(f"{self.where}: a child field must be named like its class '{self.child}'")
        if use not in ("required", "optional"):
            raise SchemaError(f"{self.where}: use must be 'required' or 'optional', not '{use}'")
        self.required = use == "required"
        if not isinstance(self.tag, int) or not 0 <= self.tag <= 0xFFFFFFFF:
            raise SchemaError(f"{self.where}: the tag must be a 32-bit number")
        self.low = self.high = None
        self._parse_valid(valid)
        self._check_default()

    def _parse_valid(self, valid):
        expected = {
            "bool": ("any",),
            "int": ("any",),
            "uint": ("any",),
            "string": ("not null",),
            "string list": ("no null item",),
            "enum": ("key",),
            "element": ("-",),
            "list": ("-",),
        }[self.kind]
        if self.kind in ("int", "uint") and isinstance(valid, str):
            m = re.fullmatch(r"(-?\d+)\.\.(-?\d+)", valid)
            if m:
                self.low, self.high = int(m.group(1)), int(m.group(2))
                limits = (-(2**31), 2**31 - 1) if self.kind == "int" else (0, 2**32 - 1)
                if not (limits[0] <= self.low <= self.high <= limits[1]):
                    raise SchemaError(f"{self.where}: range {valid} does not fit a {self.kind}")
                if self.kind == "uint" and self.low != 0:
                    raise SchemaError(f"{self.where}: a uint range starts at 0")
                return
        if valid not in expected:
            raise SchemaError(f"{self.where}: valid values '{valid}' do not fit kind '{self.kind}'")

    def _check_default(self):
        d = self.default
        if isinstance(d, dict):
            # A built-in credential: its value comes from a build setting.
            if set(d) != {"setting"} or not isinstance(d["setting"], str):
                raise SchemaError(f"{self.where}: a default table names one build setting: {{ setting = \"NAME\" }}")
            name = d["setting"]
            if name not in self.cls.settings:
                raise SchemaError(f"{self.where}: build setting '{name}' is not given (--setting {name}=VALUE)")
            d = self.default = self.cls.settings[name]
        self.has_default = d != NO_DEFAULT
        if not self.has_default:
            return
        k = self.kind
        if k in ("element", "list", "string list"):
            raise SchemaError(f"{self.where}: a {k} field has no default")
        ok = {
            "bool": isinstance(d, bool),
            "int": isinstance(d, int) and not isinstance(d, bool) and -(2**31) <= d < 2**31,
            "uint": isinstance(d, int) and not isinstance(d, bool) and 0 <= d < 2**32,
            "string": isinstance(d, str),
            "enum": isinstance(d, str),
        }[k]
        if not ok:
            raise SchemaError(f"{self.where}: default {d!r} does not fit kind '{k}'")
        if self.low is not None and not (self.low <= d <= self.high):
            raise SchemaError(f"{self.where}: default {d} lies outside {self.low}..{self.high}")

    @property
    def member(self):
        """The member name used in messages: m_ and the name with a lower-case first letter."""
        return "m_" + self.name[0].lower() + self.name[1:]


class ElementClass:
    def __init__(self, file, name, table, settings):
        self.file = file
        self.settings = settings
        self.name = name
        where = f"{file}: [{name}]"
        if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
            raise SchemaError(f"{where}: the class name must be a C++ identifier")
        known = {"id", "parents", "fields", "enums", "translatable", "choice", "doc"}
        for key in table:
            if key not in known:
                raise SchemaError(f"{where}: unknown key '{key}'")
        self.id = table.get("id")
        if not isinstance(self.id, int) or not 0 <= self.id <= 0xFFFFFFFF:
            raise SchemaError(f"{where}: 'id' must be a 32-bit number")
        self.parents = table.get("parents", [])
        self.translatable = bool(table.get("translatable", False))
        self.choice = bool(table.get("choice", False))
        self.doc = table.get("doc", "")
        self.enums = {}
        for ename, keys in table.get("enums", {}).items():
            if not isinstance(keys, list) or not keys or not all(isinstance(k, str) for k in keys):
                raise SchemaError(f"{where}: enumeration '{ename}' needs a list of key texts")
            if len(keys) > 127:
                raise SchemaError(f"{where}: enumeration '{ename}' has more keys than a signed byte holds")
            if len(set(keys)) != len(keys):
                raise SchemaError(f"{where}: enumeration '{ename}' repeats a key")
            self.enums[ename] = keys
        rows = table.get("fields")
        if not isinstance(rows, list):
            raise SchemaError(f"{where}: 'fields' must be a list of rows")
        written = []
        for row in rows:
            if not isinstance(row, list) or len(row) not in (6, 7):
                raise SchemaError(f"{where}: each field row has six columns (and optional options): {row!r}")
            options = row[6] if len(row) == 7 else {}
            if not isinstance(options, dict) or not set(options) <= {"xml", "secret"}:
                raise SchemaError(f"{where}: unknown field options {options!r}")
            written.append(Field(self, row[:6], options))
        # Table order is the written order: attributes first.  Set-bit order puts
        # the child-element fields first, then the attributes.
        seen_element = False
        for f in written:
            if f.attribute and seen_element:
                raise SchemaError(f"{f.where}: attributes must come first in the table")
            seen_element |= not f.attribute
        self.fields = [f for f in written if not f.attribute] + [f for f in written if f.attribute]
        if len(self.fields) > MAX_FIELDS:
            raise SchemaError(f"{where}: more than {MAX_FIELDS} fields")
        names = [f.name for f in self.fields]
        for n in names:
            if names.count(n) > 1:
                raise SchemaError(f"{where}: duplicate field '{n}'")
        xml_names = [f.xml_name for f in self.fields]
        for n in xml_names:
            if xml_names.count(n) > 1:
                raise SchemaError(f"{where}: duplicate XML name '{n}'")
        tags = [f.tag for f in self.fields]
        for f in self.fields:
            if tags.count(f.tag) > 1:
                raise SchemaError(f"{f.where}: tag 0x{f.tag:08x} is used twice in the class")
        used_enums = set()
        for f in self.fields:
            if f.kind == "enum":
                if f.enum not in self.enums:
                    raise SchemaError(f"{f.where}: enumeration '{f.enum}' is not defined in the class")
                if f.enum != f.name:
                    raise SchemaError(f"{f.where}: an enumeration field is named like its enumeration")
                used_enums.add(f.enum)
                if f.has_default and f.default not in self.enums[f.enum]:
                    raise SchemaError(f"{f.where}: default '{f.default}' is not a key of '{f.enum}'")
        if self.choice:
            cname = "Choice" + name
            if self.enums.get(cname) != [f.name for f in self.fields]:
                raise SchemaError(f"{where}: a choice class needs enumeration '{cname}' with its field names as keys")
            used_enums.add(cname)
            if not 1 <= len(self.fields) <= 2 or self.fields[-1].kind != "element":
                raise SchemaError(f"{where}: a choice has an optional enumeration branch and one element branch")
            if len(self.fields) == 2 and self.fields[0].kind != "enum":
                raise SchemaError(f"{where}: the first of two choice branches is the enumeration")
            if any(f.required or f.has_default or f.attribute for f in self.fields):
                raise SchemaError(f"{where}: choice branches are optional, without defaults or attributes")
        for e in self.enums:
            if e not in used_enums:
                raise SchemaError(f"{where}: enumeration '{e}' is not used by any field")

    @property
    def choice_enum(self):
        return "Choice" + self.name if self.choice else None


def load_schema(schema_dir, settings):
    classes = {}
    files = sorted(f for f in os.listdir(schema_dir) if f.endswith(".toml"))
    if not files:
        raise SchemaError(f"{schema_dir}: no schema files")
    for fname in files:
        path = os.path.join(schema_dir, fname)
        try:
            with open(path, "rb") as fh:
                data = tomllib.load(fh)
        except tomllib.TOMLDecodeError as e:
            raise SchemaError(f"{fname}: {e}") from None
        for name, table in data.items():
            if not isinstance(table, dict):
                raise SchemaError(f"{fname}: top-level key '{name}' must be a class table")
            if name in classes:
                raise SchemaError(f"{fname}: class '{name}' is already defined in {classes[name].file}")
            classes[name] = ElementClass(fname, name, table, settings)
    validate_across(classes)
    return classes


def validate_across(classes):
    tags = {}
    for c in classes.values():
        for f in c.fields:
            key = (f.name, f.kind, f.attribute)
            if key in tags and tags[key][0] != f.tag:
                other = tags[key][1]
                raise SchemaError(
                    f"{f.where}: tag 0x{f.tag:08x} differs from 0x{tags[key][0]:08x} "
                    f"of the same field in [{other.name}] ({other.file})")
            tags.setdefault(key, (f.tag, c))
            if f.child is not None and f.child not in classes:
                raise SchemaError(f"{f.where}: class '{f.child}' is not defined")
    ids = {}
    for c in classes.values():
        if c.id in ids:
            raise SchemaError(f"{c.file}: [{c.name}] has the same id as [{ids[c.id]}]")
        ids[c.id] = c.name
    for c in classes.values():
        for p in c.parents:
            m = re.fullmatch(r"(\w+)\.(\w+)( \(list\))?", p)
            if not m:
                raise SchemaError(f"{c.file}: [{c.name}] parent '{p}' is not 'Class.Field'")
            parent = classes.get(m.group(1))
            if parent is None:
                continue  # a parent from a family that is not part of this schema set
            field = next((f for f in parent.fields if f.name == m.group(2)), None)
            want = "list" if m.group(3) else "element"
            if field is None or field.child != c.name or field.kind != want:
                raise SchemaError(f"{c.file}: [{c.name}] parent '{p}' does not hold it as {want}")
    # No containment cycle: every recursive operation must end.
    state = {}

    def visit(name, path):
        if state.get(name) == "done":
            return
        if state.get(name) == "active":
            cycle = path[path.index(name):] + [name]
            raise SchemaError("containment cycle: " + " -> ".join(cycle))
        state[name] = "active"
        for f in classes[name].fields:
            if f.child is not None:
                visit(f.child, path + [name])
        state[name] = "done"

    for name in sorted(classes):
        visit(name, [])


# ---------------------------------------------------------------------------
# C++ emission


def cpp_string(text):
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\r":
            out.append("\\r")
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20 or ord(ch) > 0x7E:
            out.append("\\x%02x" % ord(ch) if ord(ch) < 0x80 else ch)
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def qstring(text):
    return "QStringLiteral(" + cpp_string(text) + ")" if text is not None else "QString()"


def unset_value(c, f):
    """The value a field holds while its flag is clear, as the descriptor's
    defaultNumber and defaultText expressions."""
    default_number = "0"
    default_text = "QString()"
    if f.kind == "bool":
        default_number = "1" if f.default is True else "0"
    elif f.kind in ("int", "uint"):
        default_number = str(f.default) if f.has_default else "0"
    elif f.kind == "enum":
        default_number = str(c.enums[f.enum].index(f.default)) if f.has_default else "255"
    elif f.kind == "string" and f.has_default:
        default_text = qstring(f.default)
    return default_number, default_text


def signed_byte(value):
    return value - 256 if value > 127 else value


def enumerator(enum, key):
    s = re.sub(r"[^A-Za-z0-9_]", "_", key)
    return f"{enum}_{s}"


KIND_ENUM = {
    "bool": "Bool",
    "int": "Int",
    "uint": "UInt",
    "string": "String",
    "string list": "StringList",
    "enum": "Enum",
    "element": "Element",
    "list": "ElementList",
}


def header(c, classes):
    L = []
    w = L.append
    w("// Generated by orvexgen from schema/%s; do not edit." % c.file)
    w("#pragma once")
    w("")
    w("#include <orvex/detail/ElementBase.h>")
    children = sorted({f.child for f in c.fields if f.child})
    for ch in children:
        w(f"#include <orvex/{ch}.h>")
    w("")
    w("namespace orvex {")
    w("")
    if c.doc:
        for line in c.doc.strip().splitlines():
            w("// " + line)
    w(f"class {c.name} : public detail::ElementBase")
    w("{")
    w("public:")
    w(f"    static constexpr qint64 id = 0x{c.id:08x};")
    for ename, keys in c.enums.items():
        items = ", ".join(f"{enumerator(ename, k)} = {i}" for i, k in enumerate(keys))
        w(f"    enum {ename} : qint8 {{ {items} }};")
    w("")
    w(f"    {c.name}();")
    w(f"    {c.name}(const {c.name}& other);")
    w(f"    {c.name}& operator=(const {c.name}& other);")
    w(f"    ~{c.name}() override;")
    w("")
    w("    static qint64 GetId();")
    w("    static QString GetStaticObjectName();")
    w("    static const detail::ClassInfo& StaticClassInfo();")
    w("    const detail::ClassInfo& classInfo() const override;")
    w(f"    bool operator==(const {c.name}& other) const;")
    w(f"    bool operator!=(const {c.name}& other) const;")
    if c.translatable:
        w("    static QString tr(const char* sourceText, const char* disambiguation = nullptr, int n = -1);")
        w("    static QString trUtf8(const char* sourceText, const char* disambiguation = nullptr, int n = -1);")
    if c.choice:
        ce = c.choice_enum
        w("")
        w(f"    const {ce}& Get{ce}() const;")
        w(f"    void Reset{ce}();")
        w(f"    void InitChoice(const {ce}& choice);")
        w(f"    bool IsValid{ce}(const {ce}& value) const;")
        w(f"    {ce} NameTo{ce}(const QString& name) const;")
        w(f"    QString {ce}ToName(const {ce}& value) const;")
        w(f"    static QStringList Get{ce}s();")
        w(f"    static QStringList GetGUI{ce}s();")
    for f in c.fields:
        n = f.name
        w("")
        w(f"    bool Is{n}Set() const;")
        w(f"    void Reset{n}();")
        if f.kind == "bool":
            w(f"    bool Get{n}() const;")
            w(f"    void Set{n}(bool value);")
            w(f"    bool GetDefault{n}() const;")
        elif f.kind in ("int", "uint"):
            t = "int" if f.kind == "int" else "uint"
            w(f"    {t} Get{n}() const;")
            w(f"    void Set{n}({t} value);")
            w(f"    {t} GetDefault{n}() const;")
            w(f"    bool IsValid{n}(const {t}& value) const;")
        elif f.kind == "string":
            w(f"    QString Get{n}() const;")
            w(f"    void Set{n}(QString value);")
            w(f"    const QString GetDefault{n}() const;")
            w(f"    bool IsValid{n}(const QString& value) const;")
        elif f.kind == "string list":
            w(f"    QVector<QString>& Get{n}();")
            w(f"    const QVector<QString>& Get{n}() const;")
            w(f"    void Set{n}(const QVector<QString>& value);")
            w(f"    void Append{n}(const QString& item);")
            w(f"    const QString GetDefault{n}() const;")
            w(f"    bool IsValid{n}(const QVector<QString>& value) const;")
            w(f"    bool IsValid{n}(const QString& item) const;")
        elif f.kind == "enum":
            e = f.enum
            w(f"    const {e}& Get{n}() const;")
            w(f"    QString Get{n}AsString() const;")
            w(f"    void Set{n}(const {e}& value);")
            w(f"    {e} GetDefault{n}() const;")
            w(f"    {e} GetInvalid{n}() const;")
            w(f"    bool IsValid{n}(const {e}& value) const;")
            w(f"    {e} NameTo{e}(const QString& name) const;")
            w(f"    QString {e}ToName(const {e}& value) const;")
            w(f"    static QStringList Get{e}s();")
            w(f"    static QStringList GetGUI{e}s();")
        elif f.kind == "element":
            ch = f.child
            w(f"    {ch}& Get{n}();")
            w(f"    const {ch}& Get{n}() const;")
            w(f"    void Set{n}(const {ch}& value);")
            w(f"    bool IsValid{n}(const {ch}& value) const;")
        elif f.kind == "list":
            ch = f.child
            w(f"    QVector<{ch}>& Get{n}();")
            w(f"    const QVector<{ch}>& Get{n}() const;")
            w(f"    void Set{n}(const QVector<{ch}>& value);")
            w(f"    void Append{n}(const {ch}& item);")
            w(f"    bool IsValid{n}(const QVector<{ch}>& value) const;")
            w(f"    bool IsValid{n}(const {ch}& item) const;")
    w("};")
    w("")
    w("} // namespace orvex")
    w("")
    w("// An element holds no pointer into itself: vectors may move it as bytes.")
    w(f"Q_DECLARE_TYPEINFO(orvex::{c.name}, Q_MOVABLE_TYPE);")
    w("")
    return "\n".join(L)


def source(c, classes):
    L = []
    w = L.append
    C = c.name
    w("// Generated by orvexgen from schema/%s; do not edit." % c.file)
    w(f"#include <orvex/{C}.h>")
    w("")
    w("#include <orvex/detail/Descriptors.h>")
    w("")
    w("namespace orvex {")
    w("namespace detail {")
    w("")
    w("// The data record: one value per field in set-bit order. Its name is unique")
    w("// in the library: it takes part in the names of template instances.")
    w(f"struct {C}Record final : RecordOf<{C}Record>")
    w("{")
    for f in c.fields:
        t = {
            "bool": "bool",
            "int": "int",
            "uint": "uint",
            "string": "QString",
            "string list": "QVector<QString>",
        }.get(f.kind)
        if f.kind == "enum":
            t = f"{C}::{f.enum}"
        elif f.kind == "element":
            t = f.child
        elif f.kind == "list":
            t = f"QVector<{f.child}>"
        # A new record starts at every field's unset value, so that making one
        # is a single allocation and nothing more.
        number, text = unset_value(c, f)
        if f.kind == "string":
            w(f"    {t} f_{f.name}{{{text if text != 'QString()' else ''}}};")
        elif f.kind == "enum":
            w(f"    {t} f_{f.name} = {t}({signed_byte(int(number))});")
        elif f.kind in ("bool", "int", "uint"):
            literal = {"bool": "true" if number == "1" else "false",
                       "int": f"int({number}LL)", "uint": f"uint({number}ULL)"}[f.kind]
            w(f"    {t} f_{f.name} = {literal};")
        else:
            w(f"    {t} f_{f.name}{{}};")
    w("};")
    w("")
    w("} // namespace detail")
    w("")
    w("namespace {")
    w("")
    for ename, keys in c.enums.items():
        items = ", ".join(cpp_string(k) for k in keys)
        w(f"const detail::EnumInfo k{ename}{{{cpp_string(ename)}, {{{items}}}}};")
    if c.enums:
        w("")
    w("// A record is not standard-layout (it has a virtual destructor), but it has")
    w("// no virtual base: offsetof is exact for it with GCC and Clang.")
    w('#pragma GCC diagnostic ignored "-Winvalid-offsetof"')
    w("const detail::FieldInfo kFields[] = {")
    for i, f in enumerate(c.fields):
        default_number, default_text = unset_value(c, f)
        low = str(f.low) if f.low is not None else "0"
        high = str(f.high) if f.high is not None else "0"
        rng = "true" if f.low is not None else "false"
        range_msg = qstring(
            f"Parameters for {f.member} are not set within range (%1, %2) in '%3'.") if f.low is not None else "QString()"
        enum_msg = qstring(f"enum is not valid (classname={C},membername={f.member})") if f.kind == "enum" else "QString()"
        append_msg = qstring(
            f": Tried to append not completely defined or invalid item {f.name}.") if f.kind in ("list", "string list") else "QString()"
        child_msg = qstring(
            f"Parameters for {f.name} are not set properly in '%1'.") if f.kind in ("element", "list") else "QString()"
        enum_ref = f"&k{f.enum}" if f.kind == "enum" else "nullptr"
        child_info = f"&{f.child}::StaticClassInfo" if f.child else "nullptr"
        list_ops = f"&detail::listOperations<{f.child}>()" if f.kind == "list" else "nullptr"
        w(f"    {{// {i}: {f.name}")
        w(f"     detail::FieldKind::{KIND_ENUM[f.kind]},")
        w(f"     /*attribute*/ {str(f.attribute).lower()}, /*required*/ {str(f.required).lower()},"
          f" /*hasDefault*/ {str(f.has_default).lower()}, /*ranged*/ {rng}, /*secret*/ {str(f.secret).lower()},")
        w(f"     /*tag*/ 0x{f.tag:08x}u, offsetof(detail::{C}Record, f_{f.name}),")
        w(f"     {list_ops}, {child_info}, {enum_ref},")
        w(f"     /*low*/ {low}, /*high*/ {high}, /*defaultNumber*/ {default_number},")
        w(f"     {qstring(f.xml_name)}, {qstring(f.name)},")
        w(f"     /*defaultText*/ {default_text},")
        w(f"     /*rangeMessage*/ {range_msg},")
        w(f"     /*enumMessage*/ {enum_msg},")
        w(f"     /*appendMessage*/ {append_msg},")
        w(f"     /*incompleteChildMessage*/ {child_msg}}},")
    w("};")
    w("")
    choice = f"&k{c.choice_enum}" if c.choice else "nullptr"
    w("const detail::ClassInfo kClass{")
    w(f"    QStringLiteral(\"{C}\"), 0x{c.id:08x}, kFields, {len(c.fields)},"
      f" {sum(1 for f in c.fields if f.attribute)}, {choice},")
    w(f"    &detail::createRecord<detail::{C}Record>, &detail::createElement<{C}>, int(sizeof(detail::{C}Record))}};")
    w("")
    w("} // namespace")
    w("")
    w(f"{C}::{C}()")
    w("{")
    w("    SetObjectName(GetStaticObjectName());")
    w("    m_ClassId = id;")
    w("}")
    w("")
    w(f"{C}::{C}(const {C}& other) : ElementBase(other)")
    w("{")
    w("    SetObjectName(GetStaticObjectName());")
    w("    m_ClassId = id;")
    w("    SetValidate(other.GetValidate());")
    w("}")
    w("")
    w(f"{C}& {C}::operator=(const {C}& other)")
    w("{")
    w("    shareRecordOf(other);")
    w("    return *this;")
    w("}")
    w("")
    w(f"{C}::~{C}() = default;")
    w(f"qint64 {C}::GetId() {{ return id; }}")
    w(f"QString {C}::GetStaticObjectName() {{ return QStringLiteral(\"{C}\"); }}")
    w(f"const detail::ClassInfo& {C}::StaticClassInfo() {{ return kClass; }}")
    w(f"const detail::ClassInfo& {C}::classInfo() const {{ return kClass; }}")
    w(f"bool {C}::operator==(const {C}& other) const {{ return equals(other); }}")
    w(f"bool {C}::operator!=(const {C}& other) const {{ return !equals(other); }}")
    if c.translatable:
        for fn in ("tr", "trUtf8"):
            w(f"QString {C}::{fn}(const char* sourceText, const char* disambiguation, int n)")
            w("{")
            w(f"    return QCoreApplication::translate(\"orvex::{C}\", sourceText, disambiguation, n);")
            w("}")
    if c.choice:
        ce = c.choice_enum
        w("")
        w(f"const {C}::{ce}& {C}::Get{ce}() const {{ return *reinterpret_cast<const {ce}*>(&choiceRef()); }}")
        w(f"void {C}::Reset{ce}() {{ resetChoice(); }}")
        w(f"void {C}::InitChoice(const {ce}& choice) {{ initChoice(choice); }}")
        w(f"bool {C}::IsValid{ce}(const {ce}& value) const {{ return isValidChoice(value); }}")
        w(f"{C}::{ce} {C}::NameTo{ce}(const QString& name) const {{ return {ce}(k{ce}.valueOf(name)); }}")
        w(f"QString {C}::{ce}ToName(const {ce}& value) const {{ return k{ce}.nameOf(value); }}")
        w(f"QStringList {C}::Get{ce}s() {{ return k{ce}.keys; }}")
        w(f"QStringList {C}::GetGUI{ce}s() {{ return k{ce}.displayTexts(); }}")
    for i, f in enumerate(c.fields):
        n = f.name
        w("")
        w(f"bool {C}::Is{n}Set() const {{ return isFieldSet({i}); }}")
        w(f"void {C}::Reset{n}() {{ resetField({i}); }}")
        if f.kind == "bool":
            w(f"bool {C}::Get{n}() const {{ return value<bool>({i}); }}")
            w(f"void {C}::Set{n}(bool value) {{ setBool({i}, value); }}")
            w(f"bool {C}::GetDefault{n}() const {{ return kFields[{i}].defaultNumber != 0; }}")
        elif f.kind in ("int", "uint"):
            t = "int" if f.kind == "int" else "uint"
            setter = "setInt" if f.kind == "int" else "setUInt"
            w(f"{t} {C}::Get{n}() const {{ return value<{t}>({i}); }}")
            w(f"void {C}::Set{n}({t} value) {{ {setter}({i}, value); }}")
            w(f"{t} {C}::GetDefault{n}() const {{ return {t}(kFields[{i}].defaultNumber); }}")
            w(f"bool {C}::IsValid{n}(const {t}& value) const {{ return kFields[{i}].isValidNumber(value); }}")
        elif f.kind == "string":
            w(f"QString {C}::Get{n}() const {{ return value<QString>({i}); }}")
            w(f"void {C}::Set{n}(QString value) {{ setString({i}, value); }}")
            w(f"const QString {C}::GetDefault{n}() const {{ return kFields[{i}].defaultText; }}")
            w(f"bool {C}::IsValid{n}(const QString& value) const {{ return !value.isNull(); }}")
        elif f.kind == "string list":
            w(f"QVector<QString>& {C}::Get{n}() {{ return markedValue<QVector<QString>>({i}); }}")
            w(f"const QVector<QString>& {C}::Get{n}() const {{ return value<QVector<QString>>({i}); }}")
            w(f"void {C}::Set{n}(const QVector<QString>& value) {{ markedValue<QVector<QString>>({i}) = value; }}")
            w(f"void {C}::Append{n}(const QString& item) {{ appendString({i}, item); }}")
            w(f"const QString {C}::GetDefault{n}() const {{ return QString(); }}")
            w(f"bool {C}::IsValid{n}(const QVector<QString>& value) const {{ return detail::hasNoNullItem(value); }}")
            w(f"bool {C}::IsValid{n}(const QString& item) const {{ return !item.isNull(); }}")
        elif f.kind == "enum":
            e = f.enum
            w(f"const {C}::{e}& {C}::Get{n}() const {{ return value<{e}>({i}); }}")
            w(f"QString {C}::Get{n}AsString() const {{ return k{e}.nameOf(Get{n}()); }}")
            w(f"void {C}::Set{n}(const {e}& value) {{ setEnum({i}, value); }}")
            w(f"{C}::{e} {C}::GetDefault{n}() const {{ return {e}(kFields[{i}].defaultNumber); }}")
            w(f"{C}::{e} {C}::GetInvalid{n}() const {{ return {e}(detail::kInvalidEnum); }}")
            w(f"bool {C}::IsValid{n}(const {e}& value) const {{ return k{e}.isValid(value); }}")
            w(f"{C}::{e} {C}::NameTo{e}(const QString& name) const {{ return {e}(k{e}.valueOf(name)); }}")
            w(f"QString {C}::{e}ToName(const {e}& value) const {{ return k{e}.nameOf(value); }}")
            w(f"QStringList {C}::Get{e}s() {{ return k{e}.keys; }}")
            w(f"QStringList {C}::GetGUI{e}s() {{ return k{e}.displayTexts(); }}")
        elif f.kind == "element":
            ch = f.child
            w(f"{ch}& {C}::Get{n}() {{ return markedValue<{ch}>({i}); }}")
            w(f"const {ch}& {C}::Get{n}() const {{ return value<{ch}>({i}); }}")
            w(f"void {C}::Set{n}(const {ch}& value) {{ setChild({i}, value); }}")
            w(f"bool {C}::IsValid{n}(const {ch}&) const {{ return true; }}")
        elif f.kind == "list":
            ch = f.child
            w(f"QVector<{ch}>& {C}::Get{n}() {{ return markedValue<QVector<{ch}>>({i}); }}")
            w(f"const QVector<{ch}>& {C}::Get{n}() const {{ return value<QVector<{ch}>>({i}); }}")
            w(f"void {C}::Set{n}(const QVector<{ch}>& value) {{ markedValue<QVector<{ch}>>({i}) = value; }}")
            w(f"void {C}::Append{n}(const {ch}& item) {{ appendElement({i}, item); }}")
            w(f"bool {C}::IsValid{n}(const QVector<{ch}>&) const {{ return true; }}")
            w(f"bool {C}::IsValid{n}(const {ch}&) const {{ return true; }}")
    w("")
    w("} // namespace orvex")
    w("")
    return "\n".join(L)


def all_header(classes):
    L = ["// Generated by orvexgen; do not edit.", "#pragma once", ""]
    L += [f"#include <orvex/{n}.h>" for n in sorted(classes)]
    L += ["", "// X(Name) for every element class, for code that needs each class's own type.",
          "#define ORVEX_FOR_EACH_ELEMENT(X) \\"]
    L += [f"    X({n}) \\" for n in sorted(classes)]
    L += ["", ""]
    return "\n".join(L)


def registry(classes):
    L = ["// Generated by orvexgen; do not edit.", "#include <orvex/AllElements.h>",
         "#include <orvex/detail/Registry.h>", "", "namespace orvex::detail {", "",
         "const QVector<const ClassInfo*>& allClasses()", "{",
         "    static const QVector<const ClassInfo*> classes{"]
    L += [f"        &{n}::StaticClassInfo()," for n in sorted(classes)]
    L += ["    };", "    return classes;", "}", "", "} // namespace orvex::detail", ""]
    return "\n".join(L)


def outputs(classes):
    files = {}
    for c in classes.values():
        files[f"orvex/{c.name}.h"] = lambda c=c: header(c, classes)
        files[f"orvex/{c.name}.cpp"] = lambda c=c: source(c, classes)
    files["orvex/AllElements.h"] = lambda: all_header(classes)
    files["orvex/Registry.cpp"] = lambda: registry(classes)
    return files


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--schema", required=True)
    ap.add_argument("--out")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--setting", action="append", default=[], metavar="NAME=VALUE",
                    help="value of a build setting that a schema default names")
    args = ap.parse_args()
    settings = {}
    for item in args.setting:
        name, sep, value = item.partition("=")
        if not sep:
            ap.error(f"--setting {item}: expected NAME=VALUE")
        settings[name] = value
    try:
        classes = load_schema(args.schema, settings)
    except SchemaError as e:
        print(f"orvexgen: schema error: {e}", file=sys.stderr)
        return 1
    files = outputs(classes)
    if args.list:
        print(";".join(sorted(files)))
        return 0
    if args.check:
        return 0
    if not args.out:
        ap.error("--out is required to generate")
    for rel, make in files.items():
        write_if_changed(os.path.join(args.out, rel), make())
    return 0


if __name__ == "__main__":
    sys.exit(main())
