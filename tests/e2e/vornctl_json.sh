#!/usr/bin/env bash
# vornctl --json as a production line reads it: every command prints exactly
# one JSON line a printer with "port", "command", "result", "message" and its
# "data", errors keep their exit codes, usage errors are objects too, and many
# printers give one line each with no table in between.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

# Keeps vornctl's stdout for check_all: exactly LINES lines, each one JSON
# object with the five keys in order and, for one printer, "result" equal to
# STATUS; then each Python condition holds, with `o` the first object and
# `objects` all of them. (One Python run checks them all at the end.)
checks=0
check_json() {
  checks=$((checks + 1))
  cp "$work/out" "$work/check-$checks.out"
  printf '%s\n' "$@" >"$work/check-$checks.args"
}

check_all() {
  python3 - "$work" "$checks" <<'PY' || exit 1
import json, sys
work, count = sys.argv[1], int(sys.argv[2])
for n in range(1, count + 1):
    text = open(f'{work}/check-{n}.out', encoding='utf-8').read()
    lines, status, *conditions = open(f'{work}/check-{n}.args', encoding='utf-8').read().split('\n')[:-1]
    try:
        rows = text.split('\n')
        assert text.endswith('\n') and len(rows) == int(lines) + 1, f'{len(rows) - 1} lines, not {lines}'
        objects = [json.loads(row) for row in rows[:-1]]
        for o in objects:
            assert list(o) == ['port', 'command', 'result', 'message', 'data'], list(o)
        o = objects[0]
        assert int(lines) > 1 or o['result'] == int(status), o['result']
        for condition in conditions:
            assert eval(condition), condition
    except (AssertionError, ValueError) as error:
        sys.exit(f'FAIL: check {n}: {error}: vornctl printed: {text}')
PY
}

hornbeam=$(start_tcp_sim Hornbeam)
silent=$(start_tcp_sim Hornbeam --fault no-answer)

"$build/vornctl" --help | grep -q -- '--json' || fail "the help does not list --json"

expect_status 0 --json --port "$hornbeam" version
check_json 1 0 "o['port'] == '$hornbeam'" "o['command'] == 'version'" "o['message'] == ''" \
  "o['data'] == {'version': '2.0.3 beta 1'}"

expect_status 0 --json --port "$hornbeam" status
check_json 1 0 "o['data'] == {'conditions': ['standby'], 'stops_printing': False}"

expect_status 0 --json --port "$hornbeam" info --model Hornbeam
check_json 1 0 "o['data']['print_length'] == '120.63 (m)'" "o['data']['firmware'] == 'V 2.0.3.Beta1'" \
  "o['data']['production_date'] is None"

expect_status 0 --json --port "$hornbeam" params read --model Hornbeam --out "$work/read.ini"
check_json 1 0 "o['command'] == 'params read'" "o['data']['settings']['cmbDensity'] == '2'" \
  "o['data']['file'] == '$work/read.ini'"
sed 's/^cmbDensity=2\(\r\?\)$/cmbDensity=4\1/' "$work/read.ini" >"$work/line.ini"
expect_status 0 --json --port "$hornbeam" params write "$work/line.ini" --model Hornbeam
check_json 1 0 "o['command'] == 'params write'" "o['data']['settings']['cmbDensity'] == '4'" \
  "o['data']['count'] == len(o['data']['settings'])"
expect_status 0 --json --port "$hornbeam" params read --model Hornbeam
check_json 1 0 "o['data']['settings']['cmbDensity'] == '4'"

head -c 1500 /dev/urandom >"$work/font.ttf"
expect_status 0 --json --port "$hornbeam" capacity
check_json 1 0 "o['data']['storage'] == 'flash'" "isinstance(o['data']['used'], int)"
used=$(grep -o '"used":[0-9]*' "$work/out" | cut -d: -f2)
expect_status 0 --json --port "$hornbeam" download font "$work/font.ttf"
check_json 1 0 "o['command'] == 'download font'" "o['data']['stored_name'] == 'E_font.ttf'" \
  "o['data']['bytes'] == 1500" "o['data']['frames'] == 2" "o['data']['time_ms'] >= 0" \
  "o['data']['capacity']['used'] == $used + 1500"
expect_status 0 --json --port "$hornbeam" files list fonts
check_json 1 0 "{'storage': 'flash', 'class': 'fonts', 'name': 'font.ttf'} in o['data']['files']"
expect_status 0 --json --port "$hornbeam" files delete fonts font.ttf
check_json 1 0 "o['data'] == {'class': 'fonts', 'storage': 'flash', 'name': 'E_font.ttf'}"

head -c 10000 /dev/urandom >"$work/fw.bin"
alder=$(start_tcp_sim Alder)
expect_status 0 --json --port "$alder" firmware ota "$work/fw.bin"
check_json 1 0 "o['command'] == 'firmware ota'" "o['data']['packets'] == 3" "o['data']['bytes'] == 10000" \
  "len(o['data']['crc32']) == 8" "o['data']['time_ms'] >= 0"

# The command's text and progress never reach stdout, on a terminal or not.
expect_status 0 --json --port "$hornbeam" console 0x1B,0x1B,0x08 10 04 01 --read 16
check_json 1 0 "o['command'] == 'console'" "o['data']['sent'] == '1B 1B 08 10 04 01'" "o['data']['answer'] != ''"

# Errors keep their exit codes and carry their message.
expect_status 1 --json --port "$silent" version
check_json 1 1 "o['port'] == '$silent'" "'reading the version' in o['message']"
grep -q 'reading the version' "$work/err" || fail "the error left stderr: $(cat "$work/err")"
expect_status 2 --json --port "$hornbeam" status --watch
check_json 1 2 "o['command'] == 'status'" "'--watch' in o['message']"
expect_status 2 --json --jobs 0 status
check_json 1 2 "o['port'] is None" "o['command'] is None" "'--jobs' in o['message']"
expect_status 2 --json frobnicate
check_json 1 2 "'frobnicate' in o['message']"

# Many printers: one line each, in the order they finish, and no table.
second=$(start_tcp_sim Hornbeam)
expect_status 1 --json --port "$hornbeam" --port "$silent" --port "$second" status
check_json 3 1 "sorted(x['port'] for x in objects) == sorted(['$hornbeam', '$silent', '$second'])" \
  "all(x['result'] == (1 if x['port'] == '$silent' else 0) for x in objects)" \
  "all((x['message'] != '') == (x['port'] == '$silent') for x in objects)"
grep -q "^$silent: vornctl: " "$work/err" || fail "the failure lost its port on stderr: $(cat "$work/err")"

check_all
echo "vornctl --json gave one JSON line a printer for every command tried"
