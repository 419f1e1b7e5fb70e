#!/usr/bin/env bash
# Every test of the build has a time limit, so a test that waits for something
# that never comes (a window that never opens, a printer that never answers)
# fails instead of holding up the run.
set -euo pipefail
build=$1
ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
def limited(test):
    return any(p["name"] == "TIMEOUT" and float(p["value"]) > 0 for p in test.get("properties", []))
missing = [test["name"] for test in tests if not limited(test)]
if not tests or missing:
    print("tests without a time limit:", ", ".join(missing) if missing else "(no tests listed)")
    sys.exit(1)
print(len(tests), "tests have a time limit")
'
