# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# Switch Apps (a double tap bottom left), twice, between two running clients brings the other
# one's existing window to the front each time; nothing is started.
shown_on_failure="/tmp/helper.log"
xterm="$(xterm_window)" || fail "no xterm: $xterm"
lxterminal="$(lxterminal_window)" || fail "no LXTerminal: $lxterminal"
activate "$xterm"
activate "$lxterminal"
clients="$(client_list)"

gesture bottomLeft 2
wait_until 10 is_active "$xterm" || fail "xterm did not come back to the front: $(active_window)"
gesture bottomLeft 2
wait_until 10 is_active "$lxterminal" ||
    fail "LXTerminal did not come back to the front: $(active_window)"

expect_same "windows of the session" "$clients" "$(client_list)"
