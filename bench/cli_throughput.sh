#!/usr/bin/env bash
# Whole-process figure for lumo-convert: COUNT generated UIDs (default 1,000,000) from standard
# input to csv, timed; prints UIDs per second and the largest resident memory.
# Usage: bench/cli_throughput.sh [path/to/lumo-convert] [COUNT]
set -euo pipefail

program=${1:-build/bin/lumo-convert}
count=${2:-1000000}
[[ -x $program ]] || { echo "cli_throughput: no program at $program (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/uids.txt

# Reproducible pseudo-random UIDs, ten upper-case hex digits each (a 40-bit LCG, no tools beyond awk).
awk -v n="$count" 'BEGIN { x = 41; m = 2^40; for (i = 0; i < n; i++) { x = (x * 5 + 1442695) % m; printf "%010X\n", x } }' >"$input"

run() { "$program" --format csv <"$input" >"$work/out.csv"; }

# One warm-up run so that the input lies in the page cache.
run
status=0
if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$program" --format csv <"$input" >"$work/out.csv" || status=$?
    read -r elapsed user system rss <"$work/time"
else
    start=$(date +%s.%N)
    run || status=$?
    elapsed=$(echo "$(date +%s.%N) - $start" | bc)
    user=? system=? rss=?
fi
[[ $status -eq 0 ]] || { echo "cli_throughput: lumo-convert failed with status $status" >&2; exit 1; }

rows=$(($(wc -l <"$work/out.csv") - 1))
[[ $rows -eq $count ]] || { echo "cli_throughput: $rows rows for $count UIDs" >&2; exit 1; }

awk -v n="$count" -v e="$elapsed" -v u="$user" -v s="$system" -v r="$rss" 'BEGIN {
    printf "lumo-convert --format csv: %d UIDs in %.2f s (user %s s, system %s s)\n", n, e, u, s
    if (e > 0) printf "  %.0f UIDs/s by the clock\n", n / e
    if (u + s > 0) printf "  %.0f UIDs/s of CPU time\n", n / (u + s)
    printf "  max resident memory: %s KB\n", r
}'
