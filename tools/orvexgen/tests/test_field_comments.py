"""Each field's accessor group in a generated header opens with a line that
tells a host what the field takes: use, default, valid values, XML name and
whether it is a secret, never a secret's value; a required field's group goes
on with what Check and the writers do while it is not set."""

import unittest

from schema_fixture import load
from generator.header import header

SCHEMA = r"""
[Probe]
id = 1
enums = { Mode = ["Fast", "Slow mode"], Gear = ["Low", "High"] }
fields = [
  ["name",     "string attribute", "required", "-",       "not null",     1],
  ["Port",     "int",              "required", 5140,      "1..65535",     2],
  ["Retries",  "uint",             "optional", "-",       "any",          3],
  ["Mode",     "enum Mode",        "optional", "Fast",    "key",          4],
  ["Dir",      "string",           "required", 'C:\',     "not null",     5],
  ["Password", "string",           "required", "hunter2", "not null",     6, { secret = true }],
  ["Res_A",    "bool",             "optional", "-",       "any",          7, { xml = "Res-A" }],
  ["Hosts",    "string list",      "optional", "-",       "no null item", 8],
  ["Child",    "element Child",    "required", "-",       "-",            9],
  ["Child2",   "list of Child2",   "optional", "-",       "-",            10],
  ["Flag",     "bool",             "required", "-",       "any",          12],
  ["Armed",    "bool",             "required", false,     "any",          13],
  ["Count",    "uint",             "required", "-",       "any",          14],
  ["Gear",     "enum Gear",        "required", "-",       "key",          15],
  ["Child3",   "list of Child3",   "required", "-",       "-",            16],
]
[Child]
id = 2
fields = [["On", "bool", "required", true, "any", 11]]
[Child2]
id = 3
fields = [["On", "bool", "required", false, "any", 11]]
[Child3]
id = 4
fields = [["On", "bool", "optional", "-", "any", 11]]
"""

FILL = "(ResetToDefault() sets it, orvex::fillRequiredDefaults() in a whole tree)"
CASES = [
    ("name", '// Required; no default; not null; XML attribute "name".',
     "// Check reports it until it is set; reads a null string until then, and the writers write an empty "
     "attribute."),
    ("Port", "// Required; default 5140; range 1..65535.",
     f"// Check reports it until it is set {FILL}; reads 5140 until then, and the writers write it, which reads "
     "back as set."),
    ("Retries", "// Optional; no default."),
    ("Mode", '// Optional; default "Fast"; one of Fast | Slow mode.'),
    # A default that ends in a backslash is spelled as in C++ and the line
    # ends in a period: the comment does not run on into the next line.
    ("Dir", r'// Required; default "C:\\"; not null.',
     f'// Check reports it until it is set {FILL}; reads "C:\\\\" until then, and the writers write it, which '
     "reads back as set."),
    ("Password", "// Required; default ***; not null; secret.",
     f"// Check reports it until it is set {FILL}; reads its default until then, and the writers write it, which "
     "reads back as set."),
    ("Res_A", '// Optional; no default; XML name "Res-A".'),
    ("Hosts", "// Optional; no null item."),
    ("Child", "// Required; child element.",
     "// Check checks it whether it is set or not; the writers write it once it is set."),
    ("Child2", "// Optional; list of child elements."),
    # A bool's default fills nothing: it is written only once it is set.
    ("Flag", "// Required; no default.",
     "// Check reports it until it is set; reads false and the writers leave it out until then."),
    ("Armed", "// Required; default false.",
     f"// Check reports it until it is set {FILL}; reads false and the writers leave it out until then."),
    # A number without a default is written as 0, which reads back as a value.
    ("Count", "// Required; no default.",
     "// Check reports it until it is set; reads 0 until then, and the writers write 0, which reads back as set."),
    ("Gear", "// Required; no default; one of Low | High.",
     "// Check reports it until it is set; reads GetInvalidGear() until then, and the writers write an empty "
     "element."),
    ("Child3", "// Required; list of child elements.", "// Check reports it while it is empty."),
]


class FieldCommentTest(unittest.TestCase):
    def test_each_accessor_group_opens_with_what_the_field_takes(self):
        text = header(load(SCHEMA)["Probe"])
        lines = [line.strip() for line in text.splitlines()]
        for field, *comment in CASES:
            with self.subTest(field=field):
                first = lines.index(f"bool Is{field}Set() const;")
                self.assertEqual(lines[first - len(comment):first], comment)
                self.assertFalse(lines[first - len(comment) - 1].startswith("//"))
        self.assertNotIn("hunter2", text)


if __name__ == "__main__":
    unittest.main()
