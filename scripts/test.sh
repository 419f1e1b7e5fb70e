#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in three
# passes that must all pass: the Release build with the windows, the
# toolkit-free part under AddressSanitizer and UndefinedBehaviorSanitizer, and
# the toolkit-free part under ThreadSanitizer (the demo printers' threads and
# every other test that starts one). Warnings stop the build here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
timings=()

# pass NAME FOLDER [cmake options...]: builds FOLDER and runs its tests.
pass() {
  local name=$1 folder=$2
  shift 2
  local start
  start=$(date +%s)
  "$root/scripts/build.sh" "$folder" -DVORN_WERROR=ON "$@"
  ctest --test-dir "$folder" -j"$jobs" --output-on-failure
  timings+=("$name: $(( $(date +%s) - start )) s")
}

"$root/scripts/install-deps.sh"

pass release "$root/build" -DVORN_BUILD_TESTS=ON -DVORN_BUILD_BENCH=ON -DVORN_BUILD_UI=ON

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  pass address-and-undefined "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORN_SANITIZE=ON -DVORN_BUILD_UI=OFF -DVORN_BUILD_BENCH=OFF

TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  pass thread "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORN_TSAN=ON -DVORN_BUILD_UI=OFF -DVORN_BUILD_BENCH=OFF

printf 'Every pass passed:\n'
printf '  %s\n' "${timings[@]}"
