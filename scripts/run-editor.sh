#!/usr/bin/env bash
# Installs what is missing, builds the two programs (not the tests), lays out
# the installation folder and starts the editor from it. Arguments are passed
# to the editor.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
PROGRAMS_ONLY=1 "$root/scripts/build.sh"
exec "${INSTALL_DIR:-$root/install}/KV_TE3" "$@"
