#!/usr/bin/env bash
# Writes the pictures that the converter window shows the moment it opens as their bare pixels,
# 8 bits a channel, rows top to bottom without padding, so that the start-up copies them instead
# of decoding PNG (see src/window/pixels.h):
#   resources/icons/lumo-SIZE.rgba   the window icons, red, green, blue and alpha
#   resources/transponder.rgb        the picture at its shown size, red, green and blue
# The PNG files stay the source: run this after changing one of them (scripts/make-icons.sh
# runs it). Needs ImageMagick (scripts/install-deps.sh docs); the output is the same bytes on
# every run. tests/test_pixels.cpp checks the two against each other.
set -euo pipefail
cd "$(dirname "$0")/../resources"

for size in 16 24 32 48 256; do
  convert "icons/lumo-$size.png" -depth 8 "RGBA:icons/lumo-$size.rgba"
done
convert transponder.png -depth 8 RGB:transponder.rgb
