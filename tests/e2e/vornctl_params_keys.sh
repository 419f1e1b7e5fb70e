#!/usr/bin/env bash
# vornctl params against the virtual printers of the two numeric-key
# families, each keeping its settings in a state file: read, change values,
# write, start the printer again from its state file and read back what it
# kept. Rowan saves with "save_param_zone" before its restart; Alder keeps
# each key as it is set and is only restarted.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

# Starts a virtual printer of the model with a state file and a journal and
# prints its port string.
start_kept_sim() {
  local line
  line=$(start_sim --listen 127.0.0.1:0 --model "$1" --state "$2" --journal "$3")
  [[ "$line" =~ ^listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "first line was '$line'"
  echo "NET,127.0.0.1:${BASH_REMATCH[1]}"
}

stop_sims() {
  local pidfile
  for pidfile in "$work"/*.pid; do
    kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile"
  done
}

# The do commands of a journal, one a line.
actions() { grep -a -o -E 'do "[a-z_]+"' "$1" || true; }

# Waits until the printer has journaled the do commands (vornctl may end
# before the printer has taken the last bytes) or they can no longer come.
wait_for_actions() {
  for _ in $(seq 100); do
    [ "$(actions "$1")" = "$2" ] && return
    sleep 0.05
  done
}

# model, changes (sed script), the do commands the write must end with
round_trip() {
  local model=$1 changes=$2 expected=$3 name=${1// /_}
  local port
  port=$(start_kept_sim "$model" "$work/$name.state" "$work/$name.journal")
  vornctl --port "$port" params read --model "$model" --out "$work/$name.ini"
  sed -i "$changes" "$work/$name.ini"
  vornctl --port "$port" params write "$work/$name.ini" --model "$model" 2>"$work/$name.err"
  wait_for_actions "$work/$name.journal" "$expected"
  [ "$(actions "$work/$name.journal")" = "$expected" ] || fail "$model commands: $(actions "$work/$name.journal")"
  stop_sims
  port=$(start_kept_sim "$model" "$work/$name.state" "$work/$name.again.journal")
  vornctl --port "$port" params read --model "$model" --out "$work/$name.again.ini"
  diff "$work/$name.ini" "$work/$name.again.ini" >/dev/null ||
    fail "$model did not keep its settings: $(diff "$work/$name.ini" "$work/$name.again.ini")"
  stop_sims
}

round_trip Laurel 's/^cmbDensity=[-0-9]*/cmbDensity=12/; s/^txtPrintToStop=[-0-9]*/txtPrintToStop=-3/; s/^txtBTPWD=[-0-9]*/txtBTPWD=4321/' \
  'do "save_param_zone"
do "reset_printer"'
round_trip Alder-C 's/^cmbDensity=[-0-9]*/cmbDensity=3/; s/^txtPrintToStop=[-0-9]*/txtPrintToStop=-1/; s/^txtMinStudyPaperLength=[-0-9]*/txtMinStudyPaperLength=120/' \
  'do "reset_printer"'

# A minimum learning length outside 8 to 999 sends nothing.
port=$(start_kept_sim Alder-C "$work/refused.state" "$work/refused.journal")
vornctl --port "$port" params read --model Alder-C --out "$work/refused.ini"
sed -i 's/^txtMinStudyPaperLength=[-0-9]*/txtMinStudyPaperLength=1000/' "$work/refused.ini"
expect_status 2 --port "$port" params write "$work/refused.ini" --model Alder-C
[ -z "$(actions "$work/refused.journal")" ] || fail "a refused file reached the printer"

echo "vornctl params read, wrote and read back the Rowan and Alder virtual printers"
