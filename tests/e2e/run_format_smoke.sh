#!/usr/bin/env bash
# End-to-end check of the format toolbar and the ruler in a real X server,
# with real key presses and mouse events: the whole text selected, the bold
# button clicked, a size typed into the size box (a letter among the digits
# is dropped, Enter sends the focus back to the text), the first-line marker
# dragged; Ctrl+S writes all of it into the RTF file.
#   run_format_smoke.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
in_session_bus "$@"
start_accessibility_bus

install_build "$build"
printf '500\r\n700\r\n40\r\n30\r\n' > "$inst/base.dll"
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 first paragraph\\par\\pard second paragraph\\par}' \
  > "$work/doc.rtf"

start_x
(cd "$work" && exec "${RUSSIAN[@]}" "$inst/KV_TE3" "$work/doc.rtf") &
APP_PID=$!
win=$(wait_window "Velmirant Text Editor 3 - doc.rtf") || fail "editor window did not appear"
a11y ready KV_TE3 20 || fail "the editor is not on the accessibility bus"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5
# centre NAME: the screen point of a control, read through the accessibility bus.
centre() { a11y centre KV_TE3 "$1" || fail "no control named '$1'"; }

read -r x y < <(centre "Документ")
xdotool mousemove "$x" "$y" click 1
xdotool key --clearmodifiers ctrl+a
read -r x y < <(centre "Полужирный")
xdotool mousemove "$x" "$y" click 1
sleep 0.3
read -r x y < <(centre "Размер шрифта")
xdotool mousemove "$x" "$y" click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 50 "2x8"
xdotool key --clearmodifiers Return
sleep 0.3
# The first-line marker pressed at its centre and dragged 48 pixels right:
# its left edge goes from 2 to 50, the first-line indent to 36 points.
read -r x y < <(centre "Отступ первой строки")
xdotool mousemove "$x" "$y" mousedown 1
for dx in 12 24 36 48; do xdotool mousemove "$((x + dx))" "$y"; sleep 0.05; done
xdotool mouseup 1
sleep 0.3
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do
  grep -q 'fs56' "$work/doc.rtf" && break
  sleep 0.1
done
saved=$(cat "$work/doc.rtf")
for want in '\fs56' '\fi720' 'first paragraph' 'second paragraph'; do
  [[ "$saved" == *"$want"* ]] || fail "the saved document lacks '$want': $saved"
done
# Bold on the whole text: the control word \b, and no \b0 anywhere.
grep -qE '\\b([^a-z0-9]|$)' <<<"$saved" && ! grep -q '\\b0' <<<"$saved" \
  || fail "bold did not reach the whole text: $saved"

# Saved: closing asks nothing and ends the editor.
xdotool key --clearmodifiers alt+F4
wait_gone "$APP_PID" 10 || fail "the editor did not end after its document was saved"
APP_PID=
echo "e2e format: 1 passed, 0 failed"
