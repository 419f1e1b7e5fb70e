#!/usr/bin/env bash
# vornctl talks to the virtual printer over loopback TCP and over a
# pseudo-terminal named as a COM port, as an operator would.
set -euo pipefail
build=$1
work=$(mktemp -d)
export LOCALAPPDATA="$work/local/"
mkdir -p "$LOCALAPPDATA"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the virtual printer with the given front end and waits for its first line.
start_sim() {
  local out="$work/sim-$#-$RANDOM.out"
  "$build/vorn-printer-sim" "$@" --exit-after-idle 30 >"$out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$out" ] && break
    sleep 0.05
  done
  head -n 1 "$out"
}

fail() { echo "FAIL: $*"; exit 1; }

line=$(start_sim --listen 127.0.0.1:0 --model Laurel)
[[ "$line" =~ ^listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "first line was '$line'"
port=${BASH_REMATCH[1]}

answer=$("$build/vornctl" --port "NET,127.0.0.1:$port" send 1B 1B 08 --read 1)
[ "$answer" = "03 " ] || fail "protocol question over TCP answered '$answer'"

# A closed port: exit 1 and a message naming the port and the result.
set +e
"$build/vornctl" --port "NET,127.0.0.1:1" send 1B 1B 08 --read 1 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "refused connection exited $status"
grep -q "NET,127.0.0.1:1" "$work/err" || fail "message does not name the port: $(cat "$work/err")"
grep -q "result -2" "$work/err" || fail "message does not give the result: $(cat "$work/err")"

line=$(start_sim --pty --model Hawthorn)
[[ "$line" =~ ^pty\ (/dev/pts/[0-9]+)$ ]] || fail "first line was '$line'"
com=$("$build/vornctl" ports add "${BASH_REMATCH[1]}")
[[ "$com" =~ ^COM[0-9]+$ ]] || fail "ports add printed '$com'"
answer=$("$build/vornctl" --port "$com,BAUDRATE_115200" send 1B 1B 08 --read 1)
[ "$answer" = "01 " ] || fail "protocol question over $com answered '$answer'"
"$build/vornctl" ports | grep -q "^$com" || fail "ports does not list $com"

echo "vornctl reached the virtual printer over TCP and $com"
