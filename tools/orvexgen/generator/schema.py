"""Loading the schema tables (schema/*.toml) and checking them.  Any error
names the file, the class and the field."""

import os
import re
import tomllib

from .kinds import KINDS

NO_DEFAULT = "-"
MAX_FIELDS = 64  # the runtime keeps the set flags in one 64-bit word
IDENTIFIER = r"[A-Za-z_][A-Za-z0-9_]*"


class SchemaError(Exception):
    pass


def _is_u32(value):
    return isinstance(value, int) and not isinstance(value, bool) and 0 <= value <= 0xFFFFFFFF


class Field:
    def __init__(self, cls, row, options):
        self.cls = cls
        (self.name, kind, use, self.default, self.valid, self.tag) = row
        self.xml_name = options.get("xml", self.name)
        self.secret = bool(options.get("secret", False))
        self.where = f"{cls.file}: [{cls.name}] field '{self.name}'"
        if not isinstance(self.name, str) or not re.fullmatch(IDENTIFIER, self.name):
            raise SchemaError(f"{self.where}: the field name must be a C++ identifier")
        if not isinstance(self.xml_name, str) or not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_.-]*", self.xml_name):
            raise SchemaError(f"{self.where}: invalid XML name '{self.xml_name}'")
        self._parse_kind(kind)
        if use not in ("required", "optional"):
            raise SchemaError(f"{self.where}: use must be 'required' or 'optional', not '{use}'")
        self.required = use == "required"
        if not _is_u32(self.tag):
            raise SchemaError(f"{self.where}: the tag must be a 32-bit number")
        self.low = self.high = None
        self._parse_valid(self.valid)
        self._check_default()

    def _parse_kind(self, text):
        if not isinstance(text, str):
            raise SchemaError(f"{self.where}: the kind must be a text")
        for kind in KINDS:
            m = re.fullmatch(kind.pattern, text)
            if m:
                break
        else:
            raise SchemaError(f"{self.where}: unknown kind '{text}'")
        self.kind = kind
        self.attribute = text.endswith(" attribute")
        named = m.group(1) if m.groups() and not self.attribute else None
        self.enum = named if kind.nested_type else None
        self.child = named if not kind.nested_type else None
        if self.child is not None and self.child != self.xml_name:
            raise SchemaError(f"{self.where}: a child field must be named like its class '{self.child}'")

    def _parse_valid(self, valid):
        kind = self.kind
        m = re.fullmatch(r"(-?\d+)\.\.(-?\d+)", valid) if kind.limits and isinstance(valid, str) else None
        if m:
            self.low, self.high = int(m.group(1)), int(m.group(2))
            if not (kind.limits[0] <= self.low <= self.high <= kind.limits[1]):
                raise SchemaError(f"{self.where}: range {valid} does not fit a {kind.name}")
            if kind.limits[0] == 0 and self.low != 0:
                raise SchemaError(f"{self.where}: a {kind.name} range starts at 0")
        elif not isinstance(valid, str) or valid not in kind.valid:
            raise SchemaError(f"{self.where}: valid values '{valid}' do not fit kind '{kind.name}'")

    def _check_default(self):
        self.default_setting = None
        if isinstance(self.default, dict):
            self.default = self._build_setting(self.default)
        d = self.default
        self.has_default = d != NO_DEFAULT
        if not self.has_default:
            return
        if self.kind.fits_default is None:
            raise SchemaError(f"{self.where}: a field of kind '{self.kind.name}' has no default")
        if not self.kind.fits_default(d):
            raise SchemaError(f"{self.where}: default {d!r} does not fit kind '{self.kind.name}'")
        if self.low is not None and not (self.low <= d <= self.high):
            raise SchemaError(f"{self.where}: default {d} lies outside {self.low}..{self.high}")

    def _build_setting(self, table):
        """A built-in credential: its value comes from a build setting."""
        if set(table) != {"setting"} or not isinstance(table["setting"], str):
            raise SchemaError(f"{self.where}: a default table names one build setting: {{ setting = \"NAME\" }}")
        self.default_setting = table["setting"]
        if self.default_setting not in self.cls.settings:
            raise SchemaError(
                f"{self.where}: build setting '{self.default_setting}' is not given (--setting {self.default_setting}=VALUE)")
        return self.cls.settings[self.default_setting]

    @property
    def member(self):
        """The member name used in messages: m_ and the name with a lower-case first letter."""
        return "m_" + self.name[0].lower() + self.name[1:]


