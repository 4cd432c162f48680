"""Loads a schema written inline, as one file in a scratch folder."""

import os
import sys
import tempfile
import textwrap

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from generator.schema import load_schema  # noqa: E402

FILE = "family.toml"


def load(toml, settings=None):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, FILE), "w", encoding="utf-8") as fh:
            fh.write(textwrap.dedent(toml))
        return load_schema(folder, settings or {})
