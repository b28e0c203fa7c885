#!/usr/bin/env bash
# Installs what is missing, builds, installs and runs every test; then builds
# the unit and form tests a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-asan/) and runs them there.
#   SANITIZE=0 scripts/test.sh   skips the sanitizer pass
# Arguments go to ctest in both passes (for instance: -R Geometry).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
"$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j2 --timeout 600 "$@")

[ "${SANITIZE:-1}" = 0 ] && exit 0
echo "== Sanitizer pass (ASan + UBSan); SANITIZE=0 skips it"
asan="${ASAN_BUILD_DIR:-$root/build-asan}"
if [ ! -f "$asan/CMakeCache.txt" ]; then
  # -O1 with line tables only: quick to build, fast enough to run, readable reports.
  cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DVELMIRANT_SANITIZE=ON
fi
cmake --build "$asan" -j"${JOBS:-2}"
# Leak checking is off: Qt's own caches (fonts, plugins, the offscreen
# platform) are never freed at exit and would drown real reports.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# The end-to-end tests drive the installed programs and the LibreOffice peer
# check drives LibreOffice: neither adds sanitizer coverage of our code.
cd "$asan"
ctest --output-on-failure -j2 --timeout 900 -E 'e2e|RtfPeer' "$@"
