#!/usr/bin/env bash
# On an X server without a window manager (a kiosk, a bare X server): a form's
# first activation runs as its window shows, without waiting for a frame that
# nobody draws (the platform test FormWithoutWindowManager, on Xvfb alone).
#   run_no_window_manager.sh PLATFORM_TESTS
source "$(dirname "$0")/lib.sh"
tests=$1
need Xvfb
fd_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$fd_file" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$fd_file")"
rm -f "$fd_file"
out=$(QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='FormWithoutWindowManager.*' 2>&1) || { echo "$out"; fail "the form test failed"; }
grep -q '^\[  PASSED  \] 1 test' <<<"$out" && ! grep -q 'SKIPPED' <<<"$out" || { echo "$out"; fail "the form test did not run"; }
echo "e2e no window manager: 1 passed, 0 failed"
