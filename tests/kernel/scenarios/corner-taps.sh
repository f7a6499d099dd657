# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# The desktop reads a touchpad of kind $1 through libinput with tapping on, as KDE has it, while
# the helper keeps the taps of its corner gestures from it. Every kind of touch is played in
# turn, and what libinput made of it is checked: the gestures run their actions and click
# nothing; everything else does what it does without Quorelle.
shown_on_failure="/tmp/helper.log /tmp/libinput.log /tmp/keys.log /tmp/player.log /tmp/freezer.log /tmp/record.log /tmp/frames.jsonl /tmp/libinput-errors.log"
use_helper_home /root
write_configuration \
    "$(assignment topLeft doubleTap 6B0C4C2E-5C0B-4B7E-9D7A-1D2E3F405162 '{"media": {"command": "playPause"}}')" \
    "$(assignment topRight tripleTap 7C1D5D3F-6D1C-4C8F-8E8B-2E3F40516273 '{"media": {"command": "volumeUp"}}')"

desktop=/tmp/libinput.log
# Presses of a button (272 BTN_LEFT, 273 BTN_RIGHT) that libinput reported so far.
presses() {
    grep -c "^libinput: button $1 pressed" "$desktop"
}
# Waits for the COUNTth press and release of button CODE, after WHAT.
wait_for_click() {
    code="$1" count="$2" what="$3"
    wait_for_line "$desktop" "^libinput: button $code released" 10 "$count" ||
        fail "$what: no click $count of button $code"
}
expect_presses() {
    code="$1" count="$2" what="$3"
    [ "$(presses "$code")" -eq "$count" ] ||
        fail "$what: $(presses "$code") presses of button $code, expected $count"
}
# Without the sysfs name: what libinput says of a device.
described() {
    sed -n "s/^libinput: added $1 //p" "$desktop"
}
# Who the device of an event node says it is in sysfs, its place aside, and the fuzz that
# libinput's udev rules keep for it.
identity() {
    device="/sys/class/input/$(basename "$1")/device"
    cat "$device/name" "$device/id/bustype" "$device/id/vendor" "$device/id/product" \
        "$device/id/version" "$device/properties" "$device"/capabilities/*
    udevadm info --query=property --name="$1" | grep '^LIBINPUT_FUZZ_'
}

start_player "$1"
play create
pad="$(sed -n 's/^player: created //p' /tmp/player.log)"
quorelle-libinput-counter >"$desktop" 2>/tmp/libinput-errors.log &
wait_for_line "$desktop" "^libinput: added $(basename "$pad") .* tap" 20 ||
    fail "libinput did not find the touchpad"
quorelle-helper >/tmp/helper.log 2>&1 &
helper=$!
quorelle-key-listener "Quorelle virtual keyboard" 80 >/tmp/keys.log &
wait_for_line /tmp/keys.log '^listener: reading' 30 || fail "the helper made no virtual keyboard"
taken='the desktop reads .* through /dev/input/event'
# The node of the COUNTth copy the helper made.
copy_node() {
    sed -n 's/.* through \(\/dev\/input\/event[0-9]*\),.*/\1/p' /tmp/helper.log | sed -n "$1p"
}
wait_for_line /tmp/helper.log "$taken" 30 || fail "the helper did not take the touchpad"
copy="$(copy_node 1)"
wait_for_line "$desktop" "^libinput: added $(basename "$copy") " 10 || fail "libinput did not find the copy"

expect_same "what libinput says of the copy" "$(described "$(basename "$pad")")" \
    "$(described "$(basename "$copy")")"
expect_same "what sysfs says of the copy" "$(identity "$pad")" "$(identity "$copy")"

play tap topLeft 2
wait_for_line /tmp/keys.log '^key 164 0' 10 || fail "no Play/Pause from the double tap"
expect_presses 272 0 "double tap top left"

play tap topRight 3
wait_for_line /tmp/keys.log '^key 115 0' 10 || fail "no Volume Up from the triple tap"
expect_presses 272 0 "triple tap top right"

play tap topLeft 1
wait_for_click 272 1 "a single tap top left"

play tap middle 1
wait_for_click 272 2 "a tap in the middle"

play tap-two-fingers topLeft
wait_for_click 273 1 "a two-finger tap from the top left corner"
expect_presses 272 2 "a two-finger tap"

motions="$(grep -c '^libinput: motion' "$desktop")"
play swipe topLeft
wait_for_line "$desktop" '^libinput: motion' 10 $((motions + 3)) ||
    fail "a swipe from the top left corner moved the pointer $(($(grep -c '^libinput: motion' "$desktop") - motions)) times"

play click topRight
wait_for_click 272 3 "a click in the top right corner"
pressed="$(sed -n 's/^player: pressed //p' /tmp/player.log | tail -n 1)"
clicked="$(grep '^libinput: button 272 pressed' "$desktop" | tail -n 1 | cut -d' ' -f5)"
echo "the click reached libinput $(((clicked - pressed) / 1000)) ms after the pad's button"
[ $((clicked - pressed)) -lt 100000 ] || fail "the click in a corner came late"

# The main thread stands still; the reading thread goes on passing taps to the desktop, and
# keeps the double tap from it. Its action runs when the main thread runs again.
quorelle-thread-freezer "$helper" 2 >/tmp/freezer.log &
wait_for_line /tmp/freezer.log '^freezer: stopped' 5 || fail "the helper's main thread did not stop"
play tap middle 1
wait_for_click 272 4 "a tap in the middle while the main thread hangs"
play tap topLeft 2
wait_for_line /tmp/freezer.log '^freezer: released' 10 || fail "the main thread was not released"
wait_for_line /tmp/keys.log '^key 164 0' 10 2 || fail "no Play/Pause after the main thread hung"
expect_presses 272 4 "a double tap while the main thread hung"

# A recording reads the pad as it is: the helper gives it back meanwhile.
quorelle-diag record /tmp/frames.jsonl 2>/tmp/record.log &
recorder=$!
wait_for_line /tmp/record.log '^quorelle-diag: recording to' 10 || fail "the recorder did not start"
wait_for_line /tmp/helper.log "reads $pad itself again" 10 || fail "the helper kept the pad from a recording"
play tap topLeft 2
wait_for_click 272 6 "a double tap while recording"
kill -INT "$recorder"
wait "$recorder" || fail "the recorder failed"
expect_same "recorded gestures" "topLeft 2" "$(replayed_gestures /tmp/frames.jsonl)"
wait_for_line /tmp/helper.log "$taken" 10 2 || fail "the helper did not take the pad again"

# Killed with a finger down, the helper leaves the pad to the desktop at once. libinput then
# sees the lift of a touch it never saw begin, and takes a moment before it takes the next
# touch for a tap; a hand's next tap comes later than that, and so does this one.
copy="$(copy_node 2)"
# The second copy may get the first one's node.
copies_named="$( (copy_node 1; copy_node 2) | grep -c "^$copy\$")"
wait_for_line "$desktop" "^libinput: added $(basename "$copy") " 10 "$copies_named" ||
    fail "libinput did not find the new copy"
play hold topLeft
kill -KILL "$helper"
wait_for_line "$desktop" "^libinput: removed $(basename "$copy")\$" 10 || fail "the copy outlived the helper"
play lift
play pause 0.5
play tap middle 1
wait_for_click 272 7 "a tap after the helper was killed"
for code in 272 273; do
    [ "$(presses "$code")" -eq "$(grep -c "^libinput: button $code released" "$desktop")" ] ||
        fail "button $code stays down"
done
