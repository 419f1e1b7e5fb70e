#!/usr/bin/env bash
# vornctl talks to the virtual printer over loopback TCP and over a
# pseudo-terminal named as a COM port, as an operator would.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

laurel=$(start_tcp_sim Laurel)
answer=$("$build/vornctl" --port "$laurel" send 1B 1B 08 --read 1)
[ "$answer" = "03 " ] || fail "protocol question over TCP answered '$answer'"

# A closed port: exit 1 and a message naming the port and the result.
expect_status 1 --port "NET,127.0.0.1:1" send 1B 1B 08 --read 1
grep -q "NET,127.0.0.1:1" "$work/err" || fail "message does not name the port: $(cat "$work/err")"
grep -q "result -2" "$work/err" || fail "message does not give the result: $(cat "$work/err")"

line=$(start_sim --pty --model Hawthorn)
[[ "$line" =~ ^pty\ (/dev/pts/[0-9]+)$ ]] || fail "first line was '$line'"
com=$("$build/vornctl" ports add "${BASH_REMATCH[1]}")
[[ "$com" =~ ^COM[0-9]+$ ]] || fail "ports add printed '$com'"
answer=$("$build/vornctl" --port "$com,BAUDRATE_115200" send 1B 1B 08 --read 1)
[ "$answer" = "01 " ] || fail "protocol question over $com answered '$answer'"
"$build/vornctl" ports | grep -q "^$com" || fail "ports does not list $com"

echo "vornctl reached the virtual printer over TCP and $com"
