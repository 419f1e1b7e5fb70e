#!/usr/bin/env bash
# vornctl status against virtual printers over loopback TCP: the conditions
# as words, exit 3 for one that stops printing, and --watch following a
# printer whose cover opens during the session.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

idle=$(start_tcp_sim Hornbeam)
[ "$(vornctl --port "$idle" status)" = "standby" ] || fail "idle printer: '$(vornctl --port "$idle" status)'"

busy=$(start_tcp_sim Hornbeam --status 3006)
expect_status 3 --port "$busy" status
[ "$(cat "$work/out")" = "standby
printing
illegal-command
cover-open" ] || fail "status 3006 listed as '$(cat "$work/out")'"

# The cover opens after the third status question: --watch shows standby,
# then the change, and stops there.
opening=$(start_tcp_sim Hornbeam --fault cover-open-after=3)
expect_status 3 --port "$opening" status --watch
[ "$(cat "$work/out")" = "standby
--
standby
cover-open
--" ] || fail "watch printed '$(cat "$work/out")'"

short=$(start_tcp_sim Hornbeam --fault short-answer)
expect_status 1 --port "$short" status
grep -q 'no 20-byte status block' "$work/err" || fail "short block: $(cat "$work/err")"
expect_status 2 --port "$idle" status --loop

echo "vornctl status listed the conditions and followed the cover opening"
