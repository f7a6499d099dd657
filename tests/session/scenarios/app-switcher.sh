# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# Show App Switcher (a triple tap top right) opens openbox's switcher and holds Alt while the
# person chooses: Alt is up again as soon as another window comes to the front, and at the
# person's next tap on the touchpad, which lets openbox activate the window it had selected.
shown_on_failure="/tmp/helper.log /tmp/openbox.log"
xterm="$(xterm_window)" || fail "no xterm: $xterm"
lxterminal="$(lxterminal_window)" || fail "no LXTerminal: $lxterminal"

switcher_is_open() {
    [ "$(quorelle-x-probe keyboard)" = grabbed ] && alt_is down
}

activate "$xterm"
activate "$lxterminal"
gesture topRight 3
wait_until 5 switcher_is_open || fail "the switcher did not open: Alt $(alt_state)"
xdotool windowactivate "$xterm"
wait_until 5 alt_is up || fail "Alt is still down after another window came to the front"

activate "$lxterminal"
gesture topRight 3
wait_until 5 switcher_is_open || fail "the switcher did not open again: Alt $(alt_state)"
play tap-middle
wait_until 5 alt_is up || fail "Alt is still down after a tap on the touchpad"
wait_until 5 is_active "$xterm" || fail "the switcher did not bring xterm forward: $(active_window)"
