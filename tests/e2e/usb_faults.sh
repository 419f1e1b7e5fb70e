#!/usr/bin/env bash
# Each fault of the emulated USB printer ends the command with the operator's
# message naming the step (no wait outlasts its limit: a hung transfer ends at
# libusb's time limit), the port is released and the kernel's driver handed
# back, and once the fault has cleared the next command reaches the printer.
# A fault that clears within the port's own retries is not an error at all.
set -euo pipefail
source "$(dirname "$0")/usb_session.bash"

head -c 65536 /dev/urandom >"$work/font.ttf"
tcp=$(start_tcp_sim Hawthorn)
expect_status 0 --port "$tcp" version
cp "$work/out" "$work/version"

# FAULT|STATUS|COMMAND|MESSAGE: the first command's exit status and a
# pattern its error output must hold (nothing for success).
cases=(
  "pull-after=20000|1|download font $work/font.ttf|sending frame [0-9]+ failed: the frame could not be written"
  "stall-out|1|version|reading the version failed with result -1"
  "stall-in|1|version|reading the version failed with result -1"
  "hang|1|version|reading the version \(no valid answer\) failed"
  "busy=5|1|version|the printer is in use by another program"
  "refuse-detach=5|1|version|the printer is in use by another program"
  "busy=2|0|version|"
  "refuse-detach=1|0|version|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r fault want command message <<<"$row"
  read -r -a args <<<"$command"
  rm -f "$work/events"
  set +e
  testbed --model Hawthorn --fault "$fault" --events "$work/events" -- bash -c \
    '"$0" --port USB "$@" >/dev/null 2>"'"$work/err"'"; echo $? >"'"$work/status"'"
     "$0" --port USB version >"'"$work/out"'" 2>"'"$work/err.after"'"' "$build/vornctl" "${args[@]}"
  set -e
  [ "$(cat "$work/status")" -eq "$want" ] || fail "$fault: '$command' exited $(cat "$work/status"), not $want: $(cat "$work/err")"
  if [ -n "$message" ]; then
    grep -E -q "^vornctl: USB: .*$message" "$work/err" || fail "$fault: '$command' reported: $(cat "$work/err")"
  fi
  cmp -s "$work/out" "$work/version" || fail "$fault: the next command got '$(cat "$work/out")': $(cat "$work/err.after")"
  check_driver_handover "$work/events"
done

echo "every fault of the USB printer was reported, released the port and cleared"
