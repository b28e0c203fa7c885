#!/usr/bin/env bash
# Screen-reader access: starts the installed programs on a real X server with
# the accessibility bus, opens every window of both programs through it (menu
# items chosen by their captions, buttons pressed by their names) and walks
# each one as a screen reader does. Fails on a control that takes focus or can
# be pressed and has no name. Qt's own windows (a message box, the open
# dialog) are walked too, in Russian: the desktop's language here.
#   run_accessibility.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
in_session_bus "$@"
start_accessibility_bus
build=$1
install_build "$build"
start_x
failures=0
walk() { # walk APP WHAT
  echo "== $2"
  a11y check "$1" || { echo "FAIL: unnamed controls in $2" >&2; failures=$((failures + 1)); }
}
# open_walk_close APP WINDOW-TITLE WHAT MENU-ITEM...: opens a window (its
# title a regular expression) from the
# menu, walks it, closes it with the window manager's close (Alt+F4).
open_walk_close() {
  local app=$1 title=$2 what=$3; shift 3
  a11y menu "$app" "$@" || { failures=$((failures + 1)); return; }
  if a11y window "$app" "$title" 10; then
    walk "$app" "$what"
    xdotool key --clearmodifiers alt+F4
    sleep 0.7
  else
    echo "FAIL: '$title' did not open from $*" >&2
    failures=$((failures + 1))
  fi
}

# --- The editor -------------------------------------------------------------
(cd "$work" && exec "${RUSSIAN[@]}" "$inst/KV_TE3") &
APP_PID=$!
a11y ready KV_TE3 30 || fail "the editor does not reach the accessibility bus"
win=$(wait_window "Velmirant Text Editor 3 - Новый") || fail "editor window did not appear"
walk KV_TE3 "editor: main window"
open_walk_close KV_TE3 "Символы" "editor: symbol table" "Вставка" "Символы"
open_walk_close KV_TE3 "О программе..." "editor: about window" "Справка" "О программе..."
open_walk_close KV_TE3 "Параметры" "editor: options window" "Сервис" "Параметры"
open_walk_close KV_TE3 "Словарь" "editor: dictionary window" "Сервис" "Орфография" "Словарь"
open_walk_close KV_TE3 "(?!Velmirant).+" "editor: open dialog (Qt's)" "Файл" "Открыть"
open_walk_close KV_TE3 "Найти" "editor: find window" "Правка" "Поиск..."
# The word-editor page.
a11y press KV_TE3 "Редактор Слова" "page tab" || fail "no page tab named 'Редактор Слова'"
sleep 0.5
walk KV_TE3 "editor: word-editor page"
a11y press KV_TE3 "Новый" "page tab" || fail "no page tab named 'Новый'"
# A changed document asks before the editor closes: Qt's message box, in Russian.
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool type --delay 20 "abc"
a11y menu KV_TE3 "Файл" "Выход"
a11y window KV_TE3 "Подтверждение" 10 || fail "no save question on Exit (its caption in Russian)"
walk KV_TE3 "editor: save question (Qt's message box)"
a11y press KV_TE3 "Не сохранять" "push button" || fail "the question has no button named 'Не сохранять'"
wait_gone "$APP_PID" 10 || fail "the editor did not end after 'Нет'"
APP_PID=

# --- The notepad ------------------------------------------------------------
dir="$inst/Bin/QW v1.2"
(cd "$work" && exec "${RUSSIAN[@]}" "$dir/Quenpad1") &
APP_PID=$!
a11y ready Quenpad1 30 || fail "the notepad does not reach the accessibility bus"
win=$(wait_window "Velmirant Quenlow v1\\.2.*") || fail "notepad frame did not appear"
walk Quenpad1 "notepad: frame with a document"
open_walk_close Quenpad1 "О программе..." "notepad: about window" "Справка" "О программе..."
open_walk_close Quenpad1 "Заменить" "notepad: replace window" "Правка" "Замена"
# The full-screen window has no frame: its own button closes it.
a11y menu Quenpad1 "Вид" "Во весь экран"
if a11y window Quenpad1 "Безымянный файл 1" 10; then # named as its document
  walk Quenpad1 "notepad: full-screen window"
  a11y press Quenpad1 "Закрыть" "push button" || fail "the full-screen window has no button named 'Закрыть'"
  sleep 0.7
else
  echo "FAIL: the full-screen window did not open" >&2
  failures=$((failures + 1))
fi
# A document holding text asks on Exit: the save prompt, answered "Нет".
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool type --delay 20 "abc"
a11y menu Quenpad1 "Файл" "Выход"
a11y window Quenpad1 "Закрыть" 10 || fail "no save prompt on Exit"
walk Quenpad1 "notepad: save prompt"
a11y press Quenpad1 "Нет" || fail "the save prompt has no button named 'Нет'"
wait_gone "$APP_PID" 10 || fail "the notepad did not end after 'Нет'"
APP_PID=

[ "$failures" -eq 0 ] || fail "$failures window(s) with unnamed controls or not opened"
echo "e2e accessibility: passed"
