#!/usr/bin/env bash
# End-to-end check of crash and logout recovery with the installed programs
# in a real X server: typed text survives `kill -9` and `kill -TERM`.
#  1. The editor opens an RTF file; all of it is made bold with the toolbar
#     button and words are typed; 3 s later it is killed with SIGKILL. The
#     next start asks first; "Восстановить" (pressed through the
#     accessibility bus) brings the text back, read through the bus; Ctrl+S
#     writes the file with the typed words in bold.
#  2. The editor opens a plain file, words are typed, SIGTERM at once: the
#     editor ends within seconds and writes its geometry file; the next
#     start restores the text and Ctrl+S writes it as plain text.
#  3. The notepad opens a file, words are typed, 3 s later SIGKILL; the next
#     start restores the document (read through the bus) and F4 saves it.
# Both programs are listed under their own names in the process table (what
# `pkill KV_TE3` finds), also after the start that turns on huge pages.
# No recovery copy is left at the end.
#   run_recovery.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
in_session_bus "$@"
start_accessibility_bus
install_build "$build"
recovery=$XDG_STATE_HOME/velmirant/recovery
printf '500\r\n700\r\n40\r\n30\r\n' > "$inst/base.dll"
copies() { ls "$recovery"/*.rec 2>/dev/null | wc -l; }

start_x

# start_editor [FILE]: the installed editor, Russian desktop; sets APP_PID.
start_editor() {
  (cd "$work" && exec "${RUSSIAN[@]}" "$inst/KV_TE3" "$@") &
  APP_PID=$!
  a11y ready KV_TE3 20 || fail "the editor is not on the accessibility bus"
}
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.5; }
# restore APP: presses "Восстановить" in the question of the next start.
restore() {
  for _ in $(seq 40); do
    a11y press "$1" "Восстановить" "push button" 2>/dev/null && return 0
    sleep 0.5
  done
  fail "$1 did not ask about the recovery copies with a button 'Восстановить'"
}
# wait_file FILE PATTERN: waits until FILE holds PATTERN (grep -F).
wait_file() {
  for _ in $(seq 50); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# --- 1. The editor, SIGKILL, formatting -------------------------------------
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 first paragraph\\par}' > "$work/doc.rtf"
start_editor "$work/doc.rtf"
win=$(wait_window "Velmirant Text Editor 3 - doc.rtf") || fail "the editor window did not appear"
focus "$win"
read -r x y < <(a11y centre KV_TE3 "Документ")
xdotool mousemove "$x" "$y" click 1
xdotool key --clearmodifiers ctrl+a
read -r x y < <(a11y centre KV_TE3 "Полужирный")
xdotool mousemove "$x" "$y" click 1
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 " typed before the crash"
sleep 3.5
[ "$(copies)" -eq 1 ] || fail "3 s after typing there are $(copies) recovery copies, not 1"
stat -c %a "$recovery" | grep -qx 700 || fail "the recovery folder is not 0700"
stat -c %a "$recovery"/*.rec | grep -qx 600 || fail "the recovery copy is not 0600"
kill -9 "$APP_PID"
wait_gone "$APP_PID" 10 || fail "kill -9 did not end the editor"

start_editor
restore KV_TE3
win=$(wait_window "Velmirant Text Editor 3 - doc.rtf") || fail "the restored document is not named in the title"
a11y text KV_TE3 "Документ" text | grep -qF "first paragraph typed before the crash" \
  || fail "the restored text reads '$(a11y text KV_TE3 "Документ" text)'"
focus "$win"
xdotool key --clearmodifiers ctrl+s
wait_file "$work/doc.rtf" "typed before the crash" || fail "Ctrl+S did not write the restored text: $(cat "$work/doc.rtf")"
grep -q '\\b[^a-z]' "$work/doc.rtf" || fail "the restored text lost its bold: $(cat "$work/doc.rtf")"
xdotool key --clearmodifiers alt+F4
wait_gone "$APP_PID" 10 || fail "the saved editor did not end on Alt+F4"
[ "$(copies)" -eq 0 ] || fail "a normal end left $(copies) recovery copies"

# --- 2. The editor, SIGTERM at once, plain text -----------------------------
printf 'plain line\n' > "$work/note.txt"
start_editor "$work/note.txt"
win=$(wait_window "Velmirant Text Editor 3 - note.txt") || fail "the editor window did not appear"
[ "$(cat "/proc/$APP_PID/comm")" = KV_TE3 ] || fail "the editor is named '$(cat "/proc/$APP_PID/comm")' in the process table"
focus "$win"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 "and a signal"
sleep 0.5
rm -f "$inst/base.dll"
kill -TERM "$APP_PID"
wait_gone "$APP_PID" 5 || fail "SIGTERM did not end the editor within 5 s"
[ -s "$inst/base.dll" ] || fail "SIGTERM did not write the geometry file"
[ "$(copies)" -eq 1 ] || fail "SIGTERM left $(copies) recovery copies, not 1"

start_editor
restore KV_TE3
win=$(wait_window "Velmirant Text Editor 3 - note.txt") || fail "the restored plain document is not named in the title"
focus "$win"
xdotool key --clearmodifiers ctrl+s
wait_file "$work/note.txt" "and a signal" || fail "Ctrl+S did not write the restored text"
cmp -s "$work/note.txt" <(printf 'plain line\nand a signal') \
  || fail "the restored plain file is not the text with its LF line ends: $(od -c "$work/note.txt" | head -3)"
xdotool key --clearmodifiers alt+F4
wait_gone "$APP_PID" 10 || fail "the saved editor did not end on Alt+F4"

# --- 3. The notepad, SIGKILL ------------------------------------------------
dir="$work/inst/Bin/QW v1.2"
mkdir -p "$work/run"
printf 'notepad line\r\n' > "$work/run/pad.txt"
start_notepad() {
  (cd "$work/run" && exec "${RUSSIAN[@]}" "$dir/Quenpad1" "$@") &
  APP_PID=$!
  a11y ready Quenpad1 20 || fail "the notepad is not on the accessibility bus"
}
start_notepad pad.txt
win=$(wait_window "Velmirant Quenlow v1\\.2.*") || fail "the notepad frame did not appear"
[ "$(cat "/proc/$APP_PID/comm")" = Quenpad1 ] || fail "the notepad is named '$(cat "/proc/$APP_PID/comm")' in the process table"
focus "$win"
doc="$work/run/pad.txt"
wait_text Quenpad1 "$doc" "notepad line" 10 || a11y dump Quenpad1 >&2
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 "typed in the notepad"
sleep 3.5
[ "$(copies)" -eq 1 ] || fail "3 s after typing the notepad has $(copies) recovery copies, not 1"
kill -9 "$APP_PID"
wait_gone "$APP_PID" 10 || fail "kill -9 did not end the notepad"

start_notepad
restore Quenpad1
wait_text Quenpad1 "$doc" $'notepad line\ntyped in the notepad' 10 \
  || wait_text Quenpad1 "$doc" $'notepad line\r\ntyped in the notepad' 1 \
  || fail "the restored notepad document reads '$(a11y text Quenpad1 "$doc" text)'"
win=$(wait_window "Velmirant Quenlow v1\\.2.*") || fail "the notepad frame did not appear again"
focus "$win"
xdotool key F4
wait_file "$work/run/pad.txt" "typed in the notepad" || fail "F4 did not save the restored document"
cmp -s "$work/run/pad.txt" <(printf 'notepad line\r\ntyped in the notepad') \
  || fail "the saved notepad file is $(od -c "$work/run/pad.txt" | head -3)"
xdotool key --clearmodifiers alt+F4
if ! wait_gone "$APP_PID" 10; then
  wait_window "Закрыть" 5 >/dev/null && a11y press Quenpad1 "Нет"
  wait_gone "$APP_PID" 10 || fail "the notepad did not end"
fi
APP_PID=
[ "$(copies)" -eq 0 ] || fail "the notepad's normal end left $(copies) recovery copies"
echo "e2e recovery: 3 passed, 0 failed"
