#!/usr/bin/env bash
# Configures (once), builds and installs the programs into install/.
# Incremental: a second run rebuilds only what changed.
#   scripts/build.sh [extra cmake options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
prefix="${INSTALL_DIR:-$root/install}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
fi
cmake --build "$build" -j"${JOBS:-2}"
cmake --install "$build" --strip >/dev/null
