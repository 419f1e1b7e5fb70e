#!/usr/bin/env bash
# vornctl's protocol commands against the virtual printer over loopback TCP:
# language, version, named values, actions, and the failures an operator sees.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

hornbeam=$(start_tcp_sim Hornbeam)
laurel=$(start_tcp_sim Laurel)

[ "$(vornctl --port "$hornbeam" detect)" = "1 TSPL" ] || fail "Hornbeam detected as '$(vornctl --port "$hornbeam" detect)'"
[ "$(vornctl --port "$laurel" detect)" = "3 CPCL" ] || fail "Laurel detected as '$(vornctl --port "$laurel" detect)'"
[ "$(vornctl --port "$hornbeam" version)" = "2.0.3 beta 1" ] || fail "Hornbeam version '$(vornctl --port "$hornbeam" version)'"
[ "$(vornctl --port "$laurel" version)" = "1.5.0" ] || fail "Laurel version '$(vornctl --port "$laurel" version)'"

[ "$(vornctl --port "$hornbeam" getval ppl)" = "tsc" ] || fail "ppl read as '$(vornctl --port "$hornbeam" getval ppl)'"
vornctl --port "$hornbeam" setval wifi_name "Shop Floor" --lower
[ "$(vornctl --port "$hornbeam" getval wifi_name)" = "shop floor" ] || fail "lower-cased value not stored"
vornctl --port "$hornbeam" setval bt_name "Line-3"
[ "$(vornctl --port "$hornbeam" getval bt_name)" = "Line-3" ] || fail "value changed case"
vornctl --port "$hornbeam" do save_param
vornctl --port "$hornbeam" do delete LOGO.BMP

# Usage errors exit 2 and send nothing.
expect_status 2 --port "$hornbeam" setval bt_name 'a"b'
expect_status 2 --port "$hornbeam" getval
expect_status 2 --port "$hornbeam" getkey 70000 1
expect_status 2 --port "$hornbeam" setkey 5 --byte 300
expect_status 2 --port "$hornbeam" block write "$work/missing.bin"
expect_status 2 --port "$hornbeam" block
[ "$(vornctl --port "$hornbeam" getval bt_name)" = "Line-3" ] || fail "a refused setval reached the printer"

# A closed port: exit 1, naming the port and the result.
expect_status 1 --port "NET,127.0.0.1:1" getval dpi
grep -q "NET,127.0.0.1:1" "$work/err" || fail "message does not name the port: $(cat "$work/err")"
grep -q "result -2" "$work/err" || fail "message does not give the result: $(cat "$work/err")"
expect_status 1 --port "NET,127.0.0.1:1" version
grep -q "result -2" "$work/err" || fail "version message does not give the result: $(cat "$work/err")"

echo "vornctl protocol commands reached the virtual printers at $hornbeam and $laurel"
