# shellcheck shell=sh
# What the desktop-session scenarios share, on top of the kernel tests' scenario-common.sh;
# sourced inside the machine's X session. Everything here asks the desktop, the way its other
# clients see it.

# shellcheck disable=SC2034 # for the scripts that source this one
touchpad_name="ELAN0501:00 04F3:3060 Touchpad"

# Waits up to SECONDS for COMMAND to succeed.
wait_until() {
    limit=$(($1 * 10))
    shift
    while ! "$@" >/dev/null 2>&1; do
        limit=$((limit - 1))
        [ "$limit" -gt 0 ] || return 1
        sleep 0.1
    done
}

has_input_device() {
    xinput list --name-only | grep -qxF "$1"
}

has_window_manager() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

# The helper of the ci build, with one action in each slot of the corners. A corner with a
# triple tap waits 0.2 s for a third tap before its double tap runs.
start_helper() {
    export XDG_DATA_HOME=/root/.local/share
    mkdir -p "$XDG_DATA_HOME/Quorelle"
    id=0B0C4C2E-5C0B-4B7E-9D7A-1D2E3F4051
    write_configuration \
        "$(assignment topLeft doubleTap "${id}01" '{"media": {"command": "playPause"}}' \
            tripleTap "${id}02" '{"nextInputSource": {}}')" \
        "$(assignment topRight doubleTap "${id}03" '{"textSnippet": {"text": "Kind regards"}}' \
            tripleTap "${id}04" '{"showAppSwitcher": {}}')" \
        "$(assignment bottomLeft doubleTap "${id}05" '{"switchApps": {}}' \
            tripleTap "${id}06" '{"openApp": {"name": "XTerm", "bundleIdentifier": "debian-xterm"}}')" \
        "$(assignment bottomRight \
            doubleTap "${id}07" '{"openApp": {"name": "Icon Browser", "bundleIdentifier": "gtk3-icon-browser"}}' \
            tripleTap "${id}08" '{"openApp": {"name": "Gone", "bundleIdentifier": "org.example.Gone"}}')"
    quorelle-helper >/tmp/helper.log 2>&1 &
}

# Taps COUNT times in CORNER and returns once the helper has dispatched the gesture.
gesture() {
    before=$(grep -c "^.*Gesture detected corner=$1 pattern=$2" /tmp/helper.log)
    play tap "$1" "$2"
    wait_for_line /tmp/helper.log "Gesture detected corner=$1 pattern=$2" 5 $((before + 1)) ||
        fail "the helper did not see the $2 taps in $1"
}

active_window() {
    xdotool getactivewindow 2>/dev/null
}

is_active() {
    [ "$(active_window)" = "$1" ]
}

# The top-level windows the window manager manages, as xprop lists them.
client_list() {
    xprop -root _NET_CLIENT_LIST | sed 's/.*# //'
}

# Starts a client whose window has the title TITLE and prints its window, once it is there.
start_client() {
    title="$1"
    shift
    "$@" >"/tmp/client-$title.log" 2>&1 &
    wait_until 60 xdotool search --name "^$title\$" ||
        fail "the window $title did not appear: $(cat "/tmp/client-$title.log")"
    xdotool search --name "^$title\$" | head -n 1
}

# The window of a client started earlier in the session, or a new one.
client_window() {
    title="$1"
    window="$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)"
    if [ -z "$window" ]; then
        window="$(start_client "$@")" || exit 1
    fi
    echo "$window"
}

# A terminal that writes whatever it is given to FILE, unchanged and at once.
terminal_catching_into() {
    cat >"/tmp/catch-$2" <<CATCHER
#!/bin/sh
stty -icanon -echo
exec cat >"$1"
CATCHER
    chmod +x "/tmp/catch-$2"
}

# The two clients the switching scenarios go between, both with a desktop entry: xterm
# (debian-xterm) and LXTerminal (lxterminal).
xterm_window() {
    terminal_catching_into /tmp/xterm.txt xterm
    client_window quorelle-xterm xterm -title quorelle-xterm -e /tmp/catch-xterm
}

lxterminal_window() {
    terminal_catching_into /tmp/lxterminal.txt lxterminal
    client_window quorelle-lxterminal lxterminal --title=quorelle-lxterminal \
        --command=/tmp/catch-lxterminal
}

activate() {
    xdotool windowactivate "$1" 2>/dev/null
    wait_until 10 is_active "$1" || fail "window $1 did not come to the front"
}

# What `quorelle-x-probe state` says of Alt: down or up.
alt_state() {
    quorelle-x-probe state | sed -n 's/.* alt=//p'
}

alt_is() {
    [ "$(alt_state)" = "$1" ]
}

xkb_group() {
    quorelle-x-probe state | sed -n 's/group=\([0-9]*\).*/\1/p'
}

group_is() {
    [ "$(xkb_group)" = "$1" ]
}

# The layouts (XKB groups) of the core keyboard's keymap.
layout_count() {
    quorelle-x-probe layouts
}

# The keyboard whose keymap the core keyboard has taken on: the one that typed last.
keyboard_source_is() {
    [ "$(quorelle-x-probe source)" = "$1" ]
}
