#!/usr/bin/env bash
# Instructions from the start of the process to the first map of its window, counted by valgrind
# rather than timed: the converter window as lumo starts it, against an empty Qt window and a
# window with one label (bench_startup). Runs on an X server of its own (Xvfb, as the desktop
# test does); without one, in Qt's offscreen platform, which the output says.
# Usage: bench/startup_instructions.sh [path/to/bench_startup]
set -euo pipefail

program=${1:-build/bin/bench_startup}
[[ -x $program ]] || { echo "startup_instructions: no program at $program (build it first)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "startup_instructions: valgrind is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if command -v xvfb-run >/dev/null; then
    platform=xcb
    wrap=(xvfb-run -a -s "-screen 0 1280x1024x24")
else
    platform=offscreen
    wrap=()
fi

instructions() { # WHAT: instructions of the whole process, which ends at the first map
    QT_QPA_PLATFORM=$platform "${wrap[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
        "$program" "$1" >/dev/null 2>"$work/cg.log"
    # The count of the program's own process, not of a child that a library forks on the way.
    local pid
    pid=$(sed -n 's/^==\([0-9]*\)== Command:.*/\1/p' "$work/cg.log" | head -n 1)
    sed -n "s/^==$pid== Collected : \\([0-9]*\\).*/\\1/p" "$work/cg.log"
}

empty=$(instructions empty)
label=$(instructions label)
lumo=$(instructions lumo)
awk -v p="$platform" -v e="$empty" -v l="$label" -v m="$lumo" 'BEGIN {
    printf "start-up to the first map (%s platform), instructions\n", p
    printf "  %-28s %8.1f M\n", "empty Qt window", e / 1e6
    printf "  %-28s %8.1f M\n", "window with one label", l / 1e6
    printf "  %-28s %8.1f M   %.2fx the empty window, %.2fx the label window\n", "lumo", m / 1e6, m / e, m / l
}'
