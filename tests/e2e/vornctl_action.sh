#!/usr/bin/env bash
# vornctl info and action against virtual printers over loopback TCP: each
# quick action sends the command the main window chooses for the model and
# its command language, a confirmation is never assumed, and the information
# rows come from the printer's answers.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

# Model, action, and the text the printer's journal must end with (cat -v).
cases=(
  "Hornbeam|selftest|SELFTEST^M"
  "Hornbeam|learn|ZZZLEARN^M"
  "Hornbeam|module-test|ZZZDENSITYTST^M"
  "Juniper|selftest|do \"configguration_page\"^M"
  "Juniper|learn|do \"calibrate_sensor\"^M"
  "Juniper|factory-reset|do \"factory_default\"^M"
  "Rowan|module-test|ZZZDENSITYTST^M"
  "Poplar|selftest|^](A^B^@^@^A"
  "Laurel|selftest|do \"configguration_page\"^M"
  "Laurel|factory-reset|do \"factory_default\"^M"
  "Willow|learn|ZZZLEARN^M"
  "Willow|factory-reset|^[!R"
)
for case in "${cases[@]}"; do
  IFS='|' read -r model action bytes <<<"$case"
  journal="$work/journal-$model-$action"
  port=$(start_tcp_sim "$model" --journal "$journal")
  expect_status 0 --port "$port" action "$action" --model "$model" --yes
  [[ "$(cat -v "$journal")" == *"$bytes" ]] || fail "$model $action sent '$(cat -v "$journal")'"
done

# Factory settings are never restored without --yes: nothing reaches the printer.
journal="$work/journal-unconfirmed"
port=$(start_tcp_sim Hornbeam --journal "$journal")
expect_status 2 --port "$port" action factory-reset --model Hornbeam
grep -q 'confirm it with --yes' "$work/err" || fail "unconfirmed reset: $(cat "$work/err")"
[ ! -s "$journal" ] || fail "an unconfirmed reset sent '$(cat -v "$journal")'"

# Rowan asks before front learning: without --yes nothing is sent.
journal="$work/journal-front"
rowan=$(start_tcp_sim Rowan --journal "$journal")
expect_status 2 --port "$rowan" action front-learn --model Rowan
grep -q 'confirmation' "$work/err" || fail "unconfirmed front learning: $(cat "$work/err")"
! grep -q 'front_ad\|ZZZ' "$journal" || fail "unconfirmed front learning sent '$(cat -v "$journal")'"
expect_status 0 --port "$rowan" action front-learn --model Rowan --yes
grep -q 'learning is complete' "$work/out" || fail "front learning: $(cat "$work/out")"

expect_status 1 --port "$port" action learn
grep -q 'name its model with --model' "$work/err" || fail "unlisted port: $(cat "$work/err")"
expect_status 2 --port "$port" action reboot --model Hornbeam
# The program's state is built from its own data files, found in files/ only.
mkdir "$work/data" && cp -r "$build/files/." "$work/data/"
expect_status 1 --files "$work/data" --port "$port" info --model Hornbeam
grep -q 'folder named files/' "$work/err" || fail "odd data folder: $(cat "$work/err")"

# The information rows: the production date where the model keeps one.
port=$(start_tcp_sim Juniper)
expect_status 0 --port "$port" info --model Juniper
grep -qx 'production date: 20260115' "$work/out" || fail "Juniper info: $(cat "$work/out")"
grep -qx 'firmware: .\+' "$work/out" || fail "Juniper info without firmware: $(cat "$work/out")"

# Laurel speaks CPCL through the key channel: its front learning and its
# information reach it over the port the action opened.
journal="$work/journal-laurel"
laurel=$(start_tcp_sim Laurel --journal "$journal")
expect_status 0 --port "$laurel" action front-learn --model Laurel --yes
grep -q 'learning is complete' "$work/out" || fail "Laurel front learning: $(cat "$work/out" "$work/err")"
grep -q 'getval "front_ad"' "$journal" || fail "Laurel front learning sent '$(cat -v "$journal")'"
expect_status 0 --port "$laurel" info --model Laurel
grep -qx 'print length: 3.86m' "$work/out" || fail "Laurel info: $(cat "$work/out" "$work/err")"
grep -qx 'firmware: Laurel 1.05.0' "$work/out" || fail "Laurel info: $(cat "$work/out" "$work/err")"

# A printer speaking ESC has no information window.
port=$(start_tcp_sim Poplar)
expect_status 1 --port "$port" info --model Poplar
grep -q 'command language' "$work/err" || fail "Poplar info: $(cat "$work/err")"

echo "vornctl action and info sent the chosen commands and read the information"
