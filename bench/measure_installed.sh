#!/usr/bin/env bash
# Measures the installed programs in Xvfb with openbox, as a person sees them.
#   measure_installed.sh INSTALL_DIR open DOC...   editor: seconds to the
#       window titled with the document, to ready (CPU quiet for 0.5 s), and
#       to gone after Alt+F4
#   measure_installed.sh INSTALL_DIR idle DOC      both programs with DOC open:
#       CPU used over 30 s of doing nothing, in percent of one core
#   measure_installed.sh INSTALL_DIR notepad-open DOC   the notepad opening DOC
#       with F3 and its file dialog: seconds from Return in the dialog to the
#       window titled with the document and to ready, peak memory, idle CPU
#   measure_installed.sh - featherpad-open DOC     the same for FeatherPad
#       (Ctrl+O), as a yardstick
#   measure_installed.sh - featherpad-cli DOC...   FeatherPad opening DOC from
#       its command line: seconds to its window and to ready, as `open` gives
#       them for the editor
#   measure_installed.sh INSTALL_DIR type DOC [start]   editor: opens DOC,
#       goes to its end (or stays at its start) and presses x, y, z and
#       Backspace: for each key, the CPU time it took and the seconds until the
#       program was quiet again
#   measure_installed.sh INSTALL_DIR keys DOC [start]   editor: opens DOC, goes
#       to its end (or stays at its start), then types 20 letters 0.1 s apart:
#       CPU per key beyond what the same 2 s cost idle (caret, clock), with
#       recovery copies off
#   measure_installed.sh INSTALL_DIR idle-modified DOC   both programs with
#       DOC open and one key typed into it (the recovery copy written): CPU
#       over 30 s of doing nothing after that, in percent of one core
#   measure_installed.sh INSTALL_DIR recovery-type DOC   editor: opens DOC and
#       types 20 keys 0.1 s apart at its end: CPU per key while typing, then
#       the CPU of the recovery copy that follows the pause; once with
#       recovery copies off (VELMIRANT_RECOVERY=off), once on
# Documents are opened from the command line (editor) or with F3 and the
# file dialog (notepad). Recovery copies go to a folder of the measurement.
source "$(dirname "$0")/../tests/e2e/lib.sh"
inst=$(cd "$1" 2>/dev/null && pwd || echo "$1"); mode=$2; shift 2
start_x
hz=$(getconf CLK_TCK)
export XDG_STATE_HOME=$(mktemp -d)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }
elapsed() { echo "$(now) - $1" | bc; }

# wait_quiet PID: returns when the process used under 5% of a core for 0.5 s
wait_quiet() {
  local pid=$1 quiet=0 a b
  for _ in $(seq 1200); do
    a=$(cpu_ticks "$pid"); sleep 0.1; b=$(cpu_ticks "$pid")
    if [ $((b - a)) -le 0 ]; then quiet=$((quiet + 1)); else quiet=0; fi
    [ "$quiet" -ge 5 ] && return 0
  done
  return 1
}

# milliseconds of CPU all of a process's threads have used
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s / 1000000}'; }

# settle PID: returns when the process used at most 2 ms in each of six 50 ms
# windows in a row (a finer wait than wait_quiet, for single keys)
settle() {
  local p c n=0
  p=$(cpu_ms "$1")
  for _ in $(seq 2400); do
    sleep 0.05; c=$(cpu_ms "$1")
    if [ $((c - p)) -le 2 ]; then n=$((n + 1)); else n=0; fi
    p=$c
    [ "$n" -ge 6 ] && return 0
  done
  return 1
}

idle_percent() { # PID seconds
  local a b
  a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
  echo "scale=2; 100 * ($b - $a) / $hz / $2" | bc
}

