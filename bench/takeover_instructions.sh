#!/usr/bin/env bash
# Instructions of one take-over (a new card and one already in the table, half way down) and of the
# keystroke that completes a UID, with 10 and with 100,000 entries in the table, counted by
# valgrind's callgrind rather than timed: `bench_window --instructions` collects only while the
# operations run (20 of each), the table filled and the rows deleted again uncounted, and valgrind
# starts with instrumentation off until the tables are full. The ratio 100,000 against 10 is the
# figure that shows whether a take-over stays flat as the table grows; it does not move with the
# machine's load.
# Usage: bench/takeover_instructions.sh [path/to/bench_window]
set -euo pipefail

program=${1:-build/bin/bench_window}
[[ -x $program ]] || { echo "takeover_instructions: no program at $program (build it first)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "takeover_instructions: valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
    --callgrind-out-file="$work/cg.out" "$program" --instructions >/dev/null 2>"$work/cg.log" ||
    { cat "$work/cg.log" >&2; exit 1; }

# One dump per operation and size, named "<operation> <entries> x<repeats>".
for dump in "$work"/cg.out.*; do
    name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    total=$(sed -n 's/^summary: //p' "$dump")
    printf '%s\t%s\n' "$name" "$total"
done | awk -F'\t' '
    {
        n = split($1, word, " ")
        repeats = substr(word[n], 2); entries = word[n - 1]
        operation = word[1]; for (i = 2; i < n - 1; i++) operation = operation " " word[i]
        per[operation, entries] = $2 / repeats
        if (!(operation in seen)) { seen[operation] = 1; order[++count] = operation }
    }
    END {
        printf "%-22s %14s %14s %7s\n", "instructions per", "10 entries", "100,000", "ratio"
        for (i = 1; i <= count; i++) {
            o = order[i]
            printf "%-22s %14.0f %14.0f %6.2fx\n", o, per[o, 10], per[o, 100000], per[o, 100000] / per[o, 10]
        }
    }'
