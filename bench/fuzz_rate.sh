#!/usr/bin/env bash
# Inputs per second of a fuzz target, two builds of it side by side: both fuzz at the same time,
# each on a copy of the target's seed corpus, for SECONDS (default 60), so that the load of the
# machine falls on both alike. Prints libFuzzer's own count of executed inputs and its average
# per second. Build each with `make fuzz-build` (build-fuzz/fuzz/NAME).
# Usage: bench/fuzz_rate.sh EARLIER NOW [SECONDS]
set -euo pipefail

earlier=${1:?earlier fuzz target}
now=${2:?fuzz target}
seconds=${3:-60}
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$now")
seeds=$here/../tests/fuzz/corpus/$name
[[ -x $earlier && -x $now ]] || { echo "fuzz_rate: no fuzz target at $earlier or $now" >&2; exit 2; }
[[ -d $seeds ]] || { echo "fuzz_rate: no seed corpus at $seeds" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for which in earlier now; do
    mkdir "$work/$which"
    cp "$seeds"/* "$work/$which/"
done
"$earlier" -max_total_time="$seconds" -print_final_stats=1 -seed=7 "$work/earlier" >"$work/earlier.log" 2>&1 &
"$now" -max_total_time="$seconds" -print_final_stats=1 -seed=7 "$work/now" >"$work/now.log" 2>&1
wait

figure() { sed -n "s/^stat::$2: *//p" "$work/$1.log"; }
printf '%-10s %12s %12s\n' "$name, $seconds s" "inputs" "inputs/s"
for which in earlier now; do
    printf '%-10s %12s %12s\n' "$which" "$(figure "$which" number_of_executed_units)" "$(figure "$which" average_exec_per_sec)"
done
