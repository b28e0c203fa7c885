#!/usr/bin/env bash
# Installs what is missing, builds, installs and runs every test.
# Arguments go to ctest (for instance: -R Geometry).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
ctest --output-on-failure -j2 --timeout 600 "$@"
