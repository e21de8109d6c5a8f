#!/usr/bin/env bash
# The CPU time (user + system) of lumo-convert turning COUNT generated UIDs (default 2,000,000)
# into csv in a file, beside that of cat writing the very same bytes from the page cache into a
# file: the part of lumo-convert's cost that is its own. The runs take turns, ROUNDS times
# (default 9), and the best of each is compared, as other work on the machine only ever adds to
# a time. With an earlier build as well, it takes its turn in the same rounds. The times come
# from getrusage in microseconds (python3); the kernel splits a process's time into user and
# system by its clock ticks, so only their sum is exact.
# Usage: bench/cli_cat_ratio.sh [path/to/lumo-convert] [COUNT] [ROUNDS] [path/to/earlier/lumo-convert]
set -euo pipefail

program=${1:-build/bin/lumo-convert}
count=${2:-2000000}
rounds=${3:-9}
earlier=${4:-}
[[ -x $program ]] || { echo "cli_cat_ratio: no program at $program (build it first)" >&2; exit 2; }
[[ -z $earlier || -x $earlier ]] || { echo "cli_cat_ratio: no program at $earlier" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$count" 'BEGIN { x = 41; m = 2^40; for (i = 0; i < n; i++) { x = (x * 5 + 1442695) % m; printf "%010X\n", x } }' \
    >"$work/uids.txt"
"$program" --format csv <"$work/uids.txt" >"$work/forms.csv"
if [[ -n $earlier ]]; then
    "$earlier" --format csv <"$work/uids.txt" | cmp -s - "$work/forms.csv" ||
        { echo "cli_cat_ratio: the two builds write different bytes" >&2; exit 1; }
fi

python3 - "$work" "$rounds" "$count" "$program" "$earlier" <<'PY'
import resource, subprocess, sys
work, rounds, count, program, earlier = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]

def cpu(command, source):  # (user, system)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(source, "rb") as i, open(work + "/out", "wb") as o:
        subprocess.run(command, stdin=i, stdout=o, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime, after.ru_stime - before.ru_stime)

runs = [("lumo-convert", [program, "--format", "csv"], work + "/uids.txt"), ("cat", ["cat"], work + "/forms.csv")]
if earlier:
    runs.append(("earlier build", [earlier, "--format", "csv"], work + "/uids.txt"))
times = {name: [] for name, _, _ in runs}
for _ in range(rounds):
    for name, command, source in runs:
        times[name].append(cpu(command, source))
best = {name: min(sum(r) for r in t) for name, t in times.items()}
print(f"{count} UIDs to csv in a file, CPU time (user + system), best and median of {rounds} rounds,")
print("and the user and system parts of the best:")
for name, t in times.items():
    t = sorted(t, key=sum)
    print(f"  {name:14} {best[name]:.3f} s  {sum(t[len(t) // 2]):.3f} s  (user {t[0][0]:.3f} s, system {t[0][1]:.3f} s)")
print(f"lumo-convert / cat: {best['lumo-convert'] / best['cat']:.2f}")
if earlier:
    print(f"earlier build / cat: {best['earlier build'] / best['cat']:.2f}")
PY
