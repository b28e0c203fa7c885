#!/usr/bin/env bash
# End-to-end check in a real X server: a plain-text file opened in the
# installed editor, edited and saved with Ctrl+S, is still plain text with its
# encoding (Windows-1251) and its Linux line ends.
#   run_plain_save.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=$1
install_build "$build"
printf '500\r\n700\r\n40\r\n30\r\n' > "$inst/base.dll"
# "Привет" and "мир" in Windows-1251, LF line ends.
printf '\xcf\xf0\xe8\xe2\xe5\xf2\n\xec\xe8\xf0\n' > "$work/note.txt"

start_x

(cd "$work" && exec "$inst/KV_TE3" "$work/note.txt") &
APP_PID=$!
win=$(wait_window "Velmirant Text Editor 3 - note.txt") || fail "editor window did not appear"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 20 "abc "
sleep 0.3
xdotool key --clearmodifiers ctrl+s
expected=$(printf 'abc \xcf\xf0\xe8\xe2\xe5\xf2\n\xec\xe8\xf0\n')
for _ in $(seq 50); do
  [ "$(cat "$work/note.txt")" = "$expected" ] && break
  sleep 0.1
done
head -c 6 "$work/note.txt" | grep -q '{\\rtf' && fail "Ctrl+S turned the text file into RTF: $(head -c 60 "$work/note.txt")"
cmp -s "$work/note.txt" <(printf 'abc \xcf\xf0\xe8\xe2\xe5\xf2\n\xec\xe8\xf0\n') \
  || fail "the saved file is not the plain text with the edit: $(od -c "$work/note.txt" | head -5)"

# Saved: closing asks nothing and ends the editor.
xdotool key --clearmodifiers alt+F4
wait_gone "$APP_PID" 10 || fail "the editor did not end after its document was saved"
APP_PID=
echo "e2e plain save: 1 passed, 0 failed"
