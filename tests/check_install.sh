#!/usr/bin/env bash
# `cmake --install` of a Linux build into a scratch prefix: the programs, the help text in the
# data folder, and the menu entry with its icon where freedesktop desktop environments look for them.
#   check_install.sh BUILD
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
failures=0
fail() { echo "check_install: FAIL: $*"; failures=$((failures + 1)); }

# The help text and the marker that keeps each user's files in the user's own folder lie in the
# data folder, and nothing but the programs in bin/.
for file in bin/lumo bin/lumo-convert share/lumo/hilfe.txt share/lumo/lumo-installed.txt; do
  [ -e "$prefix/$file" ] || fail "$file not installed"
done
extra=$(ls "$prefix/bin" | grep -vx 'lumo\|lumo-convert' || true)
[ -z "$extra" ] && [ ! -e "$prefix/bin/hilfe.txt" ] || fail "more than the programs in bin/: $extra"
entry=$prefix/share/applications/lumo.desktop
if [ -f "$entry" ]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "lumo.desktop is not a valid desktop entry"
  fi
  grep -qx 'Exec=lumo' "$entry" || fail "lumo.desktop does not start lumo"
  icon=$(sed -n 's/^Icon=//p' "$entry")
else
  fail "no share/applications/lumo.desktop"
  icon=lumo
fi
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 24 32 48 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ -f "$png" ]; then
    dims=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
    [ "$dims" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "$png is not ${size}x${size}"
  else
    fail "no icon of $size pixels for Icon=$icon"
  fi
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon for Icon=$icon"
[ "$failures" -eq 0 ] || exit 1
echo "check_install: programs, share/lumo, lumo.desktop and the hicolor icons 16 to 256 and scalable"
