"""Every broken schema fails with one message that names the file, the class
and the field, so that whoever edits a table finds the line at once."""

import os
import subprocess
import sys
import tempfile
import unittest

from schema_fixture import load
from generator.schema import SchemaError


def many_fields(count):
    rows = ",\n".join(f'  ["F{i}", "bool", "optional", "-", "any", {i}]' for i in range(count))
    return f"[Wide]\nid = 1\nfields = [\n{rows}\n]\n"


CASES = [
    ("unknown kind",
     """
     [Probe]
     id = 1
     fields = [["Speed", "float", "required", "-", "any", 1]]
     """,
     "family.toml: [Probe] field 'Speed': unknown kind 'float'"),
    ("duplicate field name",
     """
     [Probe]
     id = 1
     fields = [["Port", "int", "required", "-", "any", 1], ["Port", "int", "optional", "-", "any", 2]]
     """,
     "family.toml: [Probe]: duplicate field 'Port'"),
    ("duplicate XML name",
     """
     [Probe]
     id = 1
     fields = [["A_B", "bool", "required", "-", "any", 1, { xml = "A-B" }],
               ["A_C", "bool", "required", "-", "any", 2, { xml = "A-B" }]]
     """,
     "family.toml: [Probe]: duplicate XML name 'A-B'"),
    ("tag used twice in a class",
     """
     [Probe]
     id = 1
     fields = [["Host", "string", "required", "-", "not null", 7], ["Port", "int", "required", "-", "any", 7]]
     """,
     "family.toml: [Probe] field 'Host': tag 0x00000007 is used twice in the class"),
    ("same field with another tag in another class",
     """
     [Left]
     id = 1
     fields = [["Port", "int", "required", "-", "any", 7]]
     [Right]
     id = 2
     fields = [["Port", "int", "required", "-", "any", 8]]
     """,
     "family.toml: [Right] field 'Port': tag 0x00000008 differs from 0x00000007 "
     "of the same field in [Left] (family.toml)"),
    ("bool default that is a text",
     """
     [Probe]
     id = 1
     fields = [["Enabled", "bool", "required", "yes", "any", 1]]
     """,
     "family.toml: [Probe] field 'Enabled': default 'yes' does not fit kind 'bool'"),
    ("uint default below zero",
     """
     [Probe]
     id = 1
     fields = [["Count", "uint", "required", -1, "any", 1]]
     """,
     "family.toml: [Probe] field 'Count': default -1 does not fit kind 'uint'"),
    ("default outside the range",
     """
     [Probe]
     id = 1
     fields = [["Angle", "int", "required", 400, "0..360", 1]]
     """,
     "family.toml: [Probe] field 'Angle': default 400 lies outside 0..360"),
    ("enumeration default that is not a key",
     """
     [Probe]
     id = 1
     enums = { Mode = ["Text", "Binary"] }
     fields = [["Mode", "enum Mode", "required", "Both", "key", 1]]
     """,
     "family.toml: [Probe] field 'Mode': default 'Both' is not a key of 'Mode'"),
    ("default on a child element",
     """
     [Probe]
     id = 1
     fields = [["Inner", "element Inner", "optional", "x", "-", 1]]
     [Inner]
     id = 2
     fields = []
     """,
     "family.toml: [Probe] field 'Inner': a field of kind 'element' has no default"),
    ("default from a build setting that is not given",
     """
     [Probe]
     id = 1
     fields = [["Pwd", "string", "required", { setting = "PROBE_PASSWORD" }, "not null", 1, { secret = true }]]
     """,
     "family.toml: [Probe] field 'Pwd': build setting 'PROBE_PASSWORD' is not given (--setting PROBE_PASSWORD=VALUE)"),
    ("child class not defined",
     """
     [Probe]
     id = 1
     fields = [["Missing", "list of Missing", "optional", "-", "-", 1]]
     """,
     "family.toml: [Probe] field 'Missing': class 'Missing' is not defined"),
    ("containment cycle",
     """
     [Outer]
     id = 1
     fields = [["Middle", "element Middle", "optional", "-", "-", 1]]
     [Middle]
     id = 2
     fields = [["Inner", "list of Inner", "optional", "-", "-", 2]]
     [Inner]
     id = 3
     fields = [["Middle", "element Middle", "optional", "-", "-", 1]]
     """,
     "containment cycle: Inner -> Middle -> Inner"),
    ("class that holds itself",
     """
     [Node]
     id = 1
     fields = [["Node", "list of Node", "optional", "-", "-", 1]]
     """,
     "containment cycle: Node -> Node"),
    ("64 fields and one more", many_fields(65), "family.toml: [Wide]: more than 64 fields"),
]


class BrokenSchemaTest(unittest.TestCase):
    def test_each_fault_has_its_message(self):
        for name, toml, message in CASES:
            with self.subTest(name):
                with self.assertRaises(SchemaError) as caught:
                    load(toml)
                self.assertEqual(str(caught.exception), message)

    def test_64_fields_fit(self):
        self.assertEqual(len(load(many_fields(64))["Wide"].fields), 64)

    def test_command_line_reports_the_message_and_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "family.toml"), "w", encoding="utf-8") as fh:
                fh.write('[Probe]\nid = 1\nfields = [["Speed", "float", "required", "-", "any", 1]]\n')
            generator = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "orvexgen.py")
            run = subprocess.run([sys.executable, generator, "--schema", folder, "--check"],
                                 capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr, "orvexgen: schema error: family.toml: [Probe] field 'Speed': unknown kind 'float'\n")


if __name__ == "__main__":
    unittest.main()
