#!/usr/bin/env bash
# Takes the README's pictures of the real program on an X desktop with a window manager:
#   scripts/take-screenshots.sh [path/to/lumo] [output folder]   (defaults: build/bin/lumo, docs)
# docs/screenshot.png: the converter window with three entries and the edit's context menu;
# docs/helpwindow.png: the help window with the font dialog open. Needs the groups test and docs
# of scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
lumo=$(realpath "${1:-build/bin/lumo}")
out=$(realpath "${2:-docs}")
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on a free display, and openbox with its own default configuration.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb
openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

# The program in a folder of its own, with the shipped help text and tidy window bounds.
mkdir "$work/lumo"
cp "$lumo" "$work/lumo/lumo"
cp resources/hilfe.txt "$work/lumo/"
printf '[InListe]\r\nwert2=1\r\n[Form]\r\nTop=40\r\nLeft=40\r\nWidth=560\r\nHeight=760\r\n[Formhilfe]\r\nTop=40\r\nLeft=40\r\nWidth=730\r\nHeight=700\r\n' \
  > "$work/lumo/LUMO_.ini"
(cd "$work/lumo" && exec ./lumo) &
pids+=($!)

window_of() { # waits for a visible window of that exact title
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}
settle() { sleep 1; }
client() { # sets X, Y, WIDTH, HEIGHT to the window's client area on the screen
  local info; info=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X/{print $4}' <<< "$info")
  Y=$(awk '/Absolute upper-left Y/{print $4}' <<< "$info")
  WIDTH=$(awk '/^  Width/{print $2}' <<< "$info")
  HEIGHT=$(awk '/^  Height/{print $2}' <<< "$info")
}
shoot() { # the screen part that holds the given window with its frame, and some room right of it
  local id=$1 file=$2 room=${3:-0}
  client "$id"
  local ext; ext=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<< "$ext"
  import -window root -crop "$((WIDTH + l + r + room))x$((HEIGHT + t + b))+$((X - l))+$((Y - t))" +repage "$file"
}

form=$(window_of 'EM41xx RFID Lumo V 4 by Moravek')
xdotool windowactivate --sync "$form"
settle
client "$form"
click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click "${3:-1}"; }
# Three entries, each with its personnel number and name, taken over by the button.
for entry in "4711 Probe 0123456789" "4712 Test 00ffa1b2c3" "4713 Weber 1a2b3c4d5e"; do
  read -r number name uid <<< "$entry"
  click 200 40; xdotool key ctrl+a; xdotool type "$number"
  click 200 64; xdotool key ctrl+a; xdotool type "$name"
  click 200 88; xdotool type --delay 0 "$uid"
  click 50 404
done
xdotool type --delay 0 "01234"
click 200 88 3
settle
shoot "$form" "$out/screenshot.png" 60
xdotool key Escape

# The help window, with the font dialog open on the font in use.
click 403 404
help=$(window_of 'Hilfe')
settle
client "$help"
click 100 $((HEIGHT - 14))
fonts=$(window_of 'Schriftart auswählen')
settle
shoot "$help" "$out/helpwindow.png"
xdotool windowactivate --sync "$fonts" key Escape
xdotool windowactivate --sync "$help" key alt+F4
xdotool windowactivate --sync "$form" key alt+F4
echo "written: $out/screenshot.png $out/helpwindow.png"
