#!/usr/bin/env bash
# Configures (once), builds and installs the programs into install/.
# Incremental: a second run rebuilds only what changed.
#   scripts/build.sh [extra cmake options]
#   PROGRAMS_ONLY=1 scripts/build.sh   builds the two programs alone, not the
#                                      tests (what starting the editor needs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
prefix="${INSTALL_DIR:-$root/install}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
fi
if [ "${PROGRAMS_ONLY:-0}" = 1 ]; then
  cmake --build "$build" -j"${JOBS:-2}" --target KV_TE3 Quenpad1
else
  cmake --build "$build" -j"${JOBS:-2}"
fi
cmake --install "$build" --strip >/dev/null
