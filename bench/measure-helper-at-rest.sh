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

folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
XDG_DATA_HOME=$folder "$helper" 2>"$folder/helper.log" &
pid=$!
sleep "$settle"

# Nanoseconds on the CPU, summed over all threads (finer than the clock ticks of /proc/PID/stat).
cpu_nanoseconds() { cat /proc/"$pid"/task/*/schedstat | awk '{ total += $1 } END { print total }'; }
# Summed over all threads: the reader threads of the trackpads count too.
switches() {
    cat /proc/"$pid"/task/*/status |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { total += $2 } END { print total }'
}

cpu_before=$(cpu_nanoseconds)
switches_before=$(switches)
sleep "$seconds"
cpu_after=$(cpu_nanoseconds)
switches_after=$(switches)

awk -v cpu=$((cpu_after - cpu_before)) -v seconds="$seconds" \
    -v wakeups=$((switches_after - switches_before)) 'BEGIN {
        printf "CPU at rest: %.4f %% of one core (%.1f ms in %d s)\n",
            100 * cpu / 1e9 / seconds, cpu / 1e6, seconds
        printf "Wake-ups: %.1f per minute\n", wakeups * 60 / seconds
    }'
# USS counts the code of shared libraries that no other process maps; on a desktop, where other
# programs use Qt and GLib too, those pages are shared, so the private dirty pages (the
# helper's own data) are reported apart.
awk '/^Pss:/ { pss = $2 } /^Private_(Clean|Dirty):/ { uss += $2 } /^Private_Dirty:/ { dirty = $2 }
     /^Rss:/ { rss = $2 }
     END { printf "Memory: USS %.1f MB (private dirty %.1f MB), PSS %.1f MB, RSS %.1f MB\n",
                  uss / 1024, dirty / 1024, pss / 1024, rss / 1024 }' "/proc/$pid/smaps_rollup"
echo "Threads: $(ls /proc/"$pid"/task | wc -l)"
echo "Helper log:"
sed 's/^/  /' "$folder/helper.log"
