# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# Touchpads come and go while the helper runs: one that appears after the helper started is
# picked up, and one destroyed and created again is followed to its new node.
shown_on_failure="/tmp/helper.log /tmp/player.log"
use_helper_home /root
start_player magicTrackpad2
quorelle-helper >/tmp/helper.log 2>&1 &
helper=$!
wait_for_line /tmp/helper.log 'Quorelle helper started' 30 || fail "the helper did not start"

device_change='monitor refresh for device change'
play create
wait_for_line /tmp/helper.log "$device_change" 20 1 || fail "the new touchpad went unnoticed"
play wait-reader
play tap topLeft 2
wait_for_line /tmp/helper.log 'Gesture detected corner=topLeft pattern=2' 10 ||
    fail "no double tap on a touchpad that came after the helper"

play destroy
wait_for_line /tmp/helper.log "$device_change" 20 2 || fail "the removal went unnoticed"
wait_for_line /tmp/helper.log 'No multitouch devices after device change' 20 ||
    fail "the helper did not let go of the removed touchpad"
play create
wait_for_line /tmp/helper.log "$device_change" 20 3 || fail "the touchpad's return went unnoticed"
play wait-reader
play tap bottomRight 2
wait_for_line /tmp/helper.log 'Gesture detected corner=bottomRight pattern=2' 10 ||
    fail "no double tap on the touchpad created again"
kill -0 "$helper" || fail "the helper ended"
