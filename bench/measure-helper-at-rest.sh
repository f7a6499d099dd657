#!/usr/bin/env bash
# The helper's cost at rest: starts it with its own data folder, lets it settle, then reads
# its CPU time and context switches (each wake-up of a sleeping thread is one) over a quiet
# period, and its memory (USS = private pages, PSS = proportional share) from smaps_rollup.
#
#   bench/measure-helper-at-rest.sh [HELPER] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/process-at-rest.sh
source bench/process-at-rest.sh

helper=${1:-build/release/apps/helper/quorelle-helper}
seconds=${2:-60}
settle=5

folder=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
# The measurement's own files go beside the data folder, not into it: GLib's watch of the
# (missing) applications folder in it would see them and wake the helper.
XDG_DATA_HOME=$folder/data "$helper" 2>"$folder/helper.log" &
pid=$!
sleep "$settle"

measure_at_rest "$pid" "$seconds" "$folder"
report_memory "$pid"
echo "Threads: $(ls /proc/"$pid"/task | wc -l)"
echo "Helper log:"
sed 's/^/  /' "$folder/helper.log"
