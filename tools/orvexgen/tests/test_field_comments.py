"""Each field's accessor group in a generated header opens with one line that
tells a host what the field takes: use, default, valid values, XML name and
whether it is a secret, never a secret's value."""

import unittest

from schema_fixture import load
from generator.header import header

SCHEMA = r"""
[Probe]
id = 1
enums = { Mode = ["Fast", "Slow mode"] }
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
]
[Child]
id = 2
fields = [["On", "bool", "required", true, "any", 11]]
[Child2]
id = 3
fields = [["On", "bool", "required", false, "any", 11]]
"""

CASES = [
    ("name", '// Required; no default; not null; XML attribute "name".'),
    ("Port", "// Required; default 5140; range 1..65535."),
    ("Retries", "// Optional; no default."),
    ("Mode", '// Optional; default "Fast"; one of Fast | Slow mode.'),
    # A default that ends in a backslash is spelled as in C++ and the line
    # ends in a period: the comment does not run on into the next line.
    ("Dir", r'// Required; default "C:\\"; not null.'),
    ("Password", "// Required; default ***; not null; secret."),
    ("Res_A", '// Optional; no default; XML name "Res-A".'),
    ("Hosts", "// Optional; no null item."),
    ("Child", "// Required; child element."),
    ("Child2", "// Optional; list of child elements."),
]


class FieldCommentTest(unittest.TestCase):
    def test_each_accessor_group_opens_with_what_the_field_takes(self):
        text = header(load(SCHEMA)["Probe"])
        lines = [line.strip() for line in text.splitlines()]
        for field, comment in CASES:
            with self.subTest(field=field):
                first = lines.index(f"bool Is{field}Set() const;")
                self.assertEqual(lines[first - 1], comment)
        self.assertNotIn("hunter2", text)


if __name__ == "__main__":
    unittest.main()
