#!/usr/bin/env bash
# Builds the static Windows (x86_64, mingw-w64 posix threads) Qt that `make windows` and
# `make test-windows` link against. Everything comes from Debian's archive: the compiler,
# and the source of the very Qt version the host has, whose tools serve as QT_HOST_PATH.
#
# The result lives outside the work tree, in LUMO_WIN_QT (default /opt/lumo/qt-6.4.2-win64),
# and is built once per machine: a marker file makes a second run do nothing. The install
# holds absolute paths, so keep it where it was built. About 35 minutes on two quiet cores,
# an hour when other work shares them; the build runs niced (10) so that other work can go on.
set -euo pipefail

QT_VERSION=6.4.2
PREFIX=${LUMO_WIN_QT:-/opt/lumo/qt-${QT_VERSION}-win64}
WORK=${LUMO_WIN_QT_WORK:-/var/tmp/lumo-qt-win-build}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
MARKER="$PREFIX/.lumo-qt-complete"

if [ -f "$MARKER" ]; then
  exit 0
fi

here=$(cd "$(dirname "$0")" && pwd)
bash "$here/install-deps.sh" windows

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The source package needs deb-src entries; add them beside the existing deb entries once, in
# whichever format the machine's sources are written (deb822 .sources files or one-line lists).
has_deb_src() {
  grep -rqsE '^Types:.*deb-src|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! has_deb_src; then
  echo "build-windows-qt: adding deb-src entries for Debian's archive"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -qE '^URIs:.*://[^/ ]*debian\.org/' "$f" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" |
      $sudo tee "/etc/apt/sources.list.d/lumo-deb-src-$(basename "$f")" >/dev/null
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -qE '^deb .*://[^/ ]*debian\.org/' "$f" || continue
    sed -n 's|^deb \(.*://[^/ ]*debian\.org/.*\)$|deb-src \1|p' "$f" |
      $sudo tee "/etc/apt/sources.list.d/lumo-deb-src-$(basename "$f" .list).list" >/dev/null
  done
  $sudo apt-get update -qq
  has_deb_src || { echo "build-windows-qt: no Debian deb-src entry could be added to the apt sources" >&2; exit 1; }
fi

# What the hour of building relies on, checked before it starts.
missing=()
[ -x /usr/lib/qt6/libexec/moc ] || missing+=("the host's moc (qt6-base-dev-tools)")
[ -f /usr/lib/x86_64-linux-gnu/cmake/Qt6/Qt6Config.cmake ] || missing+=("the host's Qt CMake files (qt6-base-dev)")
[ -f /usr/include/CLI/CLI.hpp ] || missing+=("CLI11's headers (libcli11-dev)")
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=("the mingw-w64 compiler (g++-mingw-w64-x86-64-posix)")
command -v ninja >/dev/null || missing+=("ninja (ninja-build)")
command -v dpkg-source >/dev/null || missing+=("dpkg-source (dpkg-dev)")
if [ ${#missing[@]} -ne 0 ]; then
  printf 'build-windows-qt: missing: %s\n' "${missing[@]}" >&2
  exit 1
fi
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
case "$host_version" in
  "$QT_VERSION"*) ;;
  *) echo "build-windows-qt: the host's Qt is '${host_version:-not installed}', the cross Qt must be $QT_VERSION" >&2; exit 1;;
esac

mkdir -p "$WORK"
cd "$WORK"
src=$(find . -maxdepth 1 -type d -name "qt6-base-${QT_VERSION}*" | head -n 1)
if [ -z "$src" ]; then
  echo "build-windows-qt: fetching the source of qt6-base ${QT_VERSION}"
  # exactly the host's version: its tools build the cross Qt's moc, rcc and uic steps
  apt-get source -qq "qt6-base=$host_version" >/dev/null
  src=$(find . -maxdepth 1 -type d -name "qt6-base-${QT_VERSION}*" | head -n 1)
fi
src=$(cd "$src" && pwd)

# The project's own toolchain file, copied into the prefix: the installed Qt names it by its
# absolute path, so it must stay with the install when the build tree goes.
mkdir -p "$PREFIX"
toolchain="$PREFIX/mingw-w64-x86_64.cmake"
cp "$here/../cmake/mingw-w64-x86_64.cmake" "$toolchain"

# Niceness 10, not more: a nice on top of a caller that niced the script already reached 19,
# where every other build on the machine starved the Qt build.
niced=()
now=$(nice)
[ "$now" -lt 10 ] && niced=(nice -n $((10 - now)))

build="$WORK/build"
mkdir -p "$build"
echo "build-windows-qt: configuring into $build (install to $PREFIX)"
# Debian's +dfsg source has no src/3rdparty/wintab: tablet events and Direct2D 1.1 stay off,
# or the windows platform plugin does not build. Direct2D itself stays on: without it Qt 6.4
# leaves the DirectWrite font database out of QtGui while the windows plugin still names it
# (an install made that way links only with cmake/WindowsCross.cmake's stand-in).
"${niced[@]}" cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=OFF \
  -DFEATURE_static_runtime=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_doubleconversion=OFF \
  >"$WORK/configure.log" 2>&1 || { tail -n 40 "$WORK/configure.log"; exit 1; }

echo "build-windows-qt: building with $JOBS jobs (log: $WORK/build.log)"
"${niced[@]}" cmake --build "$build" --parallel "$JOBS" >"$WORK/build.log" 2>&1 || { tail -n 40 "$WORK/build.log"; exit 1; }
"${niced[@]}" cmake --install "$build" >"$WORK/install.log" 2>&1 || { tail -n 40 "$WORK/install.log"; exit 1; }

touch "$MARKER"
echo "build-windows-qt: done; the build tree $build may be removed"
