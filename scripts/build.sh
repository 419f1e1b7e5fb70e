#!/usr/bin/env bash
# Configures and builds one build folder: build.sh FOLDER [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
# Paths inside the tree are hashed relative to it, so checkouts share the cache.
export CCACHE_BASEDIR=$root
shift
# Ninja schedules the whole tree at once (make builds one folder after another).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
