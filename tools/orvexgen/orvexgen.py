#!/usr/bin/env python3
"""orvexgen: turns the schema tables (schema/*.toml) into thin C++ element classes.

Each element type becomes <out>/orvex/<Name>.h and <out>/orvex/<Name>.cpp: typed
accessors that forward to the runtime (orvex::Element), the nested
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
import sys

sys.dont_write_bytecode = True  # the generator runs from the source tree: leave it clean

from generator.outputs import outputs, write_if_changed
from generator.schema import SchemaError, load_schema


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
