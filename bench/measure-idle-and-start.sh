#!/usr/bin/env bash
# The figures of the programs' cost at rest, of a save reaching the helper and of the start, one
# after the other in one run on the same machine, and a table of them: the helper at rest, the
# application minimised at rest (both over SECONDS), save → applied (100 saves, with change
# events and with the fallback poll) and the application's cold start to its first frame
# (median of RUNS).
# Each benchmark's full output is kept in OUTPUT_FOLDER.
#
#   bench/measure-idle-and-start.sh [BUILD_FOLDER] [SECONDS] [RUNS] [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
seconds=${2:-60}
runs=${3:-10}
output=${4:-$(mktemp -d)}
mkdir -p "$output"

bench/measure-helper-at-rest.sh "$build/apps/helper/quorelle-helper" "$seconds" >"$output/helper-at-rest.txt"
bench/measure-app-at-rest.sh "$build/apps/quorelle/shell/quorelle" "$seconds" >"$output/app-at-rest.txt"
bench/measure-save-to-applied.sh "$build" 100 >"$output/save-to-applied.txt"
bench/measure-cold-start.sh "$build/apps/quorelle/shell/quorelle" "$runs" >"$output/cold-start.txt"

# The first number after a label in a benchmark's output.
figure() { grep -m1 "$2" "$output/$1" | sed "s/.*$2[^0-9]*\([0-9.]*\).*/\1/"; }
timers() { sed -n '/^Timers seen/,/^  (a timer/p' "$output/app-at-rest.txt" | sed '$d'; }

echo "Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) cores,"\
    "Linux $(uname -r), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo '?'), $(date -u +%F)"
printf "%-28s %14s %14s %10s %10s\n" "" "wake-ups/min" "CPU % of core" "USS MB" "dirty MB"
for program in helper app; do
    file=$program-at-rest.txt
    printf "%-28s %14s %14s %10s %10s\n" "$program at rest (${seconds} s)" \
        "$(figure "$file" 'Wake-ups:')" "$(figure "$file" 'CPU at rest:')" \
        "$(figure "$file" 'USS')" "$(figure "$file" 'private dirty')"
done
echo "Application, $(timers)"
echo "Save → applied (100 saves):"
sed 's/^/  /' "$output/save-to-applied.txt"
echo "Cold start to first frame: median $(figure cold-start.txt 'median') ms of $runs runs"
sed -n '/^Where the time goes/,/^CPU samples/p' "$output/cold-start.txt" | grep -v '^CPU samples'
echo "Full outputs: $output"
