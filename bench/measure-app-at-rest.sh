#!/usr/bin/env bash
# The configuration application's cost at rest: opened as at login (minimised) on a virtual X
# server under its own session bus, with its own data folders, left to settle, then measured
# over a quiet period like the helper: CPU time and context switches (each wake-up of a
# sleeping thread is one) over all threads, and its memory from smaps_rollup. Then it traces the
# event loop's waits for a while: a wait that ends by its timeout is a timer, and what the
# application does next (the files it opens) tells whose timer it was.
#
#   bench/measure-app-at-rest.sh [APPLICATION] [SECONDS] [TRACE_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/virtual-display.sh
source bench/virtual-display.sh
# shellcheck source=bench/process-at-rest.sh
source bench/process-at-rest.sh

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${QUORELLE_AT_REST_IN_SESSION:-}" ]; then
    export QUORELLE_AT_REST_IN_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

application=$(realpath "${1:-build/release/apps/quorelle/shell/quorelle}")
seconds=${2:-60}
trace_seconds=${3:-20}
# Qt's pooled threads, which serve the start, end themselves after 30 s without work; the
# quiet period begins once they have gone.
settle=35

home=$(mktemp -d)
start_virtual_display
cleanup() {
    kill "$pid" 2>/dev/null || true
    sed -n 's/.*Quorelle helper launched with pid \([0-9]*\).*/\1/p' "$home/app.log" |
        while read -r helper; do kill "$helper" 2>/dev/null || true; done
    stop_virtual_display
    rm -rf "$home"
}
trap cleanup EXIT
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
    XDG_STATE_HOME=$home/state "$application" --login-item 2>"$home/app.log" &
pid=$!
sleep "$settle"

echo "Application minimised at rest over $seconds s:"
measure_at_rest "$pid" "$seconds" "$home"
report_memory "$pid"
echo "Threads: $(cat /proc/"$pid"/task/*/comm | sort | uniq -c |
    awk '{ count = $1; $1 = ""; printf "%s%s x%s", sep, substr($0, 2), count; sep = ", " }')"

if command -v strace >/dev/null; then
    echo "Timers seen in $trace_seconds s of tracing (all threads):"
    timeout "$trace_seconds" strace -f -qq -e trace=poll,ppoll,epoll_wait,openat,flock,inotify_add_watch \
        -o "$home/trace" -p "$pid" 2>/dev/null || true
    for task in /proc/"$pid"/task/*; do echo "${task##*/} $(tr ' ' _ <"$task/comm")"; done >"$home/threads"
    # A wait that returns 0 ran out its timeout: a timer fired. The files opened and locked
    # after it by the same thread, until its next wait, show whose timer it was. With several
    # threads strace splits a call into "<unfinished ...>" and "<... resumed>".
    awk '
        FNR == NR { name[$1] = $2; next }
        /(poll|ppoll|epoll_wait)\(/ && match($0, /, -?[0-9]+(\) = | <unfinished)/) {
            argument = substr($0, RSTART + 2, RLENGTH)
            sub(/[^-0-9].*/, "", argument)
            waited[$1] = argument
        }
        /(poll|ppoll|epoll_wait)(\(| resumed)/ && / = [0-9]/ {
            key = ""
            if (/ = 0 \(Timeout\)| = 0$/) {
                key = name[$1] " thread, " waited[$1] " ms"
                fired[key]++
            }
            after[$1] = key
            next
        }
        after[$1] != "" && /openat\(|flock\(/ {
            what = match($0, /"[^"]*"/) ? "opened " substr($0, RSTART, RLENGTH) : "flock"
            followed[after[$1] ": " what]++
        }
        END {
            if (length(fired) == 0) print "  none: every wait ended with an event, not a timeout"
            for (k in fired) printf "  %4d x a timer on the %s\n", fired[k], k
            for (k in followed) printf "  %4d x   after the timer on the %s\n", followed[k], k
        }' "$home/threads" "$home/trace"
    echo "  (a timer followed by helper.lock is the application checking for its helper; timers"
    echo "   with nothing after them belong to Qt, GLib or the X connection)"
fi
echo "Application log:"
sed 's/^/  /' "$home/app.log"
