#!/usr/bin/env bash
# Smoke test of the installed notepad in a real X server: it starts from its
# settings file with a first document, switches its menus to English by real
# key presses, and writes "english" as line 1 of "KVQW_data.dat" when it is
# closed with Alt+F4.
# The save prompt's button is pressed through the accessibility bus by its
# name, as a screen reader does.
#   run_notepad_smoke.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
in_session_bus "$@"
start_accessibility_bus
build=$1
install_build "$build"
dir="$work/inst/Bin/QW v1.2"
[ -x "$dir/Quenpad1" ] || fail "Quenpad1 is not installed in '$dir'"
[ -f "$dir/KVQW_data.dat" ] || fail "the settings file is not installed"
[ -f "$dir/Media/save.wav" ] && [ -f "$dir/Media/action.wav" ] || fail "the sounds are not installed"
head -n1 "$dir/KVQW_data.dat" | grep -q '^russian' || fail "the installed settings file is not Russian"

start_x
mkdir -p "$work/run"

# 1. Start: the frame shows (with the maximised first document in its title).
(cd "$work/run" && exec "${RUSSIAN[@]}" "$dir/Quenpad1") &
APP_PID=$!
win=$(wait_window "Velmirant Quenlow v1\\.2.*") || fail "notepad frame did not appear"
title=$(xdotool getwindowname "$win")
[[ "$title" == *"Безымянный файл 1"* ]] || fail "no first document in the title '$title'"
xprop -id "$win" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' || fail "the notepad's window has no icon"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5

# 2. English from the View menu by keys: Alt opens the menu bar at "Файл";
# two steps right is "Вид"; Down opens it at "Строка состояния"; four steps
# down is "Язык" (the separator is skipped); Right opens it at "Русский";
# Down is "Английский".
choose_english() {
  xdotool key --clearmodifiers alt
  sleep 0.3
  xdotool key Right Right Down
  sleep 0.3
  xdotool key Down Down Down Down Right
  sleep 0.3
  xdotool key Down Return
  sleep 0.5
}
choose_english
import -window root "$work/english.png" 2>/dev/null || true

# 3. Alt+F4 closes the frame; the untouched document asks nothing.
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
if ! wait_gone "$APP_PID" 10; then
  # a save prompt: press its "Нет" button
  wait_window "Закрыть" 5 >/dev/null && a11y press Quenpad1 "Нет"
  wait_gone "$APP_PID" 10 || fail "notepad did not end after Alt+F4"
fi
APP_PID=
line1=$(head -n1 "$dir/KVQW_data.dat" | tr -d '\r')
[ "$line1" = "english" ] || fail "line 1 of the settings file is '$line1', not english"
[ "$(wc -l < "$dir/KVQW_data.dat")" -eq 11 ] || fail "the settings file does not hold eleven lines"
grep -q $'\r$' "$dir/KVQW_data.dat" || fail "settings lines do not end in CR LF"
echo "e2e notepad: 1 passed, 0 failed"
