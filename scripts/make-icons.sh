#!/usr/bin/env bash
# Draws lumo's program icon from its two drawings (the card and key fob of the transponder
# picture; for 16 and 24 pixels the key fob alone, which still reads at that size):
#   resources/icons/lumo-SIZE.png   16, 24, 32, 48, 256: the window icons and the Linux desktop's
#   resources/icons/lumo.ico        all five in one file, for lumo.exe's icon resource
# The results are checked in, so that a build needs neither tool; run this after changing a
# drawing (needs rsvg-convert and ImageMagick: scripts/install-deps.sh docs). The output is the
# same bytes on every run: no time stamps, no names of this machine.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"

pngs=()
for size in 16 24 32 48 256; do
  drawing=lumo.svg
  [ "$size" -le 24 ] && drawing=lumo-small.svg
  rsvg-convert --width "$size" --height "$size" "$drawing" --output "lumo-$size.png.tmp"
  # 8-bit RGBA without the text chunks (creation date, software) that would differ between runs.
  convert "lumo-$size.png.tmp" -strip -define png:color-type=6 -define png:bit-depth=8 "PNG32:lumo-$size.png"
  rm "lumo-$size.png.tmp"
  pngs+=("lumo-$size.png")
done
# Windows takes the small sizes as bitmaps and 256 as PNG, which is what ImageMagick writes.
convert "${pngs[@]}" -strip lumo.ico
# The window's own copies, as bare pixels.
bash ../../scripts/make-pixels.sh
