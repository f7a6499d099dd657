# shellcheck shell=sh disable=SC2034,SC2154 # shown_on_failure is read by fail(), touchpad_name set by session-common.sh
# With libinput's tapping on, a corner gesture runs its action and the window under the pointer
# gets no click from it. Runs on request only until the helper keeps corner taps from the
# desktop (a grab of the pad and a copy of it without the corner taps, on by default); today
# the taps click.
shown_on_failure="/tmp/helper.log /tmp/clicks.log"
# Every device of the pad's name: the pad and, where the helper puts a copy of it between the
# pad and the desktop, the copy.
set_tapping() {
    for device in $(xinput list | sed -n "s/.*${touchpad_name}[[:space:]]*id=\([0-9]*\).*/\1/p"); do
        xinput set-prop "$device" "libinput Tapping Enabled" "$1"
    done
}

set_tapping 1
xev -event button -name quorelle-clicks -geometry 1024x768+0+0 >/tmp/clicks.log 2>&1 &
wait_until 60 xdotool search --name '^quorelle-clicks$' || fail "xev did not open its window"
activate "$(xdotool search --name '^quorelle-clicks$' | head -n 1)"
xdotool mousemove 512 384

gesture topLeft 2
# libinput sends a tap's click once its tap timeout (180 ms) has passed after the lift; a
# click of our own, a second later, comes after any it sent.
sleep 1
xdotool click 3
wait_for_line /tmp/clicks.log 'ButtonPress.*' 5 || fail "xev saw no click at all"
wait_until 5 grep -q 'button 3' /tmp/clicks.log || fail "xev did not see the sentinel click"
set_tapping 0
if grep -q 'button 1' /tmp/clicks.log; then
    fail "the corner taps clicked the window under the pointer"
fi
