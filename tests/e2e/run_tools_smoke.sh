#!/usr/bin/env bash
# Smoke test of the installed editor in a real X server: "Сервис › Quenlow"
# starts the installed notepad directly (no shell in between), with the
# editor's document as its one argument and its own folder as the working
# folder.
#   run_tools_smoke.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=$1
NOTEPAD_PID=
on_exit() { [ -n "$NOTEPAD_PID" ] && kill "$NOTEPAD_PID" 2>/dev/null || true; }
install_build "$build"
notepad_dir="$inst/Bin/QW v1.2"
[ -x "$notepad_dir/Quenpad1" ] || { echo "SKIP: the notepad is not installed"; exit 77; }
doc="$work/Мой документ.rtf"
printf '{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 abc\\par}' > "$doc"

start_x

(cd "$work" && exec "$inst/KV_TE3" "$doc") &
APP_PID=$!
win=$(wait_window "Velmirant Text Editor 3 - Мой документ\\.rtf") || fail "editor window did not appear"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5

# Alt opens the menu bar at "Файл"; five steps right is "Сервис"; Down opens
# it at "Параметры"; two steps down (separators are skipped) is "Quenlow".
xdotool key --clearmodifiers alt
sleep 0.3
xdotool key Right Right Right Right Right Down
sleep 0.3
xdotool key Down Down Return

np=$(wait_window "Velmirant Quenlow v1\\.2.*" 20) || fail "Сервис › Quenlow did not start the notepad"
NOTEPAD_PID=$(xdotool getwindowpid "$np")
[ -n "$NOTEPAD_PID" ] || fail "no process behind the notepad's window"
exe=$(readlink -f "/proc/$NOTEPAD_PID/exe")
[ "$exe" = "$(readlink -f "$notepad_dir/Quenpad1")" ] || fail "the notepad's window belongs to '$exe'"
cwd=$(readlink -f "/proc/$NOTEPAD_PID/cwd")
[ "$cwd" = "$(readlink -f "$notepad_dir")" ] || fail "the notepad runs in '$cwd', not in its own folder"
mapfile -d '' -t argv < "/proc/$NOTEPAD_PID/cmdline"
[ "${#argv[@]}" -eq 2 ] || fail "the notepad got ${#argv[@]} arguments: ${argv[*]}"
[ "${argv[1]}" = "$doc" ] || fail "the notepad's argument is '${argv[1]}', not the editor's document"
kill -0 "$APP_PID" 2>/dev/null || fail "the editor ended"
echo "e2e tools: 1 passed, 0 failed"
