#!/usr/bin/env python3
"""Checks that an LV2 bundle's description keeps every parameter's URI: hosts save automation and
parameter values of a project under these URIs, so a renamed one loses the user's settings.

The plug-in's writable and readable parameters must be exactly those of a committed list, each
declared an lv2:Parameter.

    tests/lv2/parameter_uris.py BUNDLE.lv2 PARAMETER_URIS.txt
"""
import pathlib
import subprocess
import sys

PLUGIN = "https://orvane.audio/plugins/tolvar"
WRITABLE = "http://lv2plug.in/ns/ext/patch#writable"
READABLE = "http://lv2plug.in/ns/ext/patch#readable"
TYPE = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type"
PARAMETER = "http://lv2plug.in/ns/lv2core#Parameter"


def triples(ttl):
    """The description as (subject, predicate, object) of URIs, through sordi's N-Triples."""
    run = subprocess.run(["sordi", "-i", "turtle", "-o", "ntriples", str(ttl), ttl.resolve().as_uri()],
                         capture_output=True, text=True, check=True)
    result = []
    for line in run.stdout.splitlines():
        parts = line.rstrip(" .").split(" ", 2)
        if len(parts) == 3:
            result.append(tuple(p.strip("<>") for p in parts))
    return result


def main():
    bundle, listed = pathlib.Path(sys.argv[1]), sys.argv[2]
    expected = pathlib.Path(listed).read_text().split()
    description = triples(bundle / "dsp.ttl")
    failures = []
    for predicate in (WRITABLE, READABLE):
        found = sorted(o for s, p, o in description if s == PLUGIN and p == predicate)
        if found != sorted(expected):
            missing = sorted(set(expected) - set(found))
            added = sorted(set(found) - set(expected))
            failures.append(f"{predicate}: missing {missing}, not in {listed}: {added}")
    declared = {s for s, p, o in description if p == TYPE and o == PARAMETER}
    failures += [f"{uri} is not declared an lv2:Parameter" for uri in expected if uri not in declared]
    for failure in failures:
        print(failure)
    print(f"{len(expected)} parameter URIs checked in {bundle / 'dsp.ttl'}: {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
