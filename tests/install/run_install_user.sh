#!/usr/bin/env bash
# The per-user install in a temporary home: the program tree, the desktop
# entries (valid, pointing at the installed programs) and the icons in place;
# an update keeps the user's data files; the uninstall removes what the
# install laid down and keeps a document the user saved in the program tree.
#   run_install_user.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v desktop-file-validate >/dev/null || { echo "SKIP: desktop-file-validate is not installed"; exit 77; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" VELMIRANT_NO_BUILD=1 BUILD_DIR="$build"
unset XDG_DATA_HOME VELMIRANT_HOME
install_user() { "$root/scripts/install-user.sh" "$@" >"$home/log" 2>&1 || { cat "$home/log" >&2; fail "install-user.sh $* failed"; }; }

# 1. Install: the tree, the entries, the icons.
install_user
prefix="$home/.local/opt/velmirant"
apps="$home/.local/share/applications"
icons="$home/.local/share/icons/hicolor"
for f in KV_TE3 base.dll Bin/book.txt "Bin/QW v1.2/Quenpad1" "Bin/QW v1.2/KVQW_data.dat" html/index.htm; do
  [ -f "$prefix/$f" ] || fail "$f is not installed in $prefix"
done
[ -x "$prefix/KV_TE3" ] && [ -x "$prefix/Bin/QW v1.2/Quenpad1" ] || fail "the programs are not executable"
for id in velmirant-kv-te3 velmirant-quenpad1; do
  entry="$apps/$id.desktop"
  [ -f "$entry" ] || fail "no desktop entry $id"
  desktop-file-validate "$entry" || fail "$id.desktop is not valid"
  tryexec=$(sed -n 's/^TryExec=//p' "$entry")
  [ -x "$tryexec" ] || fail "$id.desktop names '$tryexec', which is not an installed program"
  grep -q "^Icon=$id\$" "$entry" || fail "$id.desktop does not name its icon"
  [ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon for $id"
  for size in 16 48 256; do
    [ -f "$icons/${size}x${size}/apps/$id.png" ] || fail "no ${size}px icon for $id"
  done
done
grep -qx "Exec=\"$prefix/KV_TE3\" %f" "$apps/velmirant-kv-te3.desktop" || fail "editor Exec: $(grep ^Exec "$apps/velmirant-kv-te3.desktop")"
grep -qx "Exec=\"$prefix/Bin/QW v1.2/Quenpad1\" %F" "$apps/velmirant-quenpad1.desktop" \
  || fail "notepad Exec: $(grep ^Exec "$apps/velmirant-quenpad1.desktop")"
grep -q '^MimeType=application/rtf;text/rtf;text/plain;$' "$apps/velmirant-kv-te3.desktop" || fail "editor MIME types"
grep -q '^MimeType=text/plain;$' "$apps/velmirant-quenpad1.desktop" || fail "notepad MIME types"

# 2. An update keeps the window placement, the dictionary and the notepad's settings.
printf '1\r\n2\r\n3\r\n4\r\n' > "$prefix/base.dll"
printf 'слово\r\n' | iconv -f UTF-8 -t CP1251 > "$prefix/Bin/book.txt"
cp "$prefix/Bin/QW v1.2/KVQW_data.dat" "$home/settings.before"
printf 'french\r\n' > "$prefix/Bin/QW v1.2/KVQW_data.dat"
install_user
[ "$(cat "$prefix/base.dll")" = $'1\r\n2\r\n3\r\n4\r' ] || fail "the update replaced base.dll"
[ "$(head -c 6 "$prefix/Bin/QW v1.2/KVQW_data.dat")" = "french" ] || fail "the update replaced the notepad's settings"
[ "$(iconv -f CP1251 -t UTF-8 "$prefix/Bin/book.txt" | tr -d '\r')" = "слово" ] || fail "the update replaced the dictionary"

# 3. Uninstall: everything installed goes, the user's document stays.
printf 'мой текст' > "$prefix/Bin/QW v1.2/заметки.txt"
install_user --uninstall
[ -f "$prefix/Bin/QW v1.2/заметки.txt" ] || fail "the uninstall removed the user's document"
left=$(cd "$prefix" && find . -type f)
[ "$left" = "./Bin/QW v1.2/заметки.txt" ] || fail "the uninstall left: $left"
grep -q "заметки.txt" "$home/log" || fail "the uninstall does not name the file it kept"
for id in velmirant-kv-te3 velmirant-quenpad1; do
  [ ! -e "$apps/$id.desktop" ] || fail "$id.desktop is still installed"
  [ -z "$(find "$icons" -name "$id.*" 2>/dev/null)" ] || fail "icons of $id are still installed"
done

# 4. XDG_DATA_HOME and a program folder whose path needs quoting in Exec.
export XDG_DATA_HOME="$home/data" VELMIRANT_HOME="$home/my \$apps \"q\"/velmirant"
install_user
entry="$XDG_DATA_HOME/applications/velmirant-quenpad1.desktop"
[ -f "$entry" ] || fail "XDG_DATA_HOME is not used"
desktop-file-validate "$entry" || fail "the quoted Exec is not valid"
grep -qF 'Exec="'"$home"'/my \\$apps \\"q\\"/velmirant/Bin/QW v1.2/Quenpad1" %F' "$entry" \
  || fail "Exec is not quoted: $(grep ^Exec "$entry")"
[ -x "$VELMIRANT_HOME/KV_TE3" ] || fail "VELMIRANT_HOME is not used"
install_user --uninstall
[ ! -e "$VELMIRANT_HOME" ] || fail "the uninstall left $VELMIRANT_HOME"
echo "install_user: passed"
