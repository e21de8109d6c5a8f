#!/usr/bin/env bash
# The Debian package of lumo from a Linux build: the window and lumo-convert in /usr/bin, the help
# text and the installation's marker in /usr/share/lumo, the menu entry and the icons, the manual
# pages; the run-time dependencies read from the binaries (dpkg-shlibdeps).
#   make-deb.sh BUILD [OUTDIR]   writes OUTDIR/lumo_<version>_<arch>.deb (OUTDIR: BUILD) and prints its path
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mkdir -p "${2:-$build}" && cd "${2:-$build}" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
for tool in dpkg-deb dpkg-shlibdeps gzip; do
  command -v "$tool" >/dev/null || { echo "make-deb: $tool is missing: bash scripts/install-deps.sh build test" >&2; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "make-deb: no project version in $build/CMakeCache.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
maintainer=${LUMO_MAINTAINER:-lumo maintainers <lumo@example.org>}
# The same bytes for the same commit: every date is the last commit's.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct 2>/dev/null || date +%s)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
umask 022
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null

doc=$root/usr/share/doc/lumo
man=$root/usr/share/man/man1
mkdir -p "$doc" "$man"
# The pages' title lines name the version being packaged.
for page in lumo lumo-convert; do
  sed "1s/\"lumo [0-9.]*\"/\"lumo $version\"/" "$source/docs/$page.1" | gzip -9n >"$man/$page.1.gz"
done
cp "$source/resources/debian/copyright" "$doc/copyright"
{
  echo "lumo ($version) unstable; urgency=medium"
  echo
  echo "  * lumo $version."
  echo
  echo " -- $maintainer  $(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.gz"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/"*

# dpkg-shlibdeps reads the package names from a control file of the source.
mkdir -p "$work/debian" "$root/DEBIAN"
printf 'Source: lumo\n\nPackage: lumo\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$root/usr/bin/lumo" -e"$root/usr/bin/lumo-convert" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
# The fonts the windows are drawn in where the design's MS Sans Serif is missing (Liberation Sans)
# and the help text's metric twin of Courier New (Liberation Mono): no library names them.
depends="$depends, fonts-liberation2"
(cd "$root" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<EOF
Package: lumo
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: utils
Priority: optional
Description: EM41xx RFID transponder numbers in every form
 lumo converts the number of an EM41xx RFID transponder (the UID, ten hex
 digits) into the forms that access-control and time-recording products
 expect: COM Lock, Honeywell ZK-20, ZK-16, IK2-13, IK2-10, IK3-13, IS-13,
 Telenot X-Wert, Dorma XS-Wert, Acticon, ELV Time Master and U+Z Wert.
 The operator sees every form at once, collects the transponders in a table
 and writes them as a delimited list file for import into the target system.
 .
 lumo-convert does the same conversions on the command line.
EOF
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
deb=$out/lumo_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
