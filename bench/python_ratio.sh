#!/usr/bin/env bash
# lumo-convert against bench/forms.py, a Python script with the same formulas: both turn the same
# COUNT generated UIDs (default 1,000,000) into csv, one after the other in one run, ROUNDS times
# (default 3), and the ratio of their best CPU times (user + system) is printed. Both outputs must
# be identical. The clock ticks of the CPU time are 10 ms, a tenth of lumo-convert's time: take
# the figure of a few runs of this script.
# Usage: bench/python_ratio.sh [path/to/lumo-convert] [COUNT] [ROUNDS]
set -euo pipefail

program=${1:-build/bin/lumo-convert}
count=${2:-1000000}
rounds=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
[[ -x $program ]] || { echo "python_ratio: no program at $program (build it first)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "python_ratio: needs /usr/bin/time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$count" 'BEGIN { x = 41; m = 2^40; for (i = 0; i < n; i++) { x = (x * 5 + 1442695) % m; printf "%010X\n", x } }' \
    >"$work/uids.txt"

cpu() { # NAME COMMAND...: CPU seconds (user + system) of the command on the UIDs
    local name=$1
    shift
    /usr/bin/time -f '%U %S' -o "$work/$name.time" "$@" <"$work/uids.txt" >"$work/$name.csv"
    awk '{ printf "%.3f", $1 + $2 }' "$work/$name.time"
}
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

"$program" --format csv <"$work/uids.txt" >/dev/null # the input into the page cache
lumo= python=
for ((round = 0; round < rounds; round++)); do
    lumo=$(best "$lumo" "$(cpu lumo "$program" --format csv)")
    python=$(best "$python" "$(cpu python python3 "$here/forms.py")")
done
cmp -s "$work/lumo.csv" "$work/python.csv" || { echo "python_ratio: the two outputs differ" >&2; exit 1; }
awk -v n="$count" -v l="$lumo" -v p="$python" 'BEGIN {
    printf "%d UIDs to csv, best CPU time of the rounds: lumo-convert %.3f s, Python %.3f s\n", n, l, p
    printf "lumo-convert needs 1/%.0f of the CPU time of the script\n", p / (l > 0 ? l : 0.001)
}'
