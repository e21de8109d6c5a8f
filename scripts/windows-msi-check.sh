#!/usr/bin/env bash
# lumo-<version>-win64.msi under Wine, as company IT and an operator meet it, in a Wine prefix of
# its own on a real X display (Xvfb with openbox): installed silently (msiexec /i /qn) into
# Program Files\lumo with its Start menu entry; lumo.exe started from there and closed as the
# window manager closes it, ending without a box and with its settings and help font in the user's
# %APPDATA%\lumo, nothing written beside the program; replaced in place by a later version (the
# same package with a higher version number); removed (msiexec /x /qn) without a trace in
# Program Files, the Start menu or the list of installed programs.
#   windows-msi-check.sh WIN_BUILD
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
title="EM41xx RFID Lumo"
msi=$(ls "$build"/lumo-*-win64.msi 2>/dev/null | head -n 1)
[ -n "$msi" ] || { echo "windows-msi-check: no lumo-*-win64.msi in $build: make windows"; exit 1; }
command -v wixl >/dev/null || { echo "windows-msi-check: wixl is missing: bash scripts/install-deps.sh windows"; exit 1; }
work=$build/msi-check
prefix=$work/wineprefix
failures=0
fail() { echo "windows-msi-check: FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=desktop-session.sh
source "$here/desktop-session.sh"
wine_run() { "$here/wine-run.sh" --prefix "$prefix" "$@"; }
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

rm -rf "$work"
mkdir -p "$work"
lumo=""
cleanup() {
  [ -n "$lumo" ] && kill "$lumo" 2>/dev/null
  stop_desktop
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
start_desktop || exit 1

drive=$prefix/drive_c
folder="$drive/Program Files/lumo"
# The Start menu entry for all users; Wine 8 puts it into the installing user's Start menu.
entry() { find "$drive/ProgramData/Microsoft/Windows/Start Menu" "$drive"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu \
  -name "$title.lnk" 2>/dev/null | head -n 1; }
# The list of installed programs: the products' entries under Uninstall.
programs() { wine_run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r'; }
registered() { programs | grep -c "DisplayName.*REG_SZ.*$title" || true; }

wine_run msiexec /i "$(windows_path "$msi")" /qn >"$work/install.log" 2>&1 || fail "msiexec /i ended with $?"
for file in lumo.exe lumo-convert.exe hilfe.txt lumo-installed.txt; do
  [ -f "$folder/$file" ] || fail "$file not installed in Program Files\\lumo"
done
[ -n "$(entry)" ] || fail "no Start menu entry \"$title\""
[ "$(registered)" = 1 ] || fail "not once in the list of installed programs"
cmp -s "$build/bin/lumo.exe" "$folder/lumo.exe" || fail "the installed lumo.exe is not the built one"

# The operator starts the installed program and closes it as the window manager does; a box at the
# close would keep it from ending.
wine_run "$folder/lumo.exe" >"$work/lumo.log" 2>&1 &
lumo=$!
if waitfor 90 xdotool search --onlyvisible --name "^$title"; then
  sleep 2
  wmctrl -c "$title" || fail "wmctrl could not close the window"
  await_end "$lumo"
  [ "$end_status" = running ] || lumo=""
  case $end_status in
    0) ;;
    running) fail "lumo did not end after its window was closed: $(wmctrl -l | cut -c 20-)" ;;
    *) fail "lumo ended with $end_status" ;;
  esac
else
  fail "no window of the installed lumo.exe"
fi
user_folder=$(ls -d "$drive"/users/*/AppData/Roaming/lumo 2>/dev/null | head -n 1 || true)
if [ -n "$user_folder" ]; then
  grep -q '^\[Form\]' "$user_folder/LUMO_.ini" 2>/dev/null || fail "no LUMO_.ini with [Form] in %APPDATA%\\lumo"
  [ "$(stat -c %s "$user_folder/hilfe.fnt" 2>/dev/null)" = 532 ] || fail "no hilfe.fnt of 532 bytes in %APPDATA%\\lumo"
else
  fail "no %APPDATA%\\lumo after the close"
fi
written=$(ls "$folder" | grep -vx 'lumo.exe\|lumo-convert.exe\|hilfe.txt\|lumo-installed.txt' || true)
[ -z "$written" ] || fail "lumo wrote into Program Files\\lumo: $written"

# A later version replaces this one in place: the same package, one version up.
later=$(sed -n 's/.* Version="\([0-9]*\.[0-9]*\.[0-9]*\)".*/\1/p' "$build/msi/lumo.wxs" | head -n 1)
later=${later%.*}.$((${later##*.} + 1))
# wixl takes the files from beside its source.
sed "s/ Version=\"[0-9.]*\"/ Version=\"$later\"/" "$build/msi/lumo.wxs" >"$build/msi/later.wxs"
wixl --arch x64 --output "$work/later.msi" "$build/msi/later.wxs" >/dev/null 2>"$work/wixl.log" || { cat "$work/wixl.log"; fail "wixl could not build version $later"; }
rm -f "$build/msi/later.wxs"
wine_run msiexec /i "$(windows_path "$work/later.msi")" /qn >>"$work/install.log" 2>&1 || fail "the later version's msiexec /i ended with $?"
[ "$(registered)" = 1 ] || fail "after the upgrade not once in the list of installed programs"
programs | grep -q "DisplayVersion.*REG_SZ.*$later" || fail "the list of installed programs does not show version $later"
[ -f "$folder/lumo.exe" ] && [ -n "$(entry)" ] || fail "lumo.exe or its Start menu entry gone after the upgrade"
[ -f "$user_folder/LUMO_.ini" ] || fail "the user's settings gone after the upgrade"

wine_run msiexec /x "$(windows_path "$work/later.msi")" /qn >>"$work/install.log" 2>&1 || fail "msiexec /x ended with $?"
[ ! -e "$folder" ] || fail "left in Program Files\\lumo: $(ls -A "$folder")"
[ -z "$(entry)" ] || fail "the Start menu entry is left"
[ "$(registered)" = 0 ] || fail "still in the list of installed programs"

if [ "$failures" -ne 0 ]; then
  echo "--- msiexec"; cat "$work/install.log"
  echo "--- lumo's messages"; cat "$work/lumo.log"
  exit 1
fi
echo "windows-msi-check: $(basename "$msi") under Wine: installed, started and closed (settings in %APPDATA%\\lumo), upgraded to $later in place, removed without a trace"