# open_with_dialog NAME TITLE_RE KEY DOC COMMAND...: starts COMMAND, opens DOC
# through its file dialog (KEY opens the dialog) and prints the figures.
open_with_dialog() {
  local name=$1 title=$2 key=$3 doc=$4 win t0 t_win t_ready rss
  shift 4
  "$@" &
  APP_PID=$!
  win=$(wait_window "$title" 60) || { echo "$name: no window"; return 1; }
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  wait_quiet "$APP_PID"
  xdotool key "$key"
  sleep 2
  xdotool type --delay 5 "$doc"
  t0=$(now)
  xdotool key Return
  wait_window ".*$(basename "$doc" | sed 's/\./\\./g').*" 600 >/dev/null || { echo "$name: the document did not open"; return 1; }
  t_win=$(elapsed "$t0")
  wait_quiet "$APP_PID"
  t_ready=$(echo "$(elapsed "$t0") - 0.5" | bc)
  sleep 3
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$APP_PID/status")
  printf '%-10s %s: window %5.2f s  ready %5.2f s  peak %4d MB  idle %s %% of a core (30 s)\n' \
    "$name" "$(basename "$doc")" "$t_win" "$t_ready" $((rss / 1024)) "$(idle_percent "$APP_PID" 30)"
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

# open_at DOC WHERE [NAME=VALUE...]: starts the editor with DOC (and the
# environment given), puts the caret at the text's end unless WHERE is start,
# and returns once it is quiet.
open_at() {
  local doc=$1 where=$2 win
  shift 2
  (cd "$inst" && exec env "$@" ./KV_TE3 "$doc") &
  APP_PID=$!
  win=$(wait_window "Velmirant Text Editor 3 - .*" 600)
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  settle "$APP_PID"
  [ "$where" = end ] && xdotool key ctrl+End
  settle "$APP_PID"
}

case $mode in
notepad-open)
  doc=$(realpath "$1")
  cd "$inst/Bin/QW v1.2"
  open_with_dialog notepad "Velmirant Quenlow v1\\.2.*" F3 "$doc" ./Quenpad1
  ;;
featherpad-open)
  doc=$(realpath "$1")
  open_with_dialog featherpad "Untitled.*" ctrl+o "$doc" featherpad
  ;;
open|featherpad-cli)
  for doc in "$@"; do
    name=$(basename "$doc")
    t0=$(now)
    if [ "$mode" = open ]; then
      (cd "$inst" && exec ./KV_TE3 "$doc") &
      title="Velmirant Text Editor 3 - .*"
    else
      featherpad --standalone "$doc" &
      title=".*$(echo "$name" | sed 's/\./\\./g').*"
    fi
    APP_PID=$!
    win=$(wait_window "$title" 600) || { echo "$name: no window"; kill "$APP_PID"; continue; }
    t_win=$(elapsed "$t0")
    ready=ready
    wait_quiet "$APP_PID" || ready=busy # still busy after 120 s
    t_ready=$(echo "$(elapsed "$t0") - 0.5" | bc)
    rss=$(awk '/VmHWM/ {print $2}' "/proc/$APP_PID/status")
    t1=$(now)
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+F4
    wait_gone "$APP_PID" 600 || { echo "$name: not closed"; kill "$APP_PID"; }
    t_close=$(elapsed "$t1")
    printf '%-28s window %6.2f s  %s %6.2f s  close %6.2f s  peak %5d MB\n' \
      "$name" "$t_win" "$ready" "$t_ready" "$t_close" $((rss / 1024))
    APP_PID=
  done
  ;;
type)
  doc=$1 where=${2:-end}
  open_at "$doc" "$where"
  for key in x y z BackSpace; do
    c0=$(cpu_ms "$APP_PID"); t0=$(now)
    xdotool key "$key"
    settle "$APP_PID"
    printf '%-28s at its %-5s key %-9s cpu %5d ms  quiet after %5.2f s\n' "$(basename "$doc")" "$where" "$key" \
      $(($(cpu_ms "$APP_PID") - c0)) "$(echo "$(elapsed "$t0") - 0.3" | bc)"
  done
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
  ;;
