#!/usr/bin/env bash
# Renders the programs' PNG icons (hicolor sizes) from their SVG pictures in
# data/desktop/icons/. Run after changing an SVG; the PNGs are kept in the
# repository so that building needs no SVG renderer. Needs rsvg-convert
# (Debian: librsvg2-bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons="$root/data/desktop/icons"
for svg in "$icons"/*.svg; do
  name=$(basename "$svg" .svg)
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$icons/${size}x${size}/$name.png"
  done
done
echo "PNG icons written under $icons"
