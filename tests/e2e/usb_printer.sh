#!/usr/bin/env bash
# With an emulated Vorn USB printer plugged in, vornctl lists it among the
# ports and reaches it through port "USB" (libusb, usbfs and all), at full and
# at high speed, with the answer the same printer gives over TCP.
set -euo pipefail
source "$(dirname "$0")/usb_session.bash"

testbed --model Hawthorn -- "$build/vornctl" ports >"$work/ports"
grep -q -P '^USB\t/dev/bus/usb/001/002\tVID_2E7C&PID_0001 ' "$work/ports" || fail "ports listed: $(cat "$work/ports")"

testbed --model Cedar -- "$build/vornctl" ports >"$work/ports"
grep -q -P '^USB\t/dev/bus/usb/001/002\tVID_2E7C&PID_14' "$work/ports" || fail "Cedar listed as: $(cat "$work/ports")"

tcp=$(start_tcp_sim Hawthorn)
expect_status 0 --port "$tcp" version
cp "$work/out" "$work/tcp-version"
for speed in --full-speed --high-speed; do
  options=(--model Hawthorn)
  [ "$speed" = --high-speed ] && options+=(--high-speed)
  usb_expect_status 0 "${options[@]}" -- version
  cmp -s "$work/out" "$work/tcp-version" || fail "$speed version: '$(cat "$work/out")', over TCP '$(cat "$work/tcp-version")'"
done

# The kernel's printer driver lets go of the interface while the port is
# open and gets it back when the port closes.
rm -f "$work/events"
usb_expect_status 0 --model Hawthorn --events "$work/events" -- version
[ "$(grep -c '^claim 0$' "$work/events")" -eq 1 ] || fail "the interface was not claimed once: $(cat "$work/events")"
check_driver_handover "$work/events"

echo "vornctl listed the emulated USB printer and read its version through port USB"