keys)
  doc=$1 where=${2:-end}
  open_at "$doc" "$where" VELMIRANT_RECOVERY=off
  c0=$(cpu_ms "$APP_PID"); t0=$(now)
  sleep 2
  idle_ms=$(echo "($(cpu_ms "$APP_PID") - $c0) / ($(elapsed "$t0"))" | bc -l)
  c0=$(cpu_ms "$APP_PID"); t0=$(now)
  xdotool type --delay 100 "abcdefghijklmnopqrst"
  settle "$APP_PID"
  spent=$(echo "$(cpu_ms "$APP_PID") - $c0 - $idle_ms * ($(elapsed "$t0"))" | bc -l)
  printf '%-28s at its %-5s %5.1f ms CPU per key (idle: %4.1f ms CPU a second)\n' "$(basename "$doc")" "$where" \
    "$(echo "$spent / 20" | bc -l)" "$idle_ms"
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
  ;;
idle)
  doc=$1
  (cd "$inst" && exec ./KV_TE3 "$doc") &
  APP_PID=$!
  wait_window "Velmirant Text Editor 3 - .*" 60 >/dev/null
  wait_quiet "$APP_PID"; sleep 3
  echo "editor idle:  $(idle_percent "$APP_PID" 30) % of a core"
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
  (cd "$inst/Bin/QW v1.2" && exec ./Quenpad1) &
  APP_PID=$!
  win=$(wait_window "Velmirant Quenlow v1\\.2.*" 60)
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  sleep 1
  xdotool key F3
  sleep 2
  xdotool type --delay 5 "$doc"
  xdotool key Return
  sleep 2
  wait_quiet "$APP_PID"; sleep 3
  echo "notepad idle: $(idle_percent "$APP_PID" 30) % of a core ($(xdotool getwindowname "$win"))"
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
  ;;
idle-modified)
  doc=$(realpath "$1")
  (cd "$inst" && exec ./KV_TE3 "$doc") &
  APP_PID=$!
  win=$(wait_window "Velmirant Text Editor 3 - .*" 60)
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  wait_quiet "$APP_PID"
  xdotool key ctrl+End x
  sleep 5 # the pause, and the copy written
  echo "editor idle, modified:  $(idle_percent "$APP_PID" 30) % of a core ($(ls "$XDG_STATE_HOME"/velmirant/recovery | wc -l) copy)"
  kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
  rm -rf "$XDG_STATE_HOME"/velmirant
  (cd "$inst/Bin/QW v1.2" && exec ./Quenpad1 "$doc") &
  APP_PID=$!
  win=$(wait_window "Velmirant Quenlow v1\\.2.*" 60)
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  wait_quiet "$APP_PID"
  xdotool key ctrl+End x
  sleep 5
  echo "notepad idle, modified: $(idle_percent "$APP_PID" 30) % of a core ($(ls "$XDG_STATE_HOME"/velmirant/recovery | wc -l) copy)"
  kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
  ;;
recovery-type)
  doc=$(realpath "$1")
  for recovery in off on; do
    open_at "$doc" end VELMIRANT_RECOVERY=$recovery
    c0=$(cpu_ms "$APP_PID")
    xdotool type --delay 100 "abcdefghijklmnopqrst"
    c1=$(cpu_ms "$APP_PID")
    sleep 4 # the pause, then the copy on the writer thread
    settle "$APP_PID"
    c2=$(cpu_ms "$APP_PID")
    printf '%-28s recovery %-3s typing: %5.1f ms CPU per key  after the pause: %5d ms CPU (%s copy)\n' \
      "$(basename "$doc")" "$recovery" "$(echo "scale=1; ($c1 - $c0) / 20" | bc)" $((c2 - c1)) \
      "$(ls "$XDG_STATE_HOME"/velmirant/recovery 2>/dev/null | grep -c '\.rec$')"
    kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
    rm -rf "$XDG_STATE_HOME"/velmirant
  done
  ;;
esac
rm -rf "$XDG_STATE_HOME"
APP_PID=
