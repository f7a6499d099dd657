#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from its seed corpus in fuzz/corpus/.
#
#   fuzz/run-fuzzer.sh [--fresh] FUZZER TARGET_NAME SCRATCH SECONDS
#
# The seed corpus is only read. New inputs go to SCRATCH/corpus, kept from run to run unless
# --fresh empties SCRATCH first; an input that breaks the target is written to SCRATCH/crashes/.
# Exits non-zero when the target found a fault.
set -euo pipefail

fresh=false
if [ "${1:-}" = "--fresh" ]; then
    fresh=true
    shift
fi
if [ $# -ne 4 ]; then
    echo "usage: $0 [--fresh] FUZZER TARGET_NAME SCRATCH SECONDS" >&2
    exit 2
fi
fuzzer=$1 name=$2 scratch=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)

if $fresh; then
    rm -rf "$scratch"
fi
mkdir -p "$scratch/corpus" "$scratch/crashes"

options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$scratch/crashes/")
if [ -f "$here/dictionaries/$name.dict" ]; then
    options+=(-dict="$here/dictionaries/$name.dict")
fi
exec "$fuzzer" "${options[@]}" "$scratch/corpus" "$here/corpus/$name"
