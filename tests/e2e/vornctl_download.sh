#!/usr/bin/env bash
# vornctl stores a font and sends a font library to the virtual printer over
# loopback TCP with the same senders as the font dialogs, and names the frame
# and the reason when the printer refuses one.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

head -c 5000 /dev/urandom >"$work/simkai.ttf"
head -c 3000 /dev/urandom >"$work/library.bin"

hornbeam=$(start_tcp_sim Hornbeam --journal "$work/journal.log")
expect_status 0 --port "$hornbeam" download font "$work/simkai.ttf"
grep -q "^stored E_simkai.ttf (5000 bytes, 5 frames)$" "$work/out" || fail "font download printed: $(cat "$work/out")"
grep -q "^capacity: [0-9]* used, [0-9]* remaining$" "$work/out" || fail "no capacity line: $(cat "$work/out")"
list=$("$build/vornctl" --port "$hornbeam" getval fonts)
[[ "$list" == *E_simkai.ttf* ]] || fail "the printer lists '$list'"

expect_status 0 --port "$hornbeam" download fontlib "$work/library.bin" --charset GBK --fast
grep -q "^sent the gbk font library (3000 bytes, 3 frames)$" "$work/out" || fail "font library printed: $(cat "$work/out")"

refusing=$(start_tcp_sim Hornbeam --fault ack-status=2)
expect_status 1 --port "$refusing" download font "$work/simkai.ttf" --storage ram --fast
grep -q "sending frame 2 failed: the printer refused the frame" "$work/err" || fail "refusal reported as: $(cat "$work/err")"

silent=$(start_tcp_sim Hornbeam --fault no-ack=0)
expect_status 1 --port "$silent" download fontlib "$work/library.bin" --charset big5
grep -q "sending frame 0 failed: no complete acknowledgement arrived" "$work/err" || fail "silence reported as: $(cat "$work/err")"

echo "vornctl stored a font and a font library and reported refused frames"
