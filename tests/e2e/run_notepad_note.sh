#!/usr/bin/env bash
# The installed notepad's full-screen note window in a real X server with
# openbox: F11 shows it over the whole screen without any window frame, with
# the document's text; what is typed there goes back into the document when
# its "Закрыть" button is pressed, or before the frame's close asks about it.
# The save prompt, a form with a border and no border icons, shows its border
# without a title bar (openbox draws buttons on every title bar).
#   run_notepad_note.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
in_session_bus "$@"
need xprop
start_accessibility_bus
build=$1
install_build "$build"
dir="$work/inst/Bin/QW v1.2"
start_x
mkdir -p "$work/run"

# mwm_decorations WIN: the decorations word of the window's Motif hints, when
# the hints give decorations at all (flags bit 2), else "none".
mwm_decorations() {
  local v
  IFS=', ' read -r -a v < <(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
  [ "${#v[@]}" -ge 3 ] || { echo none; return; }
  if (( v[0] & 2 )); then echo $((v[2])); else echo none; fi
}
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p'; }

(cd "$work/run" && exec "${RUSSIAN[@]}" "$dir/Quenpad1") &
APP_PID=$!
win=$(wait_window "Velmirant Quenlow v1\\.2.*") || fail "notepad frame did not appear"
a11y ready Quenpad1 || fail "the notepad is not on the accessibility bus"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5
xdotool type --delay 20 "first line"
sleep 0.3
doc="Безымянный файл 1"
wait_text Quenpad1 "$doc" "first line" || fail "the document does not read 'first line'"

# 1. F11: the note window, frameless over the whole screen, with the document's text.
xdotool key F11
# The note window carries the document's name for the window manager.
note=$(wait_window "$doc" 10) || fail "F11 showed no note window named '$doc'"
sleep 0.5
[ "$(mwm_decorations "$note")" = 0 ] || fail "the note window asks for decorations: $(xprop -id "$note" _MOTIF_WM_HINTS)"
[ "$(frame_extents "$note")" = "0, 0, 0, 0" ] || fail "openbox framed the note window: $(frame_extents "$note")"
geometry=$(xwininfo -id "$note" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = 1280x1024 ] || fail "the note window is $geometry, not the whole screen"
wait_text Quenpad1 "$doc" "first line" || fail "the note does not hold the document's text"
import -window root "$work/note.png" 2>/dev/null || true

# 2. Typed into the note, back into the document with "Закрыть".
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 " and a note"
sleep 0.3
a11y press Quenpad1 "Закрыть" "push button" || fail "no 'Закрыть' button in the note window"
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "^$doc\$" >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name "^$doc\$" >/dev/null 2>&1 && fail "'Закрыть' left the note window shown"
wait_text Quenpad1 "$doc" "first line and a note" \
  || fail "the document reads '$(a11y text Quenpad1 "$doc" text)' after the note closed"

# 3. The frame closed while a note is shown: the note's text is back in its
# document when the prompts ask. (Each activation of the frame adds a
# document, so the active one is a new, empty one by now.) The prompt has a
# border and no title bar.
active=$(xdotool getwindowname "$win" | sed -n 's/.*\[\(.*\)\]$/\1/p')
[ -n "$active" ] && [ "$active" != "$doc" ] || fail "no new active document: '$(xdotool getwindowname "$win")'"
xdotool key F11
note=$(wait_window "$active" 10) || fail "F11 showed no note window for '$active'"
sleep 0.5
xdotool type --delay 20 "typed in the note"
sleep 0.3
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
prompt=$(wait_window "Закрыть" 10) || fail "no save prompt"
sleep 0.5
wait_text Quenpad1 "$active" "typed in the note" \
  || fail "'$active' reads '$(a11y text Quenpad1 "$active" text)' at the prompt, without the note's text"
[ "$(mwm_decorations "$prompt")" = 2 ] || fail "the prompt does not ask for a border alone: $(xprop -id "$prompt" _MOTIF_WM_HINTS)"
read -r left right top bottom < <(frame_extents "$prompt" | tr -d ,)
[ "$top" = "$bottom" ] && [ "$left" -gt 0 ] || fail "the prompt's frame is $left $right $top $bottom: a title bar, or no border"
# "Нет" for both edited documents: the program ends.
for n in 1 2; do
  a11y window Quenpad1 "Закрыть" 10 || fail "no save prompt $n"
  a11y press Quenpad1 "Нет" || fail "no 'Нет' button on prompt $n"
  sleep 0.5
done
wait_gone "$APP_PID" 10 || fail "the notepad did not end"
APP_PID=
echo "e2e notepad note: 1 passed, 0 failed"
