#!/usr/bin/env bash
# vornctl render, no printer involved: a TSPL job of two labels becomes two
# one-bit PNG files at the stated size with its unknown command noted; a ZPL
# job at 300 dpi, an EPL label, a CPCL page and plain text; the same with
# --json; a label larger than any printer takes is refused; a wrong command
# line is a usage error.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

printf 'SIZE 40 mm,30 mm\r\nCLS\r\nBOX 10,10,300,200,3\r\nFOO 1\r\nPRINT 1\r\nCLS\r\nBAR 0,0,50,50\r\nPRINT 2\r\n' >"$work/job.prn"
vornctl render "$work/job.prn" --language TSPL --out "$work/label.png" >"$work/out"
grep -q '^line 4: unknown command FOO' "$work/out" || fail "the unknown command is not noted: $(cat "$work/out")"
grep -q "label.png: 320 x 240 dots, 1 copy" "$work/out" || fail "first label: $(cat "$work/out")"
grep -q "label-2.png: 320 x 240 dots, 2 copies" "$work/out" || fail "second label: $(cat "$work/out")"
[ "$(head -c 4 "$work/label.png" | tail -c 3)" = "PNG" ] || fail "no PNG written"
[ -s "$work/label-2.png" ] || fail "no second PNG written"

# --json: the labels with their files and sizes, and the notes with their lines.
vornctl --json render "$work/job.prn" --language TSPL --out "$work/label.png" >"$work/out.json"
python3 - "$work/out.json" "$work/label" <<'PYTHON' || fail "render --json: $(cat "$work/out.json")"
import json, sys
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 1
data = json.loads(lines[0])["data"]
assert [(l["out"], l["width"], l["height"], l["copies"]) for l in data["labels"]] == [
    (sys.argv[2] + ".png", 320, 240, 1), (sys.argv[2] + "-2.png", 320, 240, 2)]
assert data["notes"][0]["line"] == 4 and "FOO" in data["notes"][0]["text"]
assert data["refused"] is False and data["language"] == "TSPL" and data["dpi"] == 203
PYTHON

printf '^XA^PW600^LL300^FO20,20^GB100,100,3^FS^XZ' >"$work/job.zpl"
vornctl render "$work/job.zpl" --language ZPL --dpi 300 --out "$work/zpl.png" >"$work/out"
grep -q "zpl.png: 600 x 300 dots, 1 copy" "$work/out" || fail "ZPL label: $(cat "$work/out")"

printf 'N\r\nq400\r\nQ200,24\r\nA10,10,0,3,1,1,N,"EPL"\r\nP1\r\n' >"$work/job.epl"
vornctl render "$work/job.epl" --language EPL --out "$work/epl.png" >"$work/out"
grep -q "epl.png: 400 x 200 dots, 1 copy" "$work/out" || fail "EPL label: $(cat "$work/out")"

printf '! 0 200 200 100 1\r\nPW 300\r\nTEXT 7 0 10 10 CPCL\r\nPRINT\r\n' >"$work/job.cpcl"
vornctl render "$work/job.cpcl" --language CPCL --out "$work/cpcl.png" >"$work/out"
grep -q "cpcl.png: 300 x 100 dots, 1 copy" "$work/out" || fail "CPCL page: $(cat "$work/out")"

printf 'one\ntwo\n' >"$work/job.txt"
vornctl render "$work/job.txt" --language TEXT --out "$work/text.png" >"$work/out"
grep -q "text.png: 576 x 80 dots, 1 copy" "$work/out" || fail "plain text: $(cat "$work/out")"

printf 'SIZE 9000 mm,30 mm\r\nPRINT 1\r\n' >"$work/huge.prn"
expect_status 1 render "$work/huge.prn" --language TSPL --out "$work/huge.png"
grep -q 'the job is refused' "$work/err" || fail "the refusal is not said: $(cat "$work/err")"
[ ! -e "$work/huge.png" ] || fail "a label was written for a refused job"

expect_status 2 render "$work/job.prn" --out "$work/x.png"
expect_status 2 render "$work/job.prn" --language DPL --out "$work/x.png"
expect_status 2 render "$work/job.prn" --language TSPL
expect_status 2 render "$work/job.prn" --language TSPL --out "$work/x.png" --dpi 5000

echo "vornctl render wrote the labels and refused what it cannot draw"
