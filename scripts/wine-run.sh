#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine:
#   wine-run.sh [--prefix DIR] program.exe [argument ...]
# CMake uses it as the cross build's emulator, so ctest runs the .exe tests through it.
#
# The Wine prefix (default: ./wineprefix, or LUMO_WINEPREFIX) is created by the first run and
# shared by the runs after it: wineboot once, no network, no Mono or Gecko installer, the
# Windows 10 version that Qt 6 expects, Wine's own fonts in C:\windows\Fonts, and Courier New,
# Arial and Times New Roman answered by the Liberation fonts.
#
# Wine hands the program no QT_* variable; a variable WINEQT_X arrives as QT_X. Every QT_X of
# the caller is passed on that way, QT_QPA_FONTDIR as a Windows path. Qt's messages go to
# standard error instead of the debugger output, which nobody reads here.
#
# LUMO_WINE_LOCALE sets the locale of the Windows side (and with it the ANSI code page).
set -euo pipefail

prefix=${LUMO_WINEPREFIX:-$PWD/wineprefix}
case "${1:-}" in
  --prefix) prefix=$2; shift 2 ;;
  --prefix=*) prefix=${1#--prefix=}; shift ;;
esac
[ $# -ge 1 ] || { echo "usage: wine-run.sh [--prefix DIR] program.exe [argument ...]" >&2; exit 2; }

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
  wineserver -w
  touch "$WINEPREFIX/.lumo-ready"
}

# Tests run in parallel: one of them creates the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.lumo-ready" ] || create_prefix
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
