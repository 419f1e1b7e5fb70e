#!/usr/bin/env bash
# Installs what is missing, builds the Release programs and starts the utility.
# Arguments are passed to vorn-utility (for example -EN).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCH=OFF
exec "$root/build/vorn-utility" "$@"
