#!/usr/bin/env bash
# Smoke test of the installed editor in a real X server: it starts with its
# title and the geometry of "base.dll", asks before a changed document is
# closed, and rewrites "base.dll" when it closes.
# Buttons of boxes are pressed through the accessibility bus by their names,
# as a screen reader does: the boxes are Qt's, in the desktop's language.
#   run_smoke.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
in_session_bus "$@"
start_accessibility_bus
build=$1
install_build "$build"
printf '500\r\n700\r\n40\r\n30\r\n' > "$inst/base.dll"

start_x
mkdir -p "$work/shots"

# 1. Start without a document: the title names the new document.
(cd "$work" && exec "${RUSSIAN[@]}" "$inst/KV_TE3") &
APP_PID=$!
win=$(wait_window "Velmirant Text Editor 3 - Новый") || fail "editor window did not appear"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -gt 600 ] && [ "$HEIGHT" -gt 400 ] || fail "window size ${WIDTH}x${HEIGHT} does not follow base.dll"
import -window root "$work/shots/start.png" 2>/dev/null || true
xprop -id "$win" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' || fail "the editor's window has no icon"

# 2. A changed document: Alt+F4 asks; "Отмена" (Cancel) keeps the window.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5
xdotool type --delay 20 "abc"
sleep 0.3
xdotool key --clearmodifiers alt+F4
wait_window "Подтверждение" 10 >/dev/null || fail "no save question, captioned in Russian, on closing a changed document"
a11y press KV_TE3 "Отмена" "push button" || fail "the question has no button named 'Отмена'"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "Cancel in the question closed the editor"

# 3. Alt+F4 again and "Не сохранять" (No): the editor ends and rewrites base.dll.
printf 'x' > "$inst/base.dll"
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_window "Подтверждение" 10 >/dev/null || fail "no save question on the second close"
a11y press KV_TE3 "Не сохранять" "push button" || fail "the question has no button named 'Не сохранять'"
wait_gone "$APP_PID" 10 || fail "editor did not end after No"
APP_PID=
mapfile -t lines < <(tr -d '\r' < "$inst/base.dll")
[ "${#lines[@]}" -eq 4 ] || fail "base.dll holds ${#lines[@]} lines: $(cat -A "$inst/base.dll")"
for v in "${lines[@]}"; do [[ "$v" =~ ^-?[0-9]+$ ]] || fail "base.dll value '$v' is not a number"; done
[ "${lines[0]}" -eq 500 ] && [ "${lines[1]}" -eq 700 ] || fail "base.dll size ${lines[0]}x${lines[1]} is not the window's 500x700"
grep -q $'\r$' "$inst/base.dll" || fail "base.dll lines do not end in CR LF"
echo "e2e smoke: 1 passed, 0 failed"
