#!/usr/bin/env bash
# The Debian package of a Linux build, as a new user meets it: built by scripts/make-deb.sh,
# checked by lintian (no error), installed by apt, started from its menu entry by an ordinary user
# on an X desktop of its own (Xvfb, openbox) and closed as the window manager closes it; the
# help text was read from the data folder, the settings and the help font then lie in that user's
# folder, the program ended without a box, and nothing was written beside the program. Removed
# again, nothing of it is left.
#   check_deb.sh BUILD
# Installs into this machine, so it runs as root or with sudo; it refuses where lumo is installed
# already, and removes what it installed.
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "check_deb: FAIL: installing a package needs root or sudo without a password"; exit 1; }
  sudo="sudo -n"
fi
for tool in lintian Xvfb openbox xdotool wmctrl xdpyinfo strace runuser useradd; do
  command -v "$tool" >/dev/null || { echo "check_deb: FAIL: $tool is missing: bash scripts/install-deps.sh build test"; exit 1; }
done
if dpkg-query -W -f='${Status}' lumo 2>/dev/null | grep -q 'ok installed'; then
  echo "check_deb: FAIL: lumo is installed on this machine already; this check installs and removes its own"
  exit 1
fi

work=$(mktemp -d)
chmod 0755 "$work"
user=lumo-test-$$
# shellcheck source=../scripts/desktop-session.sh
source "$source/scripts/desktop-session.sh"
lumo="" installed=no
cleanup() {
  [ -n "$lumo" ] && kill "$lumo" 2>/dev/null
  stop_desktop
  [ $installed = yes ] && $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 lumo >/dev/null 2>&1
  id "$user" >/dev/null 2>&1 && $sudo userdel -r "$user" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "check_deb: FAIL: $*"; failures=$((failures + 1)); }

deb=$(bash "$source/scripts/make-deb.sh" "$build" "$work")
echo "check_deb: built $(basename "$deb") ($(du -k "$deb" | cut -f1) KB)"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/lumo ./usr/bin/lumo-convert ./usr/share/lumo/hilfe.txt ./usr/share/lumo/lumo-installed.txt \
  ./usr/share/applications/lumo.desktop ./usr/share/icons/hicolor/48x48/apps/lumo.png \
  ./usr/share/icons/hicolor/scalable/apps/lumo.svg ./usr/share/man/man1/lumo-convert.1.gz \
  ./usr/share/doc/lumo/copyright; do
  grep -qx "$file" <<<"$contents" || fail "$file is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks Qt's widgets: $depends"
grep -q 'fonts-liberation2' <<<"$depends" || fail "Depends lacks the windows' font: $depends"

# lintian: no error; the warnings it gives are listed in the README.
lintian_flags=(--fail-on error)
[ "$(id -u)" -eq 0 ] && lintian_flags+=(--allow-root)
lintian "${lintian_flags[@]}" "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found errors"; }
sed 's/^/check_deb: lintian: /' "$work/lintian.log"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install $deb failed"; exit 1; }
installed=yes
[ -x /usr/bin/lumo ] && [ -f /usr/share/lumo/hilfe.txt ] || fail "apt-get installed no /usr/bin/lumo with its help text"
man -w lumo-convert >/dev/null 2>&1 || [ -f /usr/share/man/man1/lumo-convert.1.gz ] || fail "no manual page of lumo-convert"
/usr/bin/lumo-convert 0123456789 | grep -qx 'U+Z Wert: C4A2E691' || fail "the installed lumo-convert converts wrongly"

# An ordinary user starts lumo as the menu does: the entry's Exec line, from the user's home.
$sudo useradd -m "$user"
home=$(getent passwd "$user" | cut -d: -f6)
# -ac: the test user's program may use the test's X server.
start_desktop -ac || { fail "no X desktop"; exit 1; }
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/lumo.desktop)
# The files it opens are traced, to show where it found its help text.
start_lumo() {
  $sudo runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin DISPLAY=$DISPLAY \
    LANG=C.UTF-8 strace -f -qq -e trace=openat -o "$home/opened" sh -c "cd && exec $exec_line" >>"$work/lumo.log" 2>&1 &
  lumo=$!
  waitfor 30 xdotool search --onlyvisible --name 'EM41xx RFID Lumo' && return 0
  fail "no window of lumo appeared"
  return 1
}
# Closed as the window manager closes it; an error box would keep the program running.
close_lumo() {
  wmctrl -c 'EM41xx RFID Lumo' || fail "wmctrl could not close lumo's window"
  waitfor 20 bash -c "! kill -0 $lumo" || true
  if kill -0 "$lumo" 2>/dev/null; then
    fail "lumo did not end after its window was closed: $(wmctrl -l | cut -c 20-)"
    kill "$lumo"
  fi
  lumo=""
}
if start_lumo; then
  close_lumo
  config=$home/.config/lumo
  [ -f "$config/LUMO_.ini" ] || fail "no LUMO_.ini in the user's folder $config"
  [ "$(stat -c %s "$config/hilfe.fnt" 2>/dev/null)" = 532 ] || fail "no hilfe.fnt of 532 bytes in $config"
  [ "$(stat -c %U "$config/LUMO_.ini" 2>/dev/null)" = "$user" ] || fail "LUMO_.ini does not belong to the user"
  grep -q 'openat(.*"/usr/share/lumo/hilfe.txt", O_RDONLY.*= [0-9]' "$home/opened" ||
    fail "lumo did not read /usr/share/lumo/hilfe.txt: $(grep -o '"[^"]*hilfe.txt"[^=]*= .*' "$home/opened" | head -n 3)"
  # The user's settings come back: a column ticked by hand stays ticked over a start and close.
  $sudo sed -i 's/^wert2=0/wert2=1/' "$config/LUMO_.ini"
  start_lumo && close_lumo
  grep -qx 'wert2=1' <(tr -d '\r' <"$config/LUMO_.ini") || fail "the user's LUMO_.ini did not keep wert2=1"
fi
extra=$(ls /usr/bin/LUMO_.ini /usr/bin/hilfe.fnt /usr/share/lumo/LUMO_.ini /usr/share/lumo/hilfe.fnt 2>/dev/null || true)
[ -z "$extra" ] || fail "lumo wrote beside the program: $extra"
if [ -s "$work/lumo.log" ]; then sed 's/^/check_deb: lumo said: /' "$work/lumo.log"; fi

$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 lumo >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge lumo failed"; }
installed=no
left=$(ls -d /usr/bin/lumo /usr/bin/lumo-convert /usr/share/lumo /usr/share/doc/lumo /usr/share/applications/lumo.desktop \
  /usr/share/icons/hicolor/*/apps/lumo.* /usr/share/man/man1/lumo*.1.gz 2>/dev/null || true)
[ -z "$left" ] || fail "left after removal: $left"
dpkg-query -W -f='${Status}' lumo 2>/dev/null | grep -q 'ok installed' && fail "dpkg still lists lumo"

[ "$failures" -eq 0 ] || exit 1
echo "check_deb: lintian without error, installed by apt, started from the menu entry by an ordinary user, settings in ~/.config/lumo, removed cleanly"
