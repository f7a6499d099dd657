# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# Open App of a running application (xterm, a triple tap bottom left) brings its window to the
# front; of one that does not run (the GTK icon browser, a double tap bottom right) starts it,
# and its window comes to the front with the startup identifier the helper gave it. Open App of
# an application that is not installed says so in the helper's log.
shown_on_failure="/tmp/helper.log"
xterm="$(xterm_window)" || fail "no xterm: $xterm"
lxterminal="$(lxterminal_window)" || fail "no LXTerminal: $lxterminal"
activate "$lxterminal"
clients="$(client_list)"

gesture bottomLeft 3
wait_until 10 is_active "$xterm" || fail "xterm did not come to the front: $(active_window)"
expect_same "windows of the session" "$clients" "$(client_list)"

xdotool search --onlyvisible --class '^gtk3-icon-browser$' >/dev/null &&
    fail "the icon browser runs already"
gesture bottomRight 2
wait_until 60 xdotool search --onlyvisible --class '^gtk3-icon-browser$' ||
    fail "the icon browser did not start"
browser="$(xdotool search --onlyvisible --class '^gtk3-icon-browser$' | head -n 1)"
# GTK names the identifier it was started with on its client leader window.
leader="$(xprop -id "$browser" WM_CLIENT_LEADER | sed -n 's/.*# //p')"
startup_id="$(xprop -id "$leader" _NET_STARTUP_ID)"
wait_until 10 is_active "$browser" ||
    fail "the icon browser ($browser, $startup_id) opened behind $(active_window):" \
        "$(xprop -id "$browser" _NET_WM_USER_TIME)"
case "$startup_id" in
    *'"quorelle-'*'_TIME'[1-9]*) ;;
    *) fail "the icon browser was not started with the helper's startup identifier: $startup_id" ;;
esac

gesture bottomRight 3
wait_for_line /tmp/helper.log 'No installed application is called "Gone"' 5 ||
    fail "the helper did not say that it found nothing to open"
