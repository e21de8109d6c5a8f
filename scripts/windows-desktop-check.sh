#!/usr/bin/env bash
# lumo.exe under Wine on a real X display (Xvfb with openbox), started from a folder whose path
# holds umlauts, Polish, Cyrillic and Japanese letters, as an operator uses it: what the desktop
# tests (tests/test_desktop*.cpp, run against lumo.exe by `make test-windows`) do not cover.
# A UID typed, the entry saved as the list file through the native save dialog into that folder,
# "Spenden" pressed (nothing here handles web addresses: lumo must neither crash nor hang), the
# window closed as the window manager closes it. Then lumo must have ended with 0 and written
# LUMO_.ini and hilfe.fnt beside itself, the font record naming "Courier New".
#   windows-desktop-check.sh WIN_BUILD [SCREENSHOT.png]
# The screenshot, when asked for, shows the save dialog over the converter window. Wine runs in
# the caller's session (LUMO_WINE_LOCALE, e.g. de_DE.UTF-8 for the German dialog).
set -euo pipefail

build=$(cd "$1" && pwd)
shot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
title="EM41xx RFID Lumo"
folder="$build/desktop/Zutritt Müller – Łódź Жук 東京"
failures=0

fail() { echo "windows-desktop-check: FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=desktop-session.sh
source "$here/desktop-session.sh"

rm -rf "$build/desktop"
mkdir -p "$folder"
cp "$build/bin/lumo.exe" "$build/bin/hilfe.txt" "$folder/"
# For the screenshot the window stands at the left, leaving room for the dialog.
if [ -n "$shot" ]; then
  printf '[Form]\r\nTop=40\r\nLeft=20\r\nWidth=558\r\nHeight=735\r\n' >"$folder/LUMO_.ini"
fi

# A display of our own, and a window manager that draws frames and closes windows as on a desktop.
lumo=""
cleanup() {
  [ -n "$lumo" ] && kill "$lumo" 2>/dev/null
  stop_desktop
  wait 2>/dev/null || true
}
trap cleanup EXIT
start_desktop || exit 1

"$here/wine-run.sh" --prefix "$build/wineprefix" "$folder/lumo.exe" >"$build/desktop/lumo.log" 2>&1 &
lumo=$!
waitfor 90 xdotool search --onlyvisible --name "$title" || { cat "$build/desktop/lumo.log"; echo "windows-desktop-check: no window"; exit 1; }
window=$(xdotool search --onlyvisible --name "$title" | head -n 1)
xdotool windowactivate --sync "$window"
sleep 1
# Wine draws the window's frame inside its X window: the controls lie that far further in.
read -r inset_x inset_y _ < <("$here/wine-run.sh" --prefix "$build/wineprefix" "$build/tests/window_frame.exe" \
  "$(xdotool getwindowname "$window")" | tr -d '\r') || { echo "windows-desktop-check: no frame widths"; exit 1; }
click() { xdotool mousemove --window "$window" $((inset_x + $1)) $((inset_y + $2)) click 1; }

# The UID field has the focus at the start; ten digits complete the number.
xdotool type --delay 50 0123456789
sleep 1

# "Als Datei sichern": the native save dialog (it has no title) opens in the program folder with
# Liste.txt proposed; Return takes it, and Return closes the information box that follows.
xdotool windowactivate --sync "$window"
click 156 404
sleep 6
[ -n "$shot" ] && import -window root "$shot"
xdotool key --clearmodifiers Return
if waitfor 30 xdotool search --onlyvisible --name '^Informationen$'; then
  sleep 1
  xdotool key --clearmodifiers Return
  waitfor 10 bash -c "! xdotool search --onlyvisible --name '^Informationen$'" || fail "information box stayed"
else
  fail "no information box after saving through the save dialog"
fi
[ "$(cat "$folder/Liste.txt" 2>/dev/null)" = $'1;0123456789;\r' ] || fail "Liste.txt beside lumo.exe is not the one entry"

# "Spenden": the shell finds no browser here; lumo must go on answering.
xdotool windowactivate --sync "$window"
click 490 404
sleep 5
kill -0 "$lumo" 2>/dev/null || fail "lumo ended after Spenden"
xdotool windowactivate --sync "$window" 2>/dev/null || fail "window gone after Spenden"

# Closed as the window manager closes it.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
await_end "$lumo"
[ "$end_status" = running ] || lumo=""
case $end_status in
  0) ;;
  running) fail "lumo did not end after the window was closed" ;;
  *) fail "lumo ended with $end_status" ;;
esac

[ -f "$folder/LUMO_.ini" ] || fail "no LUMO_.ini beside lumo.exe"
grep -q '^\[Form\]' "$folder/LUMO_.ini" 2>/dev/null || fail "LUMO_.ini without [Form]"
if [ -f "$folder/hilfe.fnt" ]; then
  [ "$(stat -c %s "$folder/hilfe.fnt")" -eq 532 ] || fail "hilfe.fnt is not one 532-byte record"
  # the name: a length byte at 265, then the ANSI bytes
  name=$(dd if="$folder/hilfe.fnt" bs=1 skip=266 count=11 2>/dev/null)
  [ "$name" = "Courier New" ] || fail "hilfe.fnt names \"$name\", not Courier New"
else
  fail "no hilfe.fnt beside lumo.exe"
fi

if [ "$failures" -ne 0 ]; then
  echo "--- lumo's messages"
  cat "$build/desktop/lumo.log"
  exit 1
fi
echo "windows-desktop-check: lumo.exe under Wine in \"$folder\": typed, list saved, Spenden, closed; files written"
