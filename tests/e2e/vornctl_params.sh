#!/usr/bin/env bash
# vornctl params against the virtual printers of the two named-value
# families: read, change a value, write; the printer's journal must hold
# exactly the family's set sequence, and a bad file must send nothing.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

# Starts a virtual printer of the model with a journal and prints its port string.
start_journaled_sim() {
  local line
  line=$(start_sim --listen 127.0.0.1:0 --model "$1" --journal "$2")
  [[ "$line" =~ ^listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "first line was '$line'"
  echo "NET,127.0.0.1:${BASH_REMATCH[1]}"
}

# The setval and do commands of a journal, one a line.
set_sequence() { grep -a -o -E '(setval "[a-z_]+" "[^"]*"|do "[a-z_]+")' "$1" || true; }

# Oak: Hawthorn, with the density changed.
oak=$(start_journaled_sim Hawthorn "$work/oak.journal")
vornctl --port "$oak" params read --model Hawthorn --out "$work/oak.ini"
grep -q '^\[params\]' "$work/oak.ini" || fail "no params section: $(cat "$work/oak.ini")"
grep -q '^cmbDensity=8' "$work/oak.ini" || fail "density not read: $(cat "$work/oak.ini")"
sed -i 's/^cmbDensity=8/cmbDensity=12/' "$work/oak.ini"
[ -z "$(set_sequence "$work/oak.journal")" ] || fail "the read sent settings"
vornctl --port "$oak" params write "$work/oak.ini" --model Hawthorn
expected='setval "ppl" "tsc"
setval "bt_name" "Hawthorn"
setval "bt_pwd" "0000"
setval "media_power_up" "none"
setval "sw_ribbon" "off"
setval "reprint_after_error" "on"
setval "code_page" "437"
setval "media_sensor" "gap"
setval "density" "12"
setval "print_width" "832"
setval "print_height" "1200"
do "demo_logic_area"
setval "demo_star_y" "0"
setval "demo_star_x" "0"
setval "eth_dhcp" "on"
setval "heat_adj" "0"
setval "speed" "4"
setval "sensor_select" "transmissive"
setval "platenin_enter_pause" "off"
setval "print_mode" "tear"
setval "tear_off" "0"
do "save_param"
do "reset_printer"'
[ "$(set_sequence "$work/oak.journal")" = "$expected" ] || fail "Oak sequence: $(set_sequence "$work/oak.journal")"
[ "$(vornctl --port "$oak" getval density)" = "12" ] || fail "density not kept"

# compare and write --if-different send nothing while the printer holds every
# value of the file; a value that differs is named with both values, and
# --if-different then writes the family's sequence.
before=$(set_sequence "$work/oak.journal")
[ "$(vornctl --port "$oak" params compare "$work/oak.ini" --model Hawthorn)" = "" ] || fail "an unchanged file differs"
[ "$(vornctl --port "$oak" params write "$work/oak.ini" --if-different --model Hawthorn)" = \
  "the printer holds every setting of $work/oak.ini; nothing written" ] || fail "an unchanged file was not skipped"
sed 's/^cmbDensity=12/cmbDensity=6/' "$work/oak.ini" >"$work/oak6.ini"
[ "$(vornctl --port "$oak" params compare "$work/oak6.ini" --model Hawthorn)" = "cmbDensity: 12 -> 6" ] ||
  fail "compare printed: $(vornctl --port "$oak" params compare "$work/oak6.ini" --model Hawthorn)"
vornctl --json --port "$oak" params compare "$work/oak6.ini" --model Hawthorn | python3 -c '
import json, sys
data = json.loads(sys.stdin.read())["data"]
assert data["count"] == 1 and data["differences"] == {"cmbDensity": {"printer": "12", "file": "6"}}, data
' || fail "compare reported other differences"
[ "$(set_sequence "$work/oak.journal")" = "$before" ] || fail "compare or an unchanged write sent settings"
vornctl --port "$oak" params write "$work/oak6.ini" --if-different --model Hawthorn >/dev/null
[ "$(set_sequence "$work/oak.journal")" = "$before"$'\n'"${expected//\"12\"/\"6\"}" ] ||
  fail "--if-different wrote: $(set_sequence "$work/oak.journal")"
[ "$(vornctl --port "$oak" getval density)" = "6" ] || fail "density 6 not kept"
expect_status 2 --port "$oak" params compare "$work/unknown-yet.ini" --model Hawthorn
expect_status 2 --port "$oak" params compare --model Hawthorn
expect_status 2 --port "$oak" params read --if-different --model Hawthorn

# Maple: Juniper RT, switched to a fixed address.
maple=$(start_journaled_sim "Juniper RT" "$work/maple.journal")
vornctl --port "$maple" params read --model "Juniper RT" >"$work/maple.ini"
sed -i 's/^cmbDHCP=0/cmbDHCP=1/' "$work/maple.ini"
vornctl --port "$maple" params write "$work/maple.ini" --model "Juniper RT"
expected='setval "bt_name" "VornBT"
setval "bt_pwd" "0000"
setval "media_power_up" "none"
setval "reprint_after_error" "on"
setval "code_page" "850"
setval "media_sensor" "gap"
setval "density" "8"
setval "eth_dhcp" "off"
setval "sw_ribbon" "off"
setval "eth_ip" "192.0.2.10."
setval "eth_mask" "255.255.255.0."
setval "eth_gateway" "192.0.2.1."
setval "heat_adj" "0"
setval "speed" "4"
setval "ppl" "zpl"
setval "com_baud" "9600"
setval "com_wordlength" "8"
setval "com_parity" "none"
setval "com_stopbits" "1"
setval "sensor_select" "transmissive"
setval "platenin_enter_pause" "off"
setval "print_mode" "tear"
setval "tear_off" "0"
do "reset_printer"'
[ "$(set_sequence "$work/maple.journal")" = "$expected" ] || fail "Maple sequence: $(set_sequence "$work/maple.journal")"
[ "$(vornctl --port "$maple" getval eth_dhcp)" = "off" ] || fail "Maple did not keep DHCP off through the reset"

# A file that does not fit sends nothing: exit 2 naming the key.
before=$(set_sequence "$work/maple.journal")
sed 's/^cmbDensity=.*/cmbDensity=31/' "$work/maple.ini" >"$work/dense.ini"
expect_status 2 --port "$maple" params write "$work/dense.ini" --model "Juniper RT"
grep -q cmbDensity "$work/err" || fail "the key is not named: $(cat "$work/err")"
printf '[params]\r\ncmbSpeedOfLight=1\r\n' >"$work/unknown.ini"
expect_status 2 --port "$maple" params write "$work/unknown.ini" --model "Juniper RT"
grep -q cmbSpeedOfLight "$work/err" || fail "the unknown key is not named: $(cat "$work/err")"
expect_status 2 --port "$maple" params write "$work/missing.ini" --model "Juniper RT"
grep -q missing.ini "$work/err" || fail "the missing file is not named: $(cat "$work/err")"
[ "$(set_sequence "$work/maple.journal")" = "$before" ] || fail "a refused file reached the printer"

# A port without a listed printer needs --model.
expect_status 2 --port "$maple" params read

echo "vornctl params read and wrote the Oak and Maple virtual printers at $oak and $maple"