class ElementClass:
    KEYS = {"id", "parents", "fields", "enums", "translatable", "choice", "doc"}

    def __init__(self, file, name, table, settings):
        self.file = file
        self.settings = settings
        self.name = name
        self.where = where = f"{file}: [{name}]"
        if not re.fullmatch(IDENTIFIER, name):
            raise SchemaError(f"{where}: the class name must be a C++ identifier")
        for key in table:
            if key not in self.KEYS:
                raise SchemaError(f"{where}: unknown key '{key}'")
        self.id = table.get("id")
        if not _is_u32(self.id):
            raise SchemaError(f"{where}: 'id' must be a 32-bit number")
        self.parents = table.get("parents", [])
        self.translatable = bool(table.get("translatable", False))
        self.choice = bool(table.get("choice", False))
        self.doc = table.get("doc", "")
        self.enums = self._read_enums(table.get("enums", {}))
        self.fields = self._read_fields(table.get("fields"))
        self._check_unique()
        used_enums = self._check_enum_fields()
        if self.choice:
            used_enums.add(self._check_choice())
        for e in self.enums:
            if e not in used_enums:
                raise SchemaError(f"{where}: enumeration '{e}' is not used by any field")

    def _read_enums(self, table):
        enums = {}
        for ename, keys in table.items():
            if not isinstance(keys, list) or not keys or not all(isinstance(k, str) for k in keys):
                raise SchemaError(f"{self.where}: enumeration '{ename}' needs a list of key texts")
            if len(keys) > 127:
                raise SchemaError(f"{self.where}: enumeration '{ename}' has more keys than a signed byte holds")
            if len(set(keys)) != len(keys):
                raise SchemaError(f"{self.where}: enumeration '{ename}' repeats a key")
            enums[ename] = keys
        return enums

    def _read_fields(self, rows):
        if not isinstance(rows, list):
            raise SchemaError(f"{self.where}: 'fields' must be a list of rows")
        written = []
        for row in rows:
            if not isinstance(row, list) or len(row) not in (6, 7):
                raise SchemaError(f"{self.where}: each field row has six columns (and optional options): {row!r}")
            options = row[6] if len(row) == 7 else {}
            if not isinstance(options, dict) or not set(options) <= {"xml", "secret"}:
                raise SchemaError(f"{self.where}: unknown field options {options!r}")
            written.append(Field(self, row[:6], options))
        # Table order is the written order: attributes first.  Set-bit order puts
        # the child-element fields first, then the attributes.
        seen_element = False
        for f in written:
            if f.attribute and seen_element:
                raise SchemaError(f"{f.where}: attributes must come first in the table")
            seen_element |= not f.attribute
        fields = [f for f in written if not f.attribute] + [f for f in written if f.attribute]
        if len(fields) > MAX_FIELDS:
            raise SchemaError(f"{self.where}: more than {MAX_FIELDS} fields")
        return fields

    def _check_unique(self):
        for what, value_of in (("field", lambda f: f.name), ("XML name", lambda f: f.xml_name)):
            values = [value_of(f) for f in self.fields]
            for v in values:
                if values.count(v) > 1:
                    raise SchemaError(f"{self.where}: duplicate {what} '{v}'")
        tags = [f.tag for f in self.fields]
        for f in self.fields:
            if tags.count(f.tag) > 1:
                raise SchemaError(f"{f.where}: tag 0x{f.tag:08x} is used twice in the class")

    def _check_enum_fields(self):
        used = set()
        for f in self.fields:
            if f.enum is None:
                continue
            if f.enum not in self.enums:
                raise SchemaError(f"{f.where}: enumeration '{f.enum}' is not defined in the class")
            if f.enum != f.name:
                raise SchemaError(f"{f.where}: an enumeration field is named like its enumeration")
            used.add(f.enum)
            if f.has_default and f.default not in self.enums[f.enum]:
                raise SchemaError(f"{f.where}: default '{f.default}' is not a key of '{f.enum}'")
        return used

    def _check_choice(self):
        cname = self.choice_enum
        kinds = [f.kind.name for f in self.fields]
        if self.enums.get(cname) != [f.name for f in self.fields]:
            raise SchemaError(f"{self.where}: a choice class needs enumeration '{cname}' with its field names as keys")
        if not 1 <= len(kinds) <= 2 or kinds[-1] != "element":
            raise SchemaError(f"{self.where}: a choice has an optional enumeration branch and one element branch")
        if len(kinds) == 2 and kinds[0] != "enum":
            raise SchemaError(f"{self.where}: the first of two choice branches is the enumeration")
        if any(f.required or f.has_default or f.attribute for f in self.fields):
            raise SchemaError(f"{self.where}: choice branches are optional, without defaults or attributes")
        return cname

    @property
    def choice_enum(self):
        return "Choice" + self.name if self.choice else None


