#!/usr/bin/env python3
"""check --format sarif and --format junit over an installation with planted
mistakes, read by what CI systems use: the SARIF must validate against the
SARIF 2.1.0 schema, the JUnit XML must read back in a JUnit reader, and both
must carry exactly the findings of the text report.

usage: check_ci_formats.py ORVEXCFG INSTALLATION SARIF_SCHEMA
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema
import junitparser

orvexcfg, installation, schema_path = (os.path.abspath(a) for a in sys.argv[1:4])
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([orvexcfg, *args], capture_output=True, text=True, cwd=work)


work = tempfile.mkdtemp()
try:
    shutil.copytree(installation, os.path.join(work, "site"))
    # Mistakes of the kinds a report carries: a value that reads as 0, a text read
    # as something else, an unknown element, and a file that is no document.
    ws02 = os.path.join(work, "site/south/ws02.xml")
    with open(ws02, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("<LoggingPort>9301</LoggingPort>", "<LoggingPort>abc</LoggingPort>")
    text = text.replace("<ShowCommentDialog>false</ShowCommentDialog>", "<ShowCommentDialog>no</ShowCommentDialog>")
    text = text.replace("<MyIPAddress>", "<MyIPAdress>x</MyIPAdress>\n            <MyIPAddress>")
    with open(ws02, "w", encoding="utf-8") as f:
        f.write(text)
    with open(os.path.join(work, "site/north/broken & odd.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<MachineConfiguration>\n  <HostName>X</Host>\n')

    plain = run("check", "site")
    expect(plain.returncode == 1, f"check exits {plain.returncode}")
    findings = [line for line in plain.stdout.splitlines() if re.match(r"^site/.*:\d+:\d+: ", line)]
    expect(len(findings) == 4, "four findings planted, the text report has:\n" + plain.stdout)

    # SARIF
    sarif_run = run("check", "--format", "sarif", "site")
    expect(sarif_run.returncode == 1, f"check --format sarif exits {sarif_run.returncode}")
    sarif = json.loads(sarif_run.stdout)
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    errors = sorted(jsonschema.Draft4Validator(schema).iter_errors(sarif), key=str)
    expect(not errors, "the SARIF does not validate: " + "; ".join(e.message for e in errors[:5]))
    expect(len(sarif["runs"]) == 1, "one run")
    run0 = sarif["runs"][0]
    rules = run0["tool"]["driver"]["rules"]
    expect(len({r["id"] for r in rules}) == len(rules), "each rule described once")
    results = run0["results"]
    reported = []
    for result in results:
        expect(rules[result["ruleIndex"]]["id"] == result["ruleId"], f"ruleIndex of {result['ruleId']}")
        location = result["locations"][0]["physicalLocation"]
        region = location["region"]
        uri = location["artifactLocation"]["uri"].replace("%20", " ").replace("%26", "&")
        reported.append(f"{uri}:{region['startLine']}:{region['startColumn']}: {result['level'].upper()}")
    expected = [re.match(r"^(.*?:\d+:\d+: [A-Z]+)", line).group(1) for line in findings]
    expect(reported == expected, f"SARIF results {reported} != text findings {expected}")

    # JUnit
    junit_run = run("check", "--format", "junit", "site")
    expect(junit_run.returncode == 1, f"check --format junit exits {junit_run.returncode}")
    junit_file = os.path.join(work, "report.xml")
    with open(junit_file, "w", encoding="utf-8") as f:
        f.write(junit_run.stdout)
    xml = junitparser.JUnitXml.fromfile(junit_file)
    cases = [case for suite in xml for case in suite]
    expect(len(cases) == 6, f"one test case per file: {len(cases)}")
    failed = {case.name: [r for r in case.result if isinstance(r, junitparser.Failure)] for case in cases}
    expect(len(failed["site/south/ws02.xml"]) == 3, "three failures in ws02")
    expect(len(failed["site/north/broken & odd.xml"]) == 1, "one failure in the broken file")
    expect(sum(len(f) for f in failed.values()) == 4, "one failure per finding")
    expect(all(not f for name, f in failed.items() if name.endswith(("ws01.xml", "df01.xml"))), "clean files pass")
finally:
    shutil.rmtree(work)

for failure in failures:
    print("FAIL:", failure)
print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
