#!/usr/bin/env bash
# End-to-end check of the word-editor page in a real X server: the document's
# text is copied to the page, "Проверить..." marks the dictionary word, and
# the word's underline and grey colour are read back through the
# accessibility bus. A screenshot of the page is kept in the work folder.
#   run_words_smoke.sh BUILD_DIR
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
in_session_bus "$@"

install_build "$build"
printf '\xe4\xee\xec\r\n' > "$inst/Bin/book.txt"       # "дом" in Windows-1251
printf '\xec\xee\xe9 \xe4\xee\xec \xf1\xf2\xee\xe8\xf2\r\n' > "$work/doc.txt" # "мой дом стоит"

start_x
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
(cd "$work" && exec "$inst/KV_TE3" "$work/doc.txt") &
APP_PID=$!
wait_window "Velmirant Text Editor 3 - doc.txt" >/dev/null || fail "editor window did not appear"
/usr/bin/python3 "$here/words_atspi.py" 4 || fail "marking through the page's toolbar"
import -window root "${WORDS_E2E_SHOT:-$work/words.png}" 2>/dev/null || true
echo "e2e words: 1 passed, 0 failed"