def load_schema(schema_dir, settings):
    classes = {}
    files = sorted(f for f in os.listdir(schema_dir) if f.endswith(".toml"))
    if not files:
        raise SchemaError(f"{schema_dir}: no schema files")
    for fname in files:
        try:
            with open(os.path.join(schema_dir, fname), "rb") as fh:
                data = tomllib.load(fh)
        except tomllib.TOMLDecodeError as e:
            raise SchemaError(f"{fname}: {e}") from None
        for name, table in data.items():
            if not isinstance(table, dict):
                raise SchemaError(f"{fname}: top-level key '{name}' must be a class table")
            if name in classes:
                raise SchemaError(f"{fname}: class '{name}' is already defined in {classes[name].file}")
            classes[name] = ElementClass(fname, name, table, settings)
    _check_tags_and_children(classes)
    _check_ids(classes)
    _check_parents(classes)
    _check_no_cycle(classes)
    return classes


def _check_tags_and_children(classes):
    tags = {}
    for c in classes.values():
        for f in c.fields:
            key = (f.name, f.kind.name, f.attribute)
            if key in tags and tags[key][0] != f.tag:
                other = tags[key][1]
                raise SchemaError(
                    f"{f.where}: tag 0x{f.tag:08x} differs from 0x{tags[key][0]:08x} "
                    f"of the same field in [{other.name}] ({other.file})")
            tags.setdefault(key, (f.tag, c))
            if f.child is not None and f.child not in classes:
                raise SchemaError(f"{f.where}: class '{f.child}' is not defined")


def _check_ids(classes):
    ids = {}
    for c in classes.values():
        if c.id in ids:
            raise SchemaError(f"{c.where} has the same id as [{ids[c.id]}]")
        ids[c.id] = c.name


def _check_parents(classes):
    for c in classes.values():
        for p in c.parents:
            m = re.fullmatch(r"(\w+)\.(\w+)( \(list\))?", p)
            if not m:
                raise SchemaError(f"{c.where} parent '{p}' is not 'Class.Field'")
            parent = classes.get(m.group(1))
            if parent is None:
                continue  # a parent from a family that is not part of this schema set
            field = next((f for f in parent.fields if f.name == m.group(2)), None)
            want = "list" if m.group(3) else "element"
            if field is None or field.child != c.name or field.kind.name != want:
                raise SchemaError(f"{c.where} parent '{p}' does not hold it as {want}")


def _check_no_cycle(classes):
    """Every recursive operation must end: no class contains itself."""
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
