#!/usr/bin/env bash
# Instructions and heap allocations per UID of lumo-convert, counted by valgrind rather than timed,
# so that the figures do not depend on the machine or its load. Each figure is a run on COUNT
# generated UIDs (default 50,000) minus a run on empty input, divided by COUNT.
# Usage: bench/cli_instructions.sh [path/to/lumo-convert] [COUNT]
set -euo pipefail

program=${1:-build/bin/lumo-convert}
count=${2:-50000}
[[ -x $program ]] || { echo "cli_instructions: no program at $program (build it first)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "cli_instructions: valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Reproducible pseudo-random UIDs, ten upper-case hex digits each (a 40-bit LCG).
awk -v n="$count" 'BEGIN { x = 41; m = 2^40; for (i = 0; i < n; i++) { x = (x * 5 + 1442695) % m; printf "%010X\n", x } }' \
    >"$work/uids.txt"
: >"$work/empty.txt"

instructions() { # INPUT ARGS...: instructions of the whole process
    local input=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$program" "$@" <"$input" >/dev/null 2>"$work/cg.log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/cg.log"
}

allocations() { # INPUT ARGS...: heap allocations of the whole process
    local input=$1
    shift
    valgrind --tool=memcheck "$program" "$@" <"$input" >/dev/null 2>"$work/mc.log"
    sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' "$work/mc.log" | tr -d ,
}

printf '%-32s %14s %14s\n' "lumo-convert, $count UIDs" "instr./UID" "allocs/UID"
for options in "--format csv" "--format csv --extended" "--format json" "--format json --extended" "--format text"; do
    # shellcheck disable=SC2086
    full=$(instructions "$work/uids.txt" $options)
    # shellcheck disable=SC2086
    empty=$(instructions "$work/empty.txt" $options)
    # shellcheck disable=SC2086
    fullAllocs=$(allocations "$work/uids.txt" $options)
    # shellcheck disable=SC2086
    emptyAllocs=$(allocations "$work/empty.txt" $options)
    awk -v o="$options" -v f="$full" -v e="$empty" -v fa="$fullAllocs" -v ea="$emptyAllocs" -v n="$count" \
        'BEGIN { printf "%-32s %14.0f %14.2f\n", o, (f - e) / n, (fa - ea) / n }'
done
