#!/usr/bin/env bash
# What Windows reads from the two programs of the cross build besides their code, checked in the
# built files:
#   check-windows-resources.sh WIN_BUILD
# - lumo.exe and lumo-convert.exe: the version information that Explorer shows in the file's
#   properties, its numbers and texts equal to the project's version (project() in CMakeLists.txt);
#   no link time in the PE header (two builds of one commit are the same bytes);
# - lumo.exe: the program icon in 16, 24, 32, 48 and 256 pixels, and the application manifest
#   (started as the invoking user, per-monitor DPI awareness, Windows 10 and 11 declared).
# Read with binutils' windres, which turns a program's resources back into resource script text.
set -euo pipefail

build=$1
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(lumo VERSION \([0-9][0-9.]*\).*/\1/p' "$here/../CMakeLists.txt")
[ -n "$version" ] || { echo "check-windows-resources: no version in CMakeLists.txt" >&2; exit 2; }
IFS=. read -r major minor patch <<<"$version"
failures=0
fail() { echo "check-windows-resources: FAIL: $*"; failures=$((failures + 1)); }

# The PE header's time stamp (COFF header, 8 bytes after the signature that e_lfanew points to).
link_time() {
  local pe
  pe=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tu4 -j$((pe + 8)) -N4 "$1" | tr -d ' '
}

# value NAME: the string of the version information's VALUE "NAME" in the resource text on stdin
value() { sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"\$/\1/p"; }

# check_program FILE: the checks both programs share; leaves the resource text in $text.
check_program() {
  local exe=$1 name
  name=$(basename "$exe")
  text=""
  [ -f "$exe" ] || { fail "$exe is missing"; return; }
  text=$(x86_64-w64-mingw32-windres -i "$exe" -O rc 2>&1) || { fail "$name: windres cannot read it: $text"; return; }
  [ "$(link_time "$exe")" = 0 ] || fail "$name: a link time in the PE header"
  grep -q "^ *FILEVERSION $major, $minor, $patch, 0\$" <<<"$text" || fail "$name: FILEVERSION is not $version"
  grep -q "^ *PRODUCTVERSION $major, $minor, $patch, 0\$" <<<"$text" || fail "$name: PRODUCTVERSION is not $version"
  local key
  for key in FileVersion ProductVersion; do
    [ "$(value "$key" <<<"$text")" = "$version" ] || fail "$name: $key is \"$(value "$key" <<<"$text")\", not $version"
  done
  [ "$(value OriginalFilename <<<"$text")" = "$name" ] || fail "$name: OriginalFilename is not $name"
  [ "$(value ProductName <<<"$text")" = lumo ] || fail "$name: ProductName is not lumo"
  for key in FileDescription LegalCopyright CompanyName InternalName; do
    [ -n "$(value "$key" <<<"$text")" ] || fail "$name: no $key"
  done
  if grep -q '@[A-Z_]*@' <<<"$text"; then fail "$name: a placeholder of the resource templates was left in"; fi
}

check_program "$build/bin/lumo-convert.exe"
check_program "$build/bin/lumo.exe"

# The icon group: one element per size, "width height colors pad" as octal escapes (0 is 256).
sizes=$(sed -n '/RT_GROUP_ICON/,/^END/s/^ *"\\\([0-7]*\)\\.*Element no.*/\1/p' <<<"$text" |
  while read -r octal; do size=$((8#$octal)); echo $((size == 0 ? 256 : size)); done | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "lumo.exe: icon sizes \"$sizes\", not 16 24 32 48 256"
[ "$(grep -c 'RT_ICON \*/' <<<"$text")" -eq 5 ] || fail "lumo.exe: not five icon images"

# The manifest, as the loader reads it: resource 1 of type 24.
manifest=$(sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' <<<"$text" | sed -n 's/^ *"\(.*\)\\n"$/\1/p' | sed 's/""/"/g')
[ -n "$manifest" ] || fail "lumo.exe: no application manifest"
for wanted in 'level="asInvoker"' 'uiAccess="false"' '>PerMonitorV2</dpiAwareness>' '>true/pm</dpiAware>' \
  'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' "version=\"$version.0\""; do
  grep -qF "$wanted" <<<"$manifest" || fail "lumo.exe: the manifest lacks $wanted"
done

[ "$failures" -eq 0 ] || exit 1
echo "check-windows-resources: lumo.exe and lumo-convert.exe $version: version information, no link time; lumo.exe: icon $sizes, manifest"
