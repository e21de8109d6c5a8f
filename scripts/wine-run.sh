#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine:
#   wine-run.sh [--prefix DIR] program.exe [argument ...]
# CMake uses it as the cross build's emulator, so ctest runs the .exe tests through it.
#
# The Wine prefix (LUMO_WINEPREFIX, or --prefix; the cross build and `make test-windows` use the
# build folder's wineprefix, anything else one per user in ~/.cache/lumo) is created by the first
# run and shared by the runs after it: wineboot once, no network, no Mono or Gecko installer, the
# Windows 10 version that Qt 6 expects, Wine's own fonts in C:\windows\Fonts, Courier New,
# Arial and Times New Roman answered by the Liberation fonts, and the window frames drawn by Wine
# itself, as Windows draws them, instead of the window manager's (then the frame that the
# program reckons with is the one on the screen). A prefix made by an older set-up is made anew.
#
# LUMO_WINE_DPI (e.g. 144) runs the program on a screen of that many dots per inch: in a prefix
# of its own beside the other, with Windows' display scaling (LogPixels) set to it.
#
# Wine hands the program no QT_* variable; a variable WINEQT_X arrives as QT_X. Every QT_X of
# the caller is passed on that way, QT_QPA_FONTDIR as a Windows path. Qt's messages go to
# standard error instead of the debugger output, which nobody reads here.
#
# LUMO_WINE_LOCALE sets the locale of the Windows side (and with it the ANSI code page).
set -euo pipefail

prefix=${LUMO_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lumo/wineprefix}
case "${1:-}" in
  --prefix) prefix=$2; shift 2 ;;
  --prefix=*) prefix=${1#--prefix=}; shift ;;
esac
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--prefix DIR] program.exe [argument ...]" >&2; exit 2; }
dpi=${LUMO_WINE_DPI:-96}
[[ "$dpi" =~ ^[1-9][0-9]*$ ]] || { echo "wine-run: LUMO_WINE_DPI must be a number of dots per inch" >&2; exit 2; }
[ "$dpi" = 96 ] || prefix=$prefix-dpi$dpi

export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# mscoree and mshtml off: Wine never offers to download Mono or Gecko.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

windows_path() {
  local p
  p=$(cd "$1" 2>/dev/null && pwd) || p=$1
  printf 'Z:%s' "${p//\//\\}"
}

create_prefix() {
  echo "wine-run: creating the Wine prefix $WINEPREFIX" >&2
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # No display needed: nothing of wineboot's is shown.
  DISPLAY= wine wineboot --init >/dev/null 2>&1
  DISPLAY= wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
  # Windows' core fonts by their metric twins, as a Windows desktop has them: the help text's
  # "Courier New" is then a fixed-pitch font of the same widths.
  local face twin
  for face in "Courier New:Liberation Mono" "Arial:Liberation Sans" "Times New Roman:Liberation Serif"; do
    twin=${face#*:}
    face=${face%%:*}
    DISPLAY= wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "$twin" /f >/dev/null 2>&1
  done
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf "$fonts"/ 2>/dev/null || true
  # Wine draws caption and borders itself; the window manager adds no frame of its own.
  DISPLAY= wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  # Display scaling: Windows 10 reads it per user, Wine also from the hardware profile.
  DISPLAY= wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  DISPLAY= wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  echo "$setup" >"$WINEPREFIX/.lumo-ready"
}

# The set-up as this script does it (and the display scaling): a prefix made otherwise is made anew.
setup="$(declare -f create_prefix | cksum | cut -d' ' -f1) dpi=$dpi"

# Tests run in parallel: one of them creates the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ "$(cat "$WINEPREFIX/.lumo-ready" 2>/dev/null)" = "$setup" ] || create_prefix
# A Wine session draws on one X server: while the prefix's wineserver still serves another one
# (such as the Xvfb of a desktop test that has ended), no window can be created. Then that
# session is ended first. The server is known by its display and the inode of its socket, which
# a new server of the same number does not share.
display=${DISPLAY:-}
server="$display"
if [[ "$display" =~ ^:([0-9]+) ]]; then
  server="$display $(stat -c %i "/tmp/.X11-unix/X${BASH_REMATCH[1]}" 2>/dev/null || true)"
fi
if [ "$(cat "$WINEPREFIX/.lumo-x-server" 2>/dev/null)" != "$server" ]; then
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  printf '%s\n' "$server" >"$WINEPREFIX/.lumo-x-server"
fi
flock -u 9
exec 9>&-

for name in $(compgen -e); do
  case "$name" in
    QT_QPA_FONTDIR) export "WINE$name=$(windows_path "${!name}")" ;;
    # a caller that drives the X11 program asks for xcb; on Windows that platform is "windows"
    QT_QPA_PLATFORM) [ "${!name}" = xcb ] && export WINEQT_QPA_PLATFORM=windows || export "WINE$name=${!name}" ;;
    QT_*) export "WINE$name=${!name}" ;;
  esac
done
export WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform takes its fonts from a folder; Qt's default lies inside its build tree.
if [ -z "${QT_QPA_FONTDIR:-}" ]; then
  export WINEQT_QPA_FONTDIR
  WINEQT_QPA_FONTDIR=$(windows_path /usr/share/fonts/truetype/dejavu)
fi

# The system's ANSI code page follows the locale Wine starts in (LUMO_WINE_LOCALE=pl_PL.UTF-8:
# 1250). Set for Wine alone: the locale need not exist on this machine.
if [ -n "${LUMO_WINE_LOCALE:-}" ]; then
  exec env LC_ALL="$LUMO_WINE_LOCALE" wine "$@"
fi
exec wine "$@"
