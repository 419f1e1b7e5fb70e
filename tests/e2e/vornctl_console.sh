#!/usr/bin/env bash
# vornctl's command console against a virtual printer over loopback TCP: the
# console's hexadecimal items (0x, commas, items of any length), text, the
# answer read after the console's wait, and a bad item refused with the
# console's error before anything is sent.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

linden=$(start_tcp_sim Linden --journal "$work/linden.journal")

# The protocol question (ESC: 00) and the real-time status request (12).
[ "$(vornctl --port "$linden" console 0x1B,0x1B,0x08 10 04 01 --read 16)" = "00 12 " ] ||
  fail "answer: $(vornctl --port "$linden" console 1B 1B 08 --read 16)"
# "11B" is sent as 1B, "0x40" as 40: the printer's reset bytes as data.
vornctl --port "$linden" console 11B 0x40
vornctl --port "$linden" console --text 'SELFTEST'
vornctl --port "$linden" console --text $'SELFTEST\r\n'

# A bad item: the console's error, exit 2, and not one byte more arrives.
before=$(wc -c <"$work/linden.journal")
expect_status 2 --port "$linden" console 1B 40 1G 0D
grep -q '^vornctl: Command Error!2|1G$' "$work/err" || fail "bad item: $(cat "$work/err")"
expect_status 2 --port "$linden" console --read 300 1B
expect_status 2 --port "$linden" console
[ "$(wc -c <"$work/linden.journal")" -eq "$before" ] || fail "a refused command reached the printer"

# Nothing answers a plain data byte: a read then fails.
expect_status 1 --port "$linden" console 1B 40 --read 8
grep -q 'no answer' "$work/err" || fail "no answer: $(cat "$work/err")"

expected=$(printf '\x1B\x1B\x08\x10\x04\x01\x1B\x40SELFTESTSELFTEST\r\n\x1B\x40')
[ "$(cat "$work/linden.journal")" = "$expected" ] || fail "journal: $(od -An -tx1 "$work/linden.journal")"
echo "vornctl console: ok"
