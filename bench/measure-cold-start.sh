#!/usr/bin/env bash
# The application's cold start: from exec to the first frame of the main window, on a virtual X
# server under its own session bus, each run with fresh XDG folders (a first start). The
# application writes its start-up marks to standard error when QUORELLE_STARTUP_TRACE is set;
# the time before exec is taken by the process that execs it, on the same monotonic clock.
# Prints the median over RUNS and where the time goes between the marks, then the CPU time by
# library of one more run under perf, when perf is there.
#
#   bench/measure-cold-start.sh [APPLICATION] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/virtual-display.sh
source bench/virtual-display.sh

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${QUORELLE_COLD_START_IN_SESSION:-}" ]; then
    export QUORELLE_COLD_START_IN_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

application=$(realpath "${1:-build/release/apps/quorelle/shell/quorelle}")
runs=${2:-10}
work=$(mktemp -d)
start_virtual_display
trap 'stop_virtual_display; rm -rf "$work"' EXIT

# Runs the application once in fresh folders, with what follows the run's name put in front of
# it (env settings, perf), until its work after the first frame is done; leaves its log in
# $work/NAME.log and its marks, relative to exec, as "mark milliseconds" lines in NAME.marks.
run_once() {
    local name=$1 home=$work/home-$1 log=$work/$1.log
    shift
    local wrapper=$1
    mkdir -p "$home"
    HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
        XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state QUORELLE_STARTUP_TRACE=1 \
        "$@" /usr/bin/python3 -c '
import os, sys, time
sys.stderr.write("quorelle-startup exec %.9f\n" % (time.monotonic_ns() / 1e9))
sys.stderr.flush()
os.execv(sys.argv[1], sys.argv[1:])' "$application" 2>"$log" &
    local launcher=$!
    for _ in $(seq 200); do
        grep -q ' after-first-frame ' "$log" && break
        sleep 0.05
    done
    # Under perf the application is perf's child; otherwise it is the process started here.
    local app=$launcher
    if [ "$wrapper" = perf ]; then
        app=$(pgrep -P "$launcher")
    fi
    kill "$app" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
    # The helper it launched outlives it by design.
    sed -n 's/.*Quorelle helper launched with pid \([0-9]*\).*/\1/p' "$log" |
        while read -r helper; do kill "$helper" 2>/dev/null || true; done
    if ! grep -q ' first-frame ' "$log"; then
        echo "run $name: no first frame; its log:" >&2
        cat "$log" >&2
        exit 1
    fi
    awk '/^quorelle-startup / { if (!start) start = $3; printf "%s %.1f\n", $2, ($3 - start) * 1000 }' \
        "$log" >"$work/$name.marks"
}

# Other work on the machine shows in every figure; the load says how much there was.
load_before=$(cut -d' ' -f1 /proc/loadavg)
for run in $(seq "$runs"); do
    run_once "run-$run" env
    sleep 0.5
done

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
mark_median() { cat "$work"/run-*.marks | awk -v m="$1" '$1 == m { print $2 }' | median; }

echo "Cold start to the first frame, $runs runs on $(nproc) cores (Xvfb, no window manager," \
    "load average $load_before before, $(cut -d' ' -f1 /proc/loadavg) after):"
printf "  median %.1f ms, each run:" "$(mark_median first-frame)"
cat "$work"/run-*.marks | awk '$1 == "first-frame" { printf " %.0f", $2 } END { print " ms" }'
echo "Where the time goes (medians, ms from exec):"
previous=0
for mark in main application window-built shown first-frame after-first-frame; do
    at=$(mark_median "$mark")
    [ -z "$at" ] && continue
    case $mark in
        main) what="process start and dynamic linking" ;;
        application) what="QApplication: platform plugin, X connection, style" ;;
        window-built) what="store, icon theme paths, window construction" ;;
        shown) what="show: native window, polish, layout" ;;
        first-frame) what="first expose: fonts, paint, flush to X" ;;
        after-first-frame) what="work deferred past the first frame" ;;
    esac
    awk -v m="$mark" -v at="$at" -v p="$previous" -v w="$what" \
        'BEGIN { printf "  %-18s %7.1f  (+%6.1f)  %s\n", m, at, at - p, w }'
    previous=$at
done

run_once loader env LD_DEBUG=statistics
# The python that takes the exec time reports first; the application's own figures come last.
for figure in 'total startup time' 'time needed to load objects' 'time needed for relocation' \
    'number of relocations:'; do
    grep "$figure" "$work/loader.log" | tail -n1 |
        sed 's/^ *[0-9]*: *\(.*\)$/  dynamic loader: \1/; s/[[:space:]]\+/ /g'
done

if command -v perf >/dev/null && perf record -q -o "$work/probe.data" true 2>/dev/null; then
    echo "CPU samples by library, one more run to the first frame (perf):"
    run_once perf perf record -q -F 4999 -o "$work/start.data" --
    # The report is cut to its first lines with sed, which reads it all: head would end the
    # pipe early, and perf's SIGPIPE would fail the script.
    perf report -q -i "$work/start.data" --sort comm,dso --stdio 2>/dev/null |
        sed -n '1,15s/^/  /p'
fi
