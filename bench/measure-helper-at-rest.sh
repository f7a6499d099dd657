#!/usr/bin/env bash
# The helper's cost at rest: starts it with its own data folder, lets it settle, then reads
# its CPU time and context switches (each wake-up of a sleeping thread is one) over a quiet
# period, and its memory (USS = private pages, PSS = proportional share) from smaps_rollup.
#
#   bench/measure-helper-at-rest.sh [HELPER] [SECONDS]
set -euo pipefail

helper=${1:-build/release/apps/helper/quorelle-helper}
seconds=${2:-60}
settle=5
ticks=$(getconf CLK_TCK)

folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
XDG_DATA_HOME=$folder "$helper" 2>"$folder/helper.log" &
pid=$!
sleep "$settle"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Summed over all threads: the reader threads of the trackpads count too.
switches() {
    cat /proc/"$pid"/task/*/status |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { total += $2 } END { print total }'
}

cpu_before=$(cpu_ticks)
switches_before=$(switches)
sleep "$seconds"
cpu_after=$(cpu_ticks)
switches_after=$(switches)

awk -v cpu=$((cpu_after - cpu_before)) -v ticks="$ticks" -v seconds="$seconds" \
    -v wakeups=$((switches_after - switches_before)) 'BEGIN {
        printf "CPU at rest: %.4f %% of one core (%d ticks in %d s)\n",
            100 * cpu / ticks / seconds, cpu, seconds
        printf "Wake-ups: %.1f per minute\n", wakeups * 60 / seconds
    }'
awk '/^Pss:/ { pss = $2 } /^Private_(Clean|Dirty):/ { uss += $2 } /^Rss:/ { rss = $2 }
     END { printf "Memory: USS %.1f MB, PSS %.1f MB, RSS %.1f MB\n", uss / 1024, pss / 1024, rss / 1024 }' \
    "/proc/$pid/smaps_rollup"
echo "Threads: $(ls /proc/"$pid"/task | wc -l)"
echo "Helper log:"
sed 's/^/  /' "$folder/helper.log"
