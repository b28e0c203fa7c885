#!/usr/bin/env bash
# Makes docs/editor.png: the installed editor with a small document, in Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/e2e/lib.sh"
inst=${INSTALL_DIR:-$root/install}
work=$(mktemp -d)
cat > "$work/Пример.rtf" <<'RTF'
{\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fswiss\fcharset204 DejaVu Sans;}}{\colortbl ;\red128\green0\blue0;}
\pard\qc\f0\fs32\b \'cf\'f0\'e8\'ec\'e5\'f0 \'e4\'ee\'ea\'f3\'ec\'e5\'ed\'f2\'e0\b0\par
\pard\fs22 \'dd\'f2\'ee \cf1\i \'ea\'f3\'f0\'f1\'e8\'e2\cf0\i0  \'e8 \ul \'ef\'ee\'e4\'f7\'e5\'f0\'ea\'ed\'f3\'f2\'fb\'e9\ulnone  \'f2\'e5\'ea\'f1\'f2.\par
}
RTF
start_x
cp "$inst/base.dll" "$work/base.dll.saved"
"$inst/KV_TE3" "$work/Пример.rtf" &
APP_PID=$!
wait_window "Velmirant Text Editor 3 - Пример.rtf" >/dev/null
sleep 1.5
mkdir -p "$root/docs"
win=$(xdotool search --onlyvisible --name "Velmirant Text Editor 3" | head -n1)
import -window "$win" "$root/docs/editor.png"
kill "$APP_PID"; APP_PID=
cp "$work/base.dll.saved" "$inst/base.dll"
rm -rf "$work"
echo "docs/editor.png written"
