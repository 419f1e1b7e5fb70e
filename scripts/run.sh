#!/usr/bin/env bash
# Installs what is missing, builds the Release programs and starts the utility.
# Arguments are passed to vorn-utility (for example -EN). Before the program has a
# printer list of its own (build/files/PrinterList.txt), it starts in demo mode,
# with a virtual printer per model.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF
arguments=("$@")
if [[ ! -e "$root/build/files/PrinterList.txt" ]]; then
  echo "run.sh: no printer list yet: starting demo mode (start $root/build/vorn-utility for your own printers)" >&2
  arguments+=(--demo)
fi
exec "$root/build/vorn-utility" "${arguments[@]}"
