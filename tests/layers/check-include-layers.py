#!/usr/bin/env python3
"""Fails when a file of the library or the tool includes a header from a layer
above its own. Each layer is a folder and may include only itself and the
layers below it; a public header belongs to the layer that implements it.

Usage: check-include-layers.py SOURCE_DIR
"""

import os
import re
import sys

# From the bottom up; folders on one line share a layer.
LAYERS = [
    ("base layer", ["src/kolderix"]),
    ("runtime", ["src/runtime"]),
    ("serialization and validation", ["src/serialization", "src/validation"]),
    ("documents", ["src/documents"]),
    ("editing", ["src/editing"]),
    ("tool", ["tools/orvexcfg"]),
]

# Public headers by the layer they belong to. The generated element classes
# (every <orvex/Name.h> not listed here) are runtime. The library's own
# headers are named from src/ (<runtime/Descriptors.h>) and belong to their
# folder's layer; the tool, a host like any other, includes none of them.
PUBLIC = {
    "base layer": ["VANTEL/Exceptions.h", "VANTEL/IVTObject.h", "VANTEL/Logger.h", "orvex/Export.h",
                   "orvex/Version.h"],
    "runtime": ["orvex/Element.h", "orvex/Descriptors.h", "orvex/Reflection.h", "orvex/Walk.h", "orvex/Paths.h",
                "orvex/FieldText.h", "orvex/Defaults.h", "orvex/Finding.h"],
    "serialization and validation": ["orvex/XmlCharacters.h", "orvex/DocumentEncoding.h"],
    "documents": ["orvex/Documents.h", "orvex/FileReplacement.h", "orvex/DocumentCheck.h", "OrvexDB.h"],
    "editing": ["orvex/DocumentEditor.h"],
    "tool": ["OrvexDataBinder.h"],
}

LEVEL = {name: level for level, (name, _) in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_level(path):
    for level, (_, folders) in enumerate(LAYERS):
        if any(path == f or path.startswith(f + "/") for f in folders):
            return level
    return None


def public_level(header, root):
    for name, headers in PUBLIC.items():
        if header in headers:
            return LEVEL[name]
    if os.path.exists(os.path.join(root, "src", header)):
        return folder_level("src/" + header)
    if header.startswith(("orvex/", "VANTEL/")) or header == "OrvexDB.h":
        if os.path.exists(os.path.join(root, "include", header)):
            return "unknown"  # a header in include/ that the table above does not place
        return LEVEL["runtime"]  # a generated element class
    return None  # Qt, the standard library, the system


def main():
    root = os.path.abspath(sys.argv[1])
    problems = []
    for _, folders in LAYERS:
        for folder in folders:
            for directory, _, files in os.walk(os.path.join(root, folder)):
                for name in sorted(files):
                    if not name.endswith((".cpp", ".h")):
                        continue
                    path = os.path.join(directory, name)
                    relative = os.path.relpath(path, root)
                    own = folder_level(relative)
                    with open(path, encoding="utf-8") as source:
                        for number, line in enumerate(source, 1):
                            match = INCLUDE.match(line)
                            if not match:
                                continue
                            quote, header = match.groups()
                            if quote == '"':
                                target = os.path.relpath(os.path.normpath(os.path.join(directory, header)), root)
                                level = folder_level(target)
                            else:
                                level = public_level(header, root)
                            where = f"{relative}:{number}: {header}"
                            if level == "unknown":
                                problems.append(f"{where}: a public header the layer table does not place")
                            elif own == LEVEL["tool"] and quote == "<" and os.path.exists(
                                    os.path.join(root, "src", header)):
                                problems.append(f"{where}: the tool includes a header the library does not install")
                            elif level is not None and level > own:
                                problems.append(f"{where}: the {LAYERS[own][0]} includes the {LAYERS[level][0]}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
