# Shared by the USB end-to-end scripts (sourced, not a test of its own): the
# end-to-end session, and programs run with an emulated Vorn USB printer
# plugged in.
source "$(dirname "${BASH_SOURCE[0]}")/sim_session.bash"

# testbed [TESTBED OPTIONS...] -- COMMAND ARGS...
testbed() { "$build/vorn-usb-testbed" "$@"; }

# Runs "vornctl --port USB ARGS..." in a test bed with the given options (up
# to "--") and fails the script unless it exits with the given status; its
# output is left in "$work/out" and "$work/err".
# usb_expect_status STATUS [TESTBED OPTIONS...] -- ARGS...
usb_expect_status() {
  local want=$1
  shift
  local options=()
  while [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  shift
  set +e
  testbed "${options[@]}" -- "$build/vornctl" --port USB "$@" >"$work/out" 2>"$work/err"
  local status=$?
  set -e
  [ "$status" -eq "$want" ] || fail "'vornctl --port USB $*' exited $status, not $want: $(cat "$work/err")"
}

# Fails unless each time a program had the printer open (from an "open" in
# the test bed's event log to the next), the kernel's printer driver was
# detached before the interface was claimed, and the interface released and
# the driver attached again afterwards: on success and after a failure alike.
# A printer whose cable was pulled is exempt, since it went away.
check_driver_handover() {
  python3 - "$1" <<'PY' || fail "the kernel driver was not handed back: $(cat "$1")"
import sys
sessions = []
for line in open(sys.argv[1]).read().splitlines():
    if line == 'open':
        sessions.append([])
    elif sessions:
        sessions[-1].append(line)
if not sessions:
    sys.exit('the printer was never opened')
for events in sessions:
    if any(e.startswith('pulled after') for e in events):
        continue
    if events.count('detach usblp') != events.count('attach usblp'):
        sys.exit('the driver stayed detached: %s' % events)
    for at, event in enumerate(events):
        if event != 'claim 0':
            continue
        if 'detach usblp' not in events[:at]:
            sys.exit('claimed without detaching the driver: %s' % events)
        if 'release 0' not in events[at:]:
            sys.exit('not released: %s' % events)
        released = at + events[at:].index('release 0')
        if 'attach usblp' not in events[released:]:
            sys.exit('the driver was not attached after the release: %s' % events)
PY
}
