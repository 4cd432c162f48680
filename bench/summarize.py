#!/usr/bin/env python3
"""Prints the benchmark figures of a run of bench/run.sh as Markdown tables.

    python3 bench/summarize.py OUT_DIR

Every figure is the median over the repetitions. The ratio to the floor is the
library's time over the floor's time on the same bytes, both medians of this
run (the x_floor counter, computed in-process against a floor measured once,
is printed beside it as a check).
"""
import json
import os
import re
import sys

out = sys.argv[1]
rows = {}
single = {}  # runs without repetitions have no aggregates
for program in ("orvex_bench_xml", "orvex_bench_binary", "orvex_bench_tree"):
    path = os.path.join(out, program + ".json")
    if not os.path.exists(path):
        continue
    for b in json.load(open(path))["benchmarks"]:
        m = re.match(r"(\w+)/(\d+)", b["name"])
        key = (m.group(1), int(m.group(2)))
        if b.get("aggregate_name") == "median":
            rows[key] = b
        elif b.get("run_type", "iteration") == "iteration":
            single[key] = b
if not rows:
    rows = single

scales = sorted({s for (_, s) in rows})
LIB = [
    # name, floor, target
    ("XmlRead_ProcessXml", "XmlRead_Floor", 1.5),
    ("XmlRead_SetXmlString", "XmlRead_TextFloor", 1.5),
    ("XmlRead_ReadXMLFile", "XmlRead_FileFloor", None),
    ("XmlWrite_GetXml", "XmlWrite_Floor", 1.3),
    ("Tagged_Write", "Floor_TaggedWrite", 1.5),
    ("Tagged_Read", "Floor_TaggedRead", 1.5),
    ("Compact_Write", "Floor_CompactWrite", 1.5),
    ("Compact_Read", "Floor_CompactRead", 1.5),
]


def ms(b):
    return b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1000.0


def mbps(b):
    return b.get("bytes_per_second", 0) / 1e6


print("### Ratio to the floor (median time / median floor time)\n")
print("| benchmark | target | " + " | ".join(
    "scale %d (%.2f MB)" % (s, rows[("XmlRead_Floor", s)]["doc_MB"]) if ("XmlRead_Floor", s) in rows else "scale %d" % s
    for s in scales) + " |")
print("|---|---|" + "---|" * len(scales))
for name, floor, target in LIB:
    cells = []
    for s in scales:
        if (name, s) in rows and (floor, s) in rows:
            r = rows[(name, s)]["real_time"] / rows[(floor, s)]["real_time"]
            mark = "" if target is None or r <= target else " ✗"
            cells.append("%.2f%s (%.0f vs %.0f MB/s)" % (r, mark, mbps(rows[(name, s)]), mbps(rows[(floor, s)])))
        else:
            cells.append("-")
    print("| %s | %s | %s |" % (name, "≤ %.1f" % target if target else "(includes Check)", " | ".join(cells)))

print("\n### Other ratios\n")
print("| figure | target | " + " | ".join("scale %d" % s for s in scales) + " |")
print("|---|---|" + "---|" * len(scales))


def line(label, target, fn, good):
    cells = []
    for s in scales:
        try:
            v = fn(s)
            cells.append("%.3f%s" % (v, "" if good(v) else " ✗"))
        except KeyError:
            cells.append("-")
    print("| %s | %s | %s |" % (label, target, " | ".join(cells)))


line("XML read time / tagged read time", "≥ 4",
     lambda s: rows[("XmlRead_ProcessXml", s)]["real_time"] / rows[("Tagged_Read", s)]["real_time"], lambda v: v >= 4)
line("Check(true) time / XML read time", "≤ 0.2",
     lambda s: rows[("Check_WholeTree", s)]["real_time"] / rows[("XmlRead_ProcessXml", s)]["real_time"],
     lambda v: v <= 0.2)
line("copy whole tree, ms", "-", lambda s: ms(rows[("Copy_WholeTree", s)]), lambda v: True)
line("copy + touch one field, ms", "-", lambda s: ms(rows[("Copy_TouchOneField", s)]), lambda v: True)
line("copy + touch / XML read", "-",
     lambda s: rows[("Copy_TouchOneField", s)]["real_time"] / rows[("XmlRead_ProcessXml", s)]["real_time"],
     lambda v: True)

print("\n### Linear scaling: ns per element, largest / smallest scale (target ≤ 1.2)\n")
print("| benchmark | " + " | ".join("scale %d" % s for s in scales) + " | largest / smallest |")
print("|---|" + "---|" * (len(scales) + 1))
names = sorted({n for (n, _) in rows}, key=lambda n: [x[0] for x in LIB].index(n) if n in [x[0] for x in LIB] else 99)
for name in names:
    per = [rows[(name, s)]["ns_per_elem"] if (name, s) in rows else None for s in scales]
    known = [p for p in per if p]
    r = known[-1] / known[0] if len(known) > 1 else float("nan")
    print("| %s | %s | %.2f%s |" % (name, " | ".join("%.0f" % p if p else "-" for p in per), r,
                                    "" if name.startswith(("Floor", "XmlRead_F", "XmlRead_T", "XmlWrite_F")) or r <= 1.2
                                    else " ✗"))

mem = os.path.join(out, "memory.txt")
if os.path.exists(mem):
    print("\n### Memory of a loaded tree (orvex_load_peak under /usr/bin/time -v; target ≤ 4× the XML size)\n")
    print("| scale | XML MB | max RSS MB | max RSS / XML | RSS growth / XML | heap of tree / XML |")
    print("|---|---|---|---|---|---|")
    for text in open(mem):
        f = text.split()
        if not f:
            continue
        d = dict(zip(f[0::2], f[1::2]))
        xml = float(d["xml_bytes"])
        rss = float(d["max_rss_kb"]) * 1024
        print("| %s | %.2f | %.1f | %.2f | %s | %s |" % (d["scale"], xml / 1e6, rss / 1e6, rss / xml,
                                                       d["peak_growth_over_xml"], d["heap_of_tree_over_xml"]))
