#!/usr/bin/env bash
# vornctl rfid against the RFID virtual printer over loopback TCP: read the
# tag, write and verify it, a tag that fails, no tag, the levels and their
# limits, and the calibration.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

rfid=$(start_tcp_sim Rowan-R --fault rfid-delay=100)
m=(--model Rowan-R)

[ "$(vornctl --port "$rfid" rfid read --length 4 "${m[@]}" | head -n 1)" = "E2801160" ] || fail "read"
expect_status 0 --port "$rfid" rfid write abCD0123 --verify "${m[@]}"
[ "$(head -n 1 "$work/out")" = "ABCD0123" ] || fail "verify printed '$(cat "$work/out")'"
[ "$(vornctl --port "$rfid" rfid read "${m[@]}" | head -n 1)" = "ABCD0123" ] || fail "read after the write"
expect_status 0 --port "$rfid" rfid write 00FF "${m[@]}"
expect_status 0 --port "$rfid" rfid power 150 "${m[@]}"
[ "$(vornctl --port "$rfid" getval rfid_power_level)" = "150" ] || fail "power not kept"
expect_status 0 --port "$rfid" rfid rssi " 20 " "${m[@]}"
expect_status 0 --port "$rfid" rfid calibrate "${m[@]}"

# Refused before anything is sent.
expect_status 2 --port "$rfid" rfid power 151 "${m[@]}"
grep -q 'from 0 to 150' "$work/err" || fail "power limit: $(cat "$work/err")"
expect_status 2 --port "$rfid" rfid rssi -1 "${m[@]}"
expect_status 2 --port "$rfid" rfid read --length 7 "${m[@]}"
expect_status 2 --port "$rfid" rfid write AB-CD "${m[@]}"
expect_status 2 --port "$rfid" rfid write ABCXZ1 "${m[@]}"
grep -q 'hexadecimal' "$work/err" || fail "tag data not hexadecimal: $(cat "$work/err")"
expect_status 2 --port "$rfid" rfid write ABC --verify "${m[@]}"

failing=$(start_tcp_sim Rowan-R --fault rfid-ng --fault rfid-delay=100)
expect_status 1 --port "$failing" rfid write ABCD --verify "${m[@]}"
grep -q 'writing the tag failed' "$work/err" || fail "failing verify: $(cat "$work/err")"
expect_status 1 --port "$failing" rfid read "${m[@]}"

empty=$(start_tcp_sim Rowan-R --fault rfid-no-tag --fault rfid-delay=100)
expect_status 1 --port "$empty" rfid read "${m[@]}"
grep -q 'reading the tag failed' "$work/err" || fail "no tag: $(cat "$work/err")"

echo "vornctl rfid read, wrote, verified and refused what it must"
