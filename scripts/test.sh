#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Then, while
# the whole run stays well inside 30 minutes on two cores, the toolkit-free
# tests run once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
start=$(date +%s)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

"$root/scripts/build.sh" "$root/build" -DVORN_BUILD_TESTS=ON -DVORN_BUILD_BENCH=ON -DVORN_BUILD_UI=ON
ctest --test-dir "$root/build" -j"$jobs" --output-on-failure

# The sanitizer pass takes about as long as the first one; start it only while
# twice the time spent so far still fits in the 30 minutes.
elapsed=$(( $(date +%s) - start ))
if [ $(( elapsed * 2 )) -gt 1800 ]; then
  echo "Skipping the sanitizer pass: ${elapsed}s spent, it would not fit in 30 minutes."
  exit 0
fi
"$root/scripts/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORN_SANITIZE=ON -DVORN_BUILD_UI=OFF -DVORN_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" -j"$jobs" --output-on-failure
