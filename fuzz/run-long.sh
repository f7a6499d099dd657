#!/usr/bin/env bash
# Runs every fuzz target for longer than the test suite does, as many at a time as there are
# cores, and keeps what they find.
#
#   fuzz/run-long.sh [SECONDS_PER_TARGET]     (default 600)
#
# Builds the fuzz preset first. Each target starts from its seed corpus in fuzz/corpus/ plus
# whatever earlier long runs found, and writes into build/fuzz/long/<target>/:
#   corpus/    new inputs (kept from run to run; copy the interesting ones into fuzz/corpus/)
#   crashes/   inputs that broke a property or a sanitizer, to replay with
#              build/fuzz/fuzz/fuzz-<target> <file>
#   run.log    libFuzzer's output, with its executions in stat::number_of_executed_units
# Exits non-zero when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
long=build/fuzz/long

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=()
for folder in fuzz/corpus/*/; do
    targets+=("$(basename "$folder")")
done

run_target() {
    local name=$1
    mkdir -p "$long/$name"
    if fuzz/run-fuzzer.sh "build/fuzz/fuzz/fuzz-$name" "$name" "$long/$name" "$seconds" \
        >"$long/$name/run.log" 2>&1; then
        echo "ok"
    else
        echo "FAULT"
    fi
}
export -f run_target
export long seconds

echo "Running ${#targets[@]} targets for ${seconds} s each"
printf '%s\n' "${targets[@]}" |
    xargs -P "$(nproc)" -I{} bash -c 'echo "{}: $(run_target {})"'

status=0
for name in "${targets[@]}"; do
    executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$long/$name/run.log" |
        awk '{print $2}')
    crashes=$(find "$long/$name/crashes" -type f | wc -l)
    corpus=$(find "$long/$name/corpus" -type f | wc -l)
    echo "$name: ${executions:-?} executions, $corpus inputs kept, $crashes crashes"
    if [ "$crashes" -gt 0 ] || [ -z "$executions" ]; then
        status=1
    fi
done
exit $status
