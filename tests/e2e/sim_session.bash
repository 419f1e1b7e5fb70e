# Shared by the end-to-end scripts (sourced, not a test of its own): a scratch
# folder holding the per-user folder, and virtual printers that are stopped when
# the script ends. The build folder is the script's first argument.
build=$1
work=$(mktemp -d)
export LOCALAPPDATA="$work/local/"
mkdir -p "$LOCALAPPDATA"

cleanup() {
  local pidfile
  for pidfile in "$work"/*.pid; do
    [ -e "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Starts a virtual printer with the given options and prints its first line.
# Its process id goes to a file, so the printers started inside command
# substitutions are stopped too.
start_sim() {
  local name="sim-$RANDOM$RANDOM"
  "$build/vorn-printer-sim" "$@" --exit-after-idle 30 >"$work/$name.out" 2>&1 &
  echo $! >"$work/$name.pid"
  for _ in $(seq 100); do
    [ -s "$work/$name.out" ] && break
    sleep 0.05
  done
  head -n 1 "$work/$name.out"
}

# Starts a virtual printer of the given model on a free loopback port and
# prints its port string.
start_tcp_sim() {
  local line
  line=$(start_sim --listen 127.0.0.1:0 --model "$@")
  [[ "$line" =~ ^listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "first line was '$line'"
  echo "NET,127.0.0.1:${BASH_REMATCH[1]}"
}

# Runs vornctl and fails the script unless it exits with the given status;
# its output is left in "$work/out" and "$work/err".
expect_status() {
  local want=$1
  shift
  set +e
  "$build/vornctl" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  set -e
  [ "$status" -eq "$want" ] || fail "'vornctl $*' exited $status, not $want: $(cat "$work/err")"
}
