#!/usr/bin/env python3
"""Validates an LV2 bundle's description against the LV2 schemas with lv2_validate (Debian's lv2-dev,
with sordi).

Passes when lv2_validate reports no error except the ones JUCE's generator writes on purpose and
tools/FixLv2Description.cpp keeps: port-group and port-property statements on the plug-in's own
parameters, which the schema allows on ports only and JUCE's LV2 host reads on parameters.

    tests/lv2/validate_description.py BUNDLE.lv2 PARAMETER_URIS.txt
"""
import pathlib
import subprocess
import sys

PORT_ONLY = "Subject not in domain <http://lv2plug.in/ns/lv2core#Port>"
KEPT_PREDICATES = {
    "http://lv2plug.in/ns/ext/port-groups#group",
    "http://lv2plug.in/ns/lv2core#portProperty",
}


def parse_errors(output):
    """Each error: its message, then its subject, predicate and object, one per indented line."""
    errors = []
    for line in output.splitlines():
        if line.startswith("error: "):
            errors.append({"message": line[len("error: "):].strip(), "terms": []})
        elif errors and line.startswith(" ") and line.strip():
            errors[-1]["terms"].append(line.strip())
    return errors


def is_kept(error, parameters):
    terms = error["terms"]
    return (error["message"] == PORT_ONLY and len(terms) == 3
            and terms[0] in parameters and terms[1] in KEPT_PREDICATES)


def main():
    bundle = pathlib.Path(sys.argv[1])
    parameters = set(pathlib.Path(sys.argv[2]).read_text().split())
    files = sorted(str(f) for f in bundle.glob("*.ttl"))
    if not files:
        print(f"no description in {bundle}")
        return 1

    run = subprocess.run(["lv2_validate", *files], capture_output=True, text=True)
    output = run.stdout + run.stderr
    if "Found " not in output:
        print(output)
        print("lv2_validate did not finish its check")
        return 1

    errors = parse_errors(output)
    refused = [e for e in errors if not is_kept(e, parameters)]
    for e in refused:
        print("error:", e["message"], *e["terms"], sep="\n  ")
    print(f"lv2_validate {bundle}: {len(errors)} errors, {len(errors) - len(refused)} of them "
          f"JUCE's port statements on parameters, {len(refused)} others")
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main())
