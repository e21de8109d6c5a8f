#!/usr/bin/env bash
# Installs what building, running and testing lumo needs on a Debian 12 machine, by group:
#   install-deps.sh [build] [test] [fuzz] [windows] ...   (no group: build and test)
# Idempotent: when every package is there it prints nothing and changes nothing.
set -euo pipefail

declare -A groups=(
  # the window, lumo-convert and the benchmarks (configured with every build);
  # Qt's German texts (embedded at build time), the windows' font where "MS Sans Serif" is missing
  # (Liberation Sans) and a metric twin of the help font "Courier New" (Liberation Mono)
  [build]="cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libcli11-dev libbenchmark-dev
           qt6-translations-l10n fonts-liberation2"
  # the test suite: a real X server with a window manager, real key events and pastes, the screen
  # grabbed (ImageMagick's import), a session bus with the screen readers' accessibility bus
  # (AT-SPI); the format check and the check of the installed desktop entry; the Debian package
  # (make package) built, its run-time dependencies read from the binaries, checked by lintian, and
  # the files the installed program opens traced; the sans fonts a Debian desktop commonly has, in
  # each of which the window is tested (DejaVu Sans, Nimbus Sans beside Liberation Sans)
  [test]="xvfb xauth openbox xdotool wmctrl x11-utils xclip imagemagick dbus-daemon at-spi2-core clang-format git
          desktop-file-utils dpkg-dev lintian strace fonts-dejavu-core fonts-urw-base35"
  # libFuzzer targets (make fuzz-seeds, make fuzz)
  [fuzz]="clang libclang-rt-14-dev"
  # instruction counts of the benchmarks (valgrind --tool=callgrind; the start-up on an X server of its own)
  # and the Python script that lumo-convert is compared with
  [bench]="valgrind python3 xvfb xauth"
  # the Windows cross build and its tests under Wine, in a German session (the de_DE.UTF-8 locale
  # is generated below); screenshots of the scaled help text; the fonts folder that wine-run.sh gives
  # the offscreen tests (DejaVu). The host's Qt development package
  # gives the cross Qt its version, its code generators and their CMake files; CLI11's headers
  # are copied from the host into the cross build. msitools' wixl builds the Windows Installer package.
  [windows]="cmake ninja-build dpkg-dev qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libcli11-dev
             g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
             wine wine64 fonts-wine fonts-dejavu-core xvfb xauth openbox xdotool wmctrl x11-utils imagemagick zip locales msitools wixl"
  # screenshots for the README, the program icon drawn from its SVG (scripts/make-icons.sh)
  [docs]="imagemagick librsvg2-bin"
)

wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && wanted=(build test)

packages=()
for g in "${wanted[@]}"; do
  [ -n "${groups[$g]+x}" ] || { echo "install-deps: unknown group '$g' (known: ${!groups[*]})" >&2; exit 2; }
  # shellcheck disable=SC2206
  packages+=(${groups[$g]})
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# Wine takes the Windows language from LC_ALL, but the characters of file names from the C
# library's locale: without a generated de_DE.UTF-8 a German session loses every non-ASCII name.
german_locale=yes
if [[ " ${wanted[*]} " == *" windows "* ]] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  german_locale=no
fi
[ ${#missing[@]} -eq 0 ] && [ $german_locale = yes ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ $german_locale = no ]; then
  echo "install-deps: generating the locale de_DE.UTF-8"
  $sudo sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
