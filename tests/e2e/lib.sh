# Helpers for the end-to-end tests: an X server with a window manager, and
# waiting for windows. Source it; call start_x first.
set -euo pipefail

need() { command -v "$1" >/dev/null 2>&1 || { echo "SKIP: $1 is not installed"; exit 77; }; }

start_x() {
  need Xvfb; need openbox; need xdotool
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 1
  export QT_QPA_PLATFORM=xcb
}

# At exit: the script's own clean-up (on_exit, when it defines one), the
# programs and the X server, and the work folder of install_build.
cleanup_all() {
  declare -F on_exit >/dev/null && on_exit || true
  stop_x
  [ -n "${work:-}" ] && rm -rf "$work" || true
}
trap cleanup_all EXIT

# in_session_bus "$@": runs the calling script again under a session bus of
# its own (once), for the accessibility bus.
in_session_bus() {
  [ -n "${VELMIRANT_SESSION_BUS:-}" ] && return 0
  need dbus-run-session
  VELMIRANT_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
}

# install_build BUILD_DIR: installs the build into a fresh work folder;
# sets work and inst (removed at exit).
install_build() {
  work=$(mktemp -d)
  cmake --install "$1" --prefix "$work/inst" >/dev/null
  inst=$work/inst
  # Recovery copies of the programs under test stay in the work folder.
  export XDG_STATE_HOME=$work/state
}

stop_x() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# wait_window NAME [seconds]: prints the id of the first visible window whose title is NAME.
wait_window() {
  local name=$1 secs=${2:-20} id
  for _ in $(seq $((secs * 10))); do
    id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window titled '$name'" >&2
  xdotool search --onlyvisible --name '.' getwindowname %@ >&2 2>/dev/null || true
  return 1
}

# wait_gone PID [seconds]
wait_gone() {
  local pid=$1 secs=${2:-10}
  for _ in $(seq $((secs * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# --- The accessibility bus (AT-SPI) -----------------------------------------
# start_accessibility_bus: under a session bus of the test's own (run the test
# in dbus-run-session), makes the programs publish their windows on the
# accessibility bus and starts its registry before they start.
A11Y_PY=/usr/bin/python3
start_accessibility_bus() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "SKIP: no session bus"; exit 77; }
  "$A11Y_PY" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
  "$A11Y_PY" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()' \
    >/dev/null 2>&1 || true
}
# "${RUSSIAN[@]}" PROGRAM...: runs a program with Russian as the desktop's
# language. Qt takes the language from LANGUAGE; LANG stays a locale that the C
# library has here (a missing ru_RU locale would make Qt write window titles in
# Latin-1 for the window manager).
RUSSIAN=(env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=ru)
# a11y COMMAND APP ...: see atspi.py beside this file.
# A client that could not reach the accessibility bus dies of a signal (the bus
# answers late on a busy machine): it is tried again, up to three times.
a11y() {
  local rc=0
  for _ in 1 2 3; do
    "$A11Y_PY" "$(dirname "${BASH_SOURCE[0]}")/atspi.py" "$@" && return 0
    rc=$?
    [ "$rc" -gt 128 ] || return "$rc"
    sleep 1
  done
  return "$rc"
}

# wait_text APP NAME TEXT [seconds]: waits until the shown text control NAME
# reads TEXT (typed keys reach a busy program late).
wait_text() {
  local secs=${4:-10}
  for _ in $(seq $((secs * 4))); do
    [ "$(a11y text "$1" "$2" text 2>/dev/null)" = "$3" ] && return 0
    sleep 0.25
  done
  return 1
}
