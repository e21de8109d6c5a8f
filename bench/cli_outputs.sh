#!/usr/bin/env bash
# Fingerprints of everything lumo-convert prints for the files of bench/cli_inputs.py: one line per
# run with the options, the SHA-256 of standard output and of standard error, and the exit status.
# Two builds print the same listing exactly when their outputs are byte-identical:
#   bench/cli_outputs.sh old/lumo-convert DIR > old.txt
#   bench/cli_outputs.sh build/bin/lumo-convert DIR > new.txt
#   diff old.txt new.txt
# Usage: bench/cli_outputs.sh PROGRAM DIR
set -uo pipefail

program=${1:?program}
dir=${2:?input directory}
[[ -x $program ]] || { echo "cli_outputs: no program at $program" >&2; exit 2; }

err=$(mktemp)
trap 'rm -f "$err"' EXIT

# run NAME INPUT ARGS...: the program on INPUT (a file, or /dev/null) with ARGS
run() {
    local name=$1 input=$2
    shift 2
    local out status
    out=$("$program" "$@" <"$input" 2>"$err" | sha256sum | cut -c1-16; exit "${PIPESTATUS[0]}")
    status=$?
    printf '%-60s out %s err %s status %d\n' "$name" "$out" "$(sha256sum <"$err" | cut -c1-16)" "$status"
}

for from in uid zk20 ik2 ik3; do
    for file in "$from.txt" awkward.txt awkward-bom.txt; do
        for format in text csv json; do
            run "$file --from $from --format $format" "$dir/$file" --from "$from" --format "$format"
            run "$file --from $from --format $format --extended" "$dir/$file" --from "$from" --format "$format" --extended
        done
        for separator in tab comma space; do
            run "$file --from $from --format csv --separator $separator" "$dir/$file" \
                --from "$from" --format csv --separator "$separator"
        done
    done
    # The same awkward lines given as arguments (bash cannot pass a NUL, so those lines lose it).
    mapfile -t numbers < <(tr -d '\000' <"$dir/awkward.txt")
    for format in text csv json; do
        run "arguments --from $from --format $format --extended" /dev/null --from "$from" --format "$format" \
            --extended -- "${numbers[@]}"
    done
done
run "empty input" /dev/null
run "empty input json" /dev/null --format json
run "--help" /dev/null --help
run "--version" /dev/null --version
run "unknown format" /dev/null --format xml 0123456789
run "unknown form" /dev/null --from ik4 0123456789
run "unknown option" /dev/null --frobnicate
