# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# Change Language (a triple tap top left) moves the X server to the next layout (XKB group) of
# the two the session has, and then back to the first. The helper's keyboard appeared after
# setxkbmap set them, and when a keyboard types, the core keyboard takes on its keymap: the
# helper's keys (Play/Pause, a double tap top left) must leave both layouts there, in either
# layout, or the switch has nothing to switch to. The X server also wrote what it set the
# helper's keyboard up with over the session's record of its layouts, which the switch reads and
# setxkbmap starts from.
shown_on_failure="/tmp/helper.log"
group_is 0 || fail "the session does not start in its first layout: group $(xkb_group)"
setxkbmap -query | grep -q '^layout: *us,de$' ||
    fail "the session's record of its layouts is gone: $(setxkbmap -query | grep layout)"

helper_types() {
    # Another keyboard first, so that the helper's is seen to be the last that typed.
    xdotool key Shift_L
    wait_until 5 keyboard_source_is "Virtual core XTEST keyboard" ||
        fail "xdotool's key did not reach the X server"
    gesture topLeft 2
    wait_until 5 keyboard_source_is "Quorelle virtual keyboard" ||
        fail "the helper's key did not reach the X server"
    [ "$(layout_count)" = 2 ] ||
        fail "the helper's keyboard left $(layout_count) of the session's two layouts"
}

helper_types
gesture topLeft 3
wait_until 5 group_is 1 || fail "the layout did not change: group $(xkb_group)"

helper_types
group_is 1 || fail "the helper's key switched the layout back: group $(xkb_group)"
gesture topLeft 3
wait_until 5 group_is 0 || fail "the layout did not come back: group $(xkb_group)"
