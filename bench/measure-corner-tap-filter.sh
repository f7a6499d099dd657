#!/usr/bin/env bash
# What the corner tap filter costs, measured in the kernel tests' machine (QEMU, emulated CPU:
# an upper bound): the helper's wake-ups at rest while it filters a touchpad, and the time every
# forwarded frame takes from the pad to the copy the desktop reads (median, p99, max). Needs
# a build with the tests (the machine's touchpad player is one of them).
#
#   bench/measure-corner-tap-filter.sh [BUILD] [PAD] [SECONDS AT REST] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/ci}
pad=${2:-synapticsPs2}
seconds=${3:-20}
frames=${4:-2000}

status=0
output=$(tests/kernel/run-scenario.sh --build-dir "$build" bench-corner-tap-filter "$pad" \
    "$seconds" "$frames") || status=$?
grep -E '^bench: |machine ran' <<<"$output" || true
if ! grep -q 'quorelle-kernel-verdict: PASS' <<<"$output"; then
    echo "$output"
    exit 1
fi
exit "$status"
