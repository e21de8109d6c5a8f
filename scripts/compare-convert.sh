#!/usr/bin/env bash
# lumo-convert.exe under Wine against the Linux lumo-convert: the same random UIDs (and the
# ZK-20, IK2-13 and IK3-13 numbers made from them) through every format and separator, with
# and without --extended, plus a list of bad numbers; standard output, standard error and the
# exit status must match byte for byte.
#   compare-convert.sh LINUX_LUMO_CONVERT WINDOWS_LUMO_CONVERT_EXE [COUNT] [SEED]
set -euo pipefail

linux=$1
windows=$2
count=${3:-100000}
seed=${4:-12}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Random 40-bit UIDs, upper and lower case, some with blanks inside and CR LF line ends.
awk -v n="$count" -v seed="$seed" 'BEGIN {
  srand(seed)
  for (i = 0; i < n; i++) {
    uid = sprintf("%05X%05X", int(rand() * 1048576), int(rand() * 1048576))
    if (i % 7 == 0) uid = tolower(uid)
    if (i % 11 == 0) uid = substr(uid, 1, 4) " " substr(uid, 5)
    printf "%s%s\n", uid, (i % 13 == 0 ? "\r" : "")
  }
}' >"$work/uids.txt"

# The other input forms, taken from the Linux build's own CSV (columns: UID, COM Lock, ZK-20, ZK-16, IK2-13, IK2-10, IK3-13, ...).
"$linux" --format csv --separator semicolon <"$work/uids.txt" >"$work/forms.csv"
awk -F';' 'NR > 1 { print $3 >"'"$work"'/zk20.txt"; print $5 >"'"$work"'/ik2.txt"; print $7 >"'"$work"'/ik3.txt" }' "$work/forms.csv"

# A Ctrl-Z ends a text-mode input on Windows; here it is one bad character and the lines after it count.
printf '012345678\n01234567890\n0123456G89\n\303\204\303\226\303\2340123456\n\n   0123456789   \n01234\03256789\n1A2B3C4D5E\n' >"$work/bad.txt"

failures=0
compare() { # name input arguments...
  local name=$1 input=$2
  shift 2
  local status_linux=0 status_windows=0
  "$linux" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err" || status_linux=$?
  "$here/wine-run.sh" "$windows" "$@" <"$input" >"$work/windows.out" 2>"$work/windows.err" || status_windows=$?
  if cmp -s "$work/linux.out" "$work/windows.out" && cmp -s "$work/linux.err" "$work/windows.err" &&
     [ "$status_linux" = "$status_windows" ]; then
    printf 'same  %-28s %9d bytes  %s\n' "$name" "$(stat -c %s "$work/linux.out")" "$(sha256sum <"$work/linux.out" | cut -c1-16)"
  else
    printf 'DIFF  %-28s exit %s/%s\n' "$name" "$status_linux" "$status_windows"
    cmp "$work/linux.out" "$work/windows.out" | head -n 3 || true
    diff "$work/linux.err" "$work/windows.err" | head -n 6 || true
    failures=$((failures + 1))
  fi
}

# A first run creates the Wine prefix, whose messages are no part of the comparison.
"$here/wine-run.sh" "$windows" --version >/dev/null 2>&1
echo "compare-convert: $count random UIDs (seed $seed), Linux $linux, Windows $windows"
for extended in "" "--extended"; do
  compare "text $extended" "$work/uids.txt" --format text $extended
  compare "json $extended" "$work/uids.txt" --format json $extended
  for separator in semicolon tab comma space; do
    compare "csv $separator $extended" "$work/uids.txt" --format csv --separator "$separator" $extended
  done
done
for from in zk20 ik2 ik3; do
  compare "from $from" "$work/$from.txt" --format csv --from "$from"
done
compare "bad numbers" "$work/bad.txt" --format text
compare "arguments" /dev/null 0123456789 1a2b3c4d5e 12345
compare "usage error" /dev/null --format xml
compare "help" /dev/null --help

if [ "$failures" -ne 0 ]; then
  echo "compare-convert: $failures of the runs differ"
  exit 1
fi
echo "compare-convert: every run byte-identical"
