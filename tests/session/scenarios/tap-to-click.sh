# shellcheck shell=sh disable=SC2034,SC2154 # shown_on_failure is read by fail(), touchpad_name set by session-common.sh
# With libinput's tapping on, a corner gesture runs its action and the window under the pointer
# gets no click from it: the helper keeps the gesture's taps from the desktop (a grab of the pad
# and a copy of it without the corner taps, on by default). A lone tap in the same corner and
# a tap in the middle still click, once each.
shown_on_failure="/tmp/helper.log /tmp/clicks.log"
# Every device of the pad's name: the pad and, where the helper puts a copy of it between the
# pad and the desktop, the copy.
set_tapping() {
    for device in $(xinput list | sed -n "s/.*${touchpad_name}[[:space:]]*id=\([0-9]*\).*/\1/p"); do
        xinput set-prop "$device" "libinput Tapping Enabled" "$1"
    done
}
# Presses of button NUMBER that xev saw so far.
presses() {
    grep -A 2 '^ButtonPress' /tmp/clicks.log | grep -c "button $1,"
}
# Counted again at every try of a wait.
has_presses() {
    [ "$(presses "$1")" -ge "$2" ]
}
# libinput sends a tap's click once its tap timeout (180 ms) has passed after the lift, and the
# helper a lone corner tap's once the double tap's window has; a click of our own, a second
# later, comes after any of them.
sentinel_click() {
    sleep 1
    xdotool click 3
    wait_until 5 has_presses 3 "$1" || fail "xev did not see sentinel click $1"
}

set_tapping 1
xev -event button -name quorelle-clicks -geometry 1024x768+0+0 >/tmp/clicks.log 2>&1 &
wait_until 60 xdotool search --name '^quorelle-clicks$' || fail "xev did not open its window"
activate "$(xdotool search --name '^quorelle-clicks$' | head -n 1)"
xdotool mousemove 512 384

gesture topLeft 2
sentinel_click 1
[ "$(presses 1)" -eq 0 ] || fail "the corner taps clicked the window under the pointer $(presses 1) times"

play tap topLeft 1
sentinel_click 2
[ "$(presses 1)" -eq 1 ] || fail "a lone tap in the corner clicked $(presses 1) times, not once"

play tap middle 1
sentinel_click 3
[ "$(presses 1)" -eq 2 ] || fail "a tap in the middle clicked $(($(presses 1) - 1)) times, not once"
set_tapping 0
