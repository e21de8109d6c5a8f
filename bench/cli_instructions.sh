#!/usr/bin/env bash
# Instructions and heap allocations per UID of lumo-convert, counted by valgrind rather than timed,
# so that the figures do not depend on the machine or its load. Each figure is a run on COUNT
# generated UIDs (default 200,000) minus a run on empty input, divided by COUNT. With a second
# program (an earlier build), its instructions per UID stand beside, counted on the same UIDs.
# Usage: bench/cli_instructions.sh [path/to/lumo-convert] [COUNT] [path/to/earlier/lumo-convert]
set -euo pipefail

program=${1:-build/bin/lumo-convert}
count=${2:-200000}
earlier=${3:-}
[[ -x $program ]] || { echo "cli_instructions: no program at $program (build it first)" >&2; exit 2; }
[[ -z $earlier || -x $earlier ]] || { echo "cli_instructions: no program at $earlier" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "cli_instructions: valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Reproducible pseudo-random UIDs, ten upper-case hex digits each (a 40-bit LCG).
awk -v n="$count" 'BEGIN { x = 41; m = 2^40; for (i = 0; i < n; i++) { x = (x * 5 + 1442695) % m; printf "%010X\n", x } }' \
    >"$work/uids.txt"
: >"$work/empty.txt"

instructions() { # PROGRAM INPUT ARGS...: instructions of the whole process
    local program=$1 input=$2
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$program" "$@" <"$input" >/dev/null 2>"$work/cg.log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/cg.log"
}
perUid() { # PROGRAM ARGS...: instructions per UID, the empty run subtracted
    local program=$1
    shift
    local full empty
    full=$(instructions "$program" "$work/uids.txt" "$@")
    empty=$(instructions "$program" "$work/empty.txt" "$@")
    awk -v f="$full" -v e="$empty" -v n="$count" 'BEGIN { printf "%.0f", (f - e) / n }'
}

allocations() { # INPUT ARGS...: heap allocations of the whole process
    local input=$1
    shift
    valgrind --tool=memcheck "$program" "$@" <"$input" >/dev/null 2>"$work/mc.log"
    sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' "$work/mc.log" | tr -d ,
}

if [[ -n $earlier ]]; then
    printf '%-32s %14s %14s %14s\n' "lumo-convert, $count UIDs" "instr./UID" "earlier" "allocs/UID"
else
    printf '%-32s %14s %14s\n' "lumo-convert, $count UIDs" "instr./UID" "allocs/UID"
fi
for options in "--format csv" "--format csv --extended" "--format json" "--format json --extended" \
    "--format text" "--format text --extended"; do
    # shellcheck disable=SC2086
    now=$(perUid "$program" $options)
    # shellcheck disable=SC2086
    fullAllocs=$(allocations "$work/uids.txt" $options)
    # shellcheck disable=SC2086
    emptyAllocs=$(allocations "$work/empty.txt" $options)
    allocs=$(awk -v fa="$fullAllocs" -v ea="$emptyAllocs" -v n="$count" 'BEGIN { printf "%.2f", (fa - ea) / n }')
    if [[ -n $earlier ]]; then
        # shellcheck disable=SC2086
        before=$(perUid "$earlier" $options)
        printf '%-32s %14s %14s %14s\n' "$options" "$now" "$before" "$allocs"
    else
        printf '%-32s %14s %14s\n' "$options" "$now" "$allocs"
    fi
done
