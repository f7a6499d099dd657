# shellcheck shell=bash
# What a sleeping process costs over a quiet period, for the at-rest benchmarks: they start the
# process, let it settle, then call measure_at_rest PID SECONDS SCRATCH_FOLDER and
# report_memory PID.

# Nanoseconds on the CPU, summed over all threads (finer than the clock ticks of /proc/PID/stat).
cpu_nanoseconds() { cat /proc/"$1"/task/*/schedstat | awk '{ total += $1 } END { print total }'; }

# Per thread, as "tid switches" lines (each wake-up of a sleeping thread is one switch): a
# thread that ends takes its count with it, so the wake-ups are summed over the threads that are
# there at the end.
context_switches() {
    for task in /proc/"$1"/task/*; do
        awk -v tid="${task##*/}" '/^(voluntary|nonvoluntary)_ctxt_switches/ { total += $2 }
            END { print tid, total }' "$task/status"
    done
}

# Prints "CPU at rest: …" and "Wake-ups: … per minute" for PID over SECONDS.
measure_at_rest() {
    local pid=$1 seconds=$2 scratch=$3 cpu_before cpu_after wakeups
    cpu_before=$(cpu_nanoseconds "$pid")
    context_switches "$pid" >"$scratch/switches-before"
    sleep "$seconds"
    cpu_after=$(cpu_nanoseconds "$pid")
    context_switches "$pid" >"$scratch/switches-after"
    wakeups=$(awk 'FNR == NR { before[$1] = $2; next } { total += $2 - before[$1] }
                   END { print total }' "$scratch/switches-before" "$scratch/switches-after")
    awk -v cpu=$((cpu_after - cpu_before)) -v seconds="$seconds" -v wakeups="$wakeups" 'BEGIN {
            printf "CPU at rest: %.4f %% of one core (%.1f ms in %d s)\n",
                100 * cpu / 1e9 / seconds, cpu / 1e6, seconds
            printf "Wake-ups: %.1f per minute\n", wakeups * 60 / seconds
        }'
}

# USS counts the code of shared libraries that no other process maps; on a desktop, where other
# programs use Qt and GLib too, those pages are shared, so the private dirty pages (the
# process's own data) are reported apart.
report_memory() {
    awk '/^Pss:/ { pss = $2 } /^Private_(Clean|Dirty):/ { uss += $2 } /^Private_Dirty:/ { dirty = $2 }
         /^Rss:/ { rss = $2 }
         END { printf "Memory: USS %.1f MB (private dirty %.1f MB), PSS %.1f MB, RSS %.1f MB\n",
                      uss / 1024, dirty / 1024, pss / 1024, rss / 1024 }' "/proc/$1/smaps_rollup"
}
