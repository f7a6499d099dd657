# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# A measurement, not a test (bench/measure-corner-tap-filter.sh runs it): while the helper
# keeps the corner taps of a touchpad of kind $1 from the desktop, its wake-ups and CPU time at
# rest are counted over $2 seconds, then $3 frames of a finger moving in the middle of the pad
# are timed from the pad to the copy the desktop reads.
shown_on_failure="/tmp/helper.log /tmp/player.log"
use_helper_home /root
write_configuration "$(assignment topLeft doubleTap 6B0C4C2E-5C0B-4B7E-9D7A-1D2E3F405162 '{"switchApps": {}}')"

start_player "$1"
play create
quorelle-helper >/tmp/helper.log 2>&1 &
helper=$!
wait_for_line /tmp/helper.log 'the desktop reads .* through ' 30 || fail "the helper did not take the touchpad"
copy="$(sed -n 's/.* through \(\/dev\/input\/event[0-9]*\),.*/\1/p' /tmp/helper.log)"

# Summed over the threads there at the end; each wake-up of a sleeping thread is one switch.
switches() {
    cat /proc/"$helper"/task/*/status | awk '/ctxt_switches/ { total += $2 } END { print total }'
}
cpu_nanoseconds() {
    cat /proc/"$helper"/task/*/schedstat | awk '{ total += $1 } END { print total }'
}
# Let the start's own work end first.
play pause 2
switches_before="$(switches)"
cpu_before="$(cpu_nanoseconds)"
play pause "$2"
echo "bench: at rest with the filter on: $(($(switches) - switches_before)) wake-ups and" \
    "$((($(cpu_nanoseconds) - cpu_before) / 1000)) us of CPU in $2 s"

play measure-forwarding "$copy" "$3"
sed -n 's/^player: forwarded/bench: forwarded/p' /tmp/player.log
