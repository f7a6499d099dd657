# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# Change Language (a triple tap top left) moves the X server to the next layout (XKB group) of
# the two the session has, and then back to the first.
shown_on_failure="/tmp/helper.log"
group_is 0 || fail "the session does not start in its first layout: group $(xkb_group)"

gesture topLeft 3
wait_until 5 group_is 1 || fail "the layout did not change: group $(xkb_group)"

gesture topLeft 3
wait_until 5 group_is 0 || fail "the layout did not come back: group $(xkb_group)"
