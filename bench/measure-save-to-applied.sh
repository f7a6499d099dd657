#!/usr/bin/env bash
# Save → applied: from the application's save returning to the helper having read and applied
# the new document, median and worst of 100 saves, for the helper as installed (woken by the
# kernel's change events) and for the same helper where the shared folder cannot be watched
# (the 0.5 s poll it falls back to). Build the release preset's targets first:
#   cmake --preset release && cmake --build --preset release --target quorelle-helper \
#       quorelle-unwatched-helper quorelle-save-to-applied
#
#   bench/measure-save-to-applied.sh [BUILD] [SAVES]
set -euo pipefail

build=${1:-build/release}
saves=${2:-100}
bench=$build/bench/save-to-applied

echo "Watched (change events):"
"$bench/quorelle-save-to-applied" "$build/apps/helper/quorelle-helper" "$saves"
echo "Fallback (poll every 0.5 s):"
"$bench/quorelle-save-to-applied" "$bench/quorelle-unwatched-helper" "$saves"
