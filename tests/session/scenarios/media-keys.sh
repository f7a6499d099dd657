# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# Play/Pause from the top left corner reaches the focused client as the XF86AudioPlay key.
xev -event keyboard -name quorelle-xev >/tmp/xev.log 2>&1 &
wait_until 60 xdotool search --name '^quorelle-xev$' || fail "xev did not open its window"
activate "$(xdotool search --name '^quorelle-xev$' | head -n 1)"
shown_on_failure="/tmp/xev.log /tmp/helper.log"

# xev prints an event's type on one line and its keysym two lines further down.
xev_saw() {
    grep -A 2 "^$1 event" /tmp/xev.log | grep -q "keysym 0x[0-9a-f]*, $2)"
}

gesture topLeft 2

wait_until 5 xev_saw KeyPress XF86AudioPlay || fail "xev got no XF86AudioPlay press"
wait_until 5 xev_saw KeyRelease XF86AudioPlay || fail "xev got no XF86AudioPlay release"
