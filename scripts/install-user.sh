#!/usr/bin/env bash
# Installs both programs for the current user, without root:
#   the program tree  in $VELMIRANT_HOME (default ~/.local/opt/velmirant),
#   desktop entries   in $XDG_DATA_HOME/applications (default ~/.local/share),
#   icons             in $XDG_DATA_HOME/icons/hicolor,
# then refreshes the desktop's menu and icon databases. The programs keep
# their data files in their program folder, which is why it lives in the
# user's home, writable. A second run updates the programs and keeps the
# user's data files (window placement, dictionary, notepad settings).
#   scripts/install-user.sh              builds what changed, then installs
#   scripts/install-user.sh --uninstall  removes what the install put in place;
#                                        anything else found in the program tree
#                                        (a document saved there) is kept and named
# VELMIRANT_NO_BUILD=1 installs the existing build in $BUILD_DIR as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
prefix="${VELMIRANT_HOME:-$HOME/.local/opt/velmirant}"
apps="$data_home/applications"
icons="$data_home/icons/hicolor"
manifest="$prefix/.installed-files"
ids=(velmirant-kv-te3 velmirant-quenpad1)
# Data files the programs rewrite or the user edits: an update keeps them.
user_data=("base.dll" "Bin/book.txt" "Bin/QW v1.2/KVQW_data.dat")

refresh_databases() {
  if command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database -q "$apps" 2>/dev/null || true
  fi
  if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -f "$icons/index.theme" ]; then
    gtk-update-icon-cache -q -f -t "$icons" 2>/dev/null || true
  fi
  if command -v xdg-desktop-menu >/dev/null 2>&1; then
    xdg-desktop-menu forceupdate 2>/dev/null || true
  fi
}

# A path as one argument of a desktop entry's Exec key: in double quotes,
# with ", `, $ and \ escaped, and every \ doubled once more for the entry's
# own string escaping.
exec_arg() {
  local s=$1
  s=${s//\\/\\\\}; s=${s//\"/\\\"}; s=${s//\`/\\\`}; s=${s//\$/\\\$}
  s=${s//\\/\\\\}
  printf '"%s"' "$s"
}

uninstall() {
  if [ -f "$manifest" ]; then
    while IFS= read -r f; do
      if [ -n "$f" ]; then rm -f -- "$prefix/$f"; fi
    done < "$manifest"
    rm -f -- "$manifest"
    # Empty folders go; folders still holding the user's files stay.
    find "$prefix" -depth -type d -empty -delete 2>/dev/null || true
  fi
  for id in "${ids[@]}"; do
    rm -f -- "$apps/$id.desktop" "$icons/scalable/apps/$id.svg"
    for png in "$icons"/*/apps/"$id.png"; do
      if [ -e "$png" ]; then rm -f -- "$png"; fi
    done
  done
  refresh_databases
  if [ -d "$prefix" ]; then
    echo "Kept in $prefix (not installed by this script):"
    (cd "$prefix" && find . -type f | sed 's|^\./|  |')
  fi
  echo "Uninstalled."
}

install() {
  if [ "${VELMIRANT_NO_BUILD:-0}" != 1 ]; then
    "$root/scripts/deps.sh" build
    PROGRAMS_ONLY=1 BUILD_DIR="$build" "$root/scripts/build.sh"
  fi
  [ -f "$build/CMakeCache.txt" ] || { echo "no build in $build" >&2; exit 1; }

  # The tree is laid out in a staging folder first: its file list is what
  # the uninstall removes. The user's data files survive an update.
  local stage
  stage=$(mktemp -d)
  cmake --install "$build" --prefix "$stage" --strip >/dev/null
  local list
  list=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
  printf '%s\n' "$list" > "$stage/.installed-files"
  for f in "${user_data[@]}"; do
    if [ -f "$prefix/$f" ]; then cp -p -- "$prefix/$f" "$stage/$f"; fi
  done
  mkdir -p "$prefix"
  cp -a -- "$stage/." "$prefix/"
  rm -rf -- "$stage"

  mkdir -p "$apps" "$icons/scalable/apps"
  local editor="$prefix/KV_TE3" notepad="$prefix/Bin/QW v1.2/Quenpad1"
  local tmpl="$root/data/desktop"
  # sed replacement texts: & and | and \ escaped.
  esc() { printf '%s' "$1" | sed 's/[&|\\]/\\&/g'; }
  sed -e "s|@EDITOR@|$(esc "$editor")|" -e "s|@EDITOR_EXEC@|$(esc "$(exec_arg "$editor")")|" \
    "$tmpl/velmirant-kv-te3.desktop.in" > "$apps/velmirant-kv-te3.desktop"
  sed -e "s|@NOTEPAD@|$(esc "$notepad")|" -e "s|@NOTEPAD_EXEC@|$(esc "$(exec_arg "$notepad")")|" \
    "$tmpl/velmirant-quenpad1.desktop.in" > "$apps/velmirant-quenpad1.desktop"
  for id in "${ids[@]}"; do
    cp -- "$tmpl/icons/$id.svg" "$icons/scalable/apps/$id.svg"
    for png in "$tmpl"/icons/*/"$id.png"; do
      local size
      size=$(basename "$(dirname "$png")")
      mkdir -p "$icons/$size/apps"
      cp -- "$png" "$icons/$size/apps/$id.png"
    done
  done
  refresh_databases
  echo "Installed in $prefix; menu entries in $apps."
}

case "${1:-}" in
  "") install ;;
  --uninstall) uninstall ;;
  *) echo "usage: $0 [--uninstall]" >&2; exit 2 ;;
esac
