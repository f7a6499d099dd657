# shellcheck shell=sh
# Functions the scenarios share; sourced by each of them inside the test machine.

# Files worth seeing when a scenario fails; a scenario adds to it.
shown_on_failure=""

show_files_on_failure() {
    for file in $shown_on_failure; do
        echo "--- $file"
        cat "$file" 2>/dev/null
    done
}

fail() {
    show_files_on_failure
    echo "scenario: FAIL: $*"
    exit 1
}

# Runs the touchpad player for PAD in the background; `play` sends it a command and waits
# until it is done.
start_player() {
    mkfifo /tmp/player-commands
    quorelle-touchpad-player "$1" </tmp/player-commands >/tmp/player.log 2>&1 &
    player_pid=$!
    exec 3>/tmp/player-commands
    player_commands=0
}

play() {
    player_commands=$((player_commands + 1))
    echo "$*" >&3
    while ! grep -q "^player: done $player_commands\$" /tmp/player.log; do
        if grep -q '^player: failed' /tmp/player.log || ! kill -0 "$player_pid" 2>/dev/null; then
            cat /tmp/player.log
            fail "the player could not: $*"
        fi
        usleep 20000
    done
    # Programs find a touchpad by udev's properties of it (ID_INPUT_TOUCHPAD), which udev sets
    # a moment after the kernel made the device, the longer the more rules it runs (libinput's
    # among them): a program started after `create` must find them set.
    if [ "$1" = create ]; then
        udevadm settle --timeout=10
    fi
}

# Waits up to SECONDS for a line matching PATTERN in FILE, or for the COUNTth such line.
wait_for_line() {
    file="$1" pattern="$2" seconds="$3" count="${4:-1}"
    tries=$((seconds * 20))
    while true; do
        found="$(grep -c "$pattern" "$file" 2>/dev/null)"
        [ "${found:-0}" -lt "$count" ] || return 0
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        usleep 50000
    done
}

# Waits up to SECONDS until no line of FILE matches PATTERN.
wait_for_no_line() {
    file="$1" pattern="$2" seconds="$3"
    tries=$((seconds * 20))
    while grep -q "$pattern" "$file" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        usleep 50000
    done
}

# The gestures of a recording as "corner pattern" lines, as the recognizer sees them.
replayed_gestures() {
    quorelle-diag replay "$1" | sed -n 's/.*"event":"gesture","corner":"\([a-zA-Z]*\)","pattern":\([0-9]\).*/\1 \2/p'
}

# Compares two texts and shows both when they differ.
expect_same() {
    what="$1" expected="$2" actual="$3"
    if [ "$expected" != "$actual" ]; then
        echo "expected $what:"
        echo "$expected"
        echo "actual $what:"
        echo "$actual"
        fail "$what differ"
    fi
}

# Gives the helper a home of its own under FOLDER: its data folder (with the shared folder,
# Quorelle/) and runtime folder, and the offscreen Qt platform.
use_helper_home() {
    export HOME="$1" XDG_DATA_HOME="$1/data" XDG_RUNTIME_DIR="$1/run" QT_QPA_PLATFORM=offscreen
    mkdir -p "$XDG_DATA_HOME/Quorelle" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# One corner's assignment of the helper's configuration: CORNER, then for each of its patterns
# PATTERN (doubleTap, tripleTap) ID KIND: the pattern runs the action of kind KIND (its JSON)
# under the id ID.
assignment() {
    corner="$1"
    shift
    slots=""
    while [ $# -ge 3 ]; do
        slots="$slots, \"$1\": {\"id\": \"$2\", \"kind\": $3, \"isEnabled\": true}"
        shift 3
    done
    printf '{"corner": "%s"%s}' "$corner" "$slots"
}

# Writes the helper's configuration into the data folder of use_helper_home: gestures on, the
# recognizer's tuning every scenario uses, and the assignments given (each from `assignment`).
write_configuration() {
    assignments=""
    for one in "$@"; do
        assignments="${assignments:+$assignments,
}    $one"
    done
    cat >"$XDG_DATA_HOME/Quorelle/configuration.json" <<CONFIGURATION
{
  "isEnabled": true,
  "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                 "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
  "assignments": [
$assignments
  ]
}
CONFIGURATION
}

# A system bus of the machine's own, with a logind on it whose one session is active until
# `session_turns inactive`, and again after `session_turns active`. Programs started afterwards
# find the bus through DBUS_SYSTEM_BUS_ADDRESS.
start_logind() {
    mkdir -p /run/dbus
    cat >/tmp/system-bus.conf <<'CONFIGURATION'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIGURATION
    dbus-daemon --config-file=/tmp/system-bus.conf --fork --nopidfile ||
        fail "the system bus does not start"
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/system_bus_socket
    mkfifo /tmp/logind-commands
    quorelle-fake-logind </tmp/logind-commands >/tmp/logind.log 2>&1 &
    exec 4>/tmp/logind-commands
    wait_for_line /tmp/logind.log '^logind: ready' 20 || fail "logind does not start"
}

session_turns() {
    echo "$1" >&4
    if [ "$1" = active ]; then value=true; else value=false; fi
    wait_for_line /tmp/logind.log "^logind: active=$value" 10 ||
        fail "logind did not make the session $1"
}
