#!/bin/sh
# The desktop session of the test machine, its first process after the initramfs: udev, the X
# server with libinput reading the machine's evdev devices, a session bus, openbox, the helper
# of the ci build with a configuration of every kind of action it runs here, and the uinput
# touchpad the scenarios tap on. Then each scenario of /quorelle-session/run-list runs in turn;
# the console gets one line per scenario and the verdict, and the machine powers off.
# shellcheck disable=SC1091 # the sourced files are the machine's
session=/quorelle-session
export PATH="$session/bin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin" HOME=/root LANG=C.UTF-8
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
hostname quorelle-session
uptime_seconds() {
    cut -d' ' -f1 /proc/uptime
}

power_off() {
    echo "quorelle-session: ended at $(uptime_seconds) s of uptime"
    echo "quorelle-session-verdict: $1"
    sync
    echo o >/proc/sysrq-trigger
}

# The kernel tests' helpers: fail, the touchpad player, waiting for lines.
. "$session/scenario-common.sh"
. "$session/session-common.sh"
# A failure while the session starts ends the machine; in a scenario it ends the scenario.
fail() {
    show_files_on_failure
    power_off "FAIL the session did not start: $*"
    exit 1
}

/usr/lib/systemd/systemd-udevd --daemon 2>/dev/null || fail "udevd does not start"
udevadm trigger --action=add
udevadm settle --timeout=10
echo "quorelle-session: udev ready at $(uptime_seconds) s"

# shellcheck disable=SC2034 # read by show_files_on_failure
shown_on_failure="/tmp/Xorg.log /tmp/openbox.log /tmp/helper.log /tmp/player.log"
Xorg :0 -config "$session/xorg.conf" -nolisten tcp -noreset -logfile /tmp/Xorg.log vt1 \
    >/dev/null 2>&1 &
export DISPLAY=:0 XDG_RUNTIME_DIR=/run/user/0 NO_AT_BRIDGE=1
mkdir -p /run/user
mkdir -m 700 "$XDG_RUNTIME_DIR"
wait_until 30 xprop -root -len 0 _NET_ACTIVE_WINDOW || fail "the X server does not start"
# The layouts of the session as bare window managers' sessions set them: setxkbmap alone, which
# reaches the keyboards there are now; a keyboard that comes later, such as the helper's, gets
# the X server's default keymap (us) from the server.
setxkbmap -layout us,de
eval "$(dbus-daemon --session --fork --print-address=1 | sed 's/^/export DBUS_SESSION_BUS_ADDRESS=/')"
openbox >/tmp/openbox.log 2>&1 &
wait_until 30 has_window_manager ||
    fail "openbox does not start"
echo "quorelle-session: X and openbox ready at $(uptime_seconds) s"

start_player elanI2c
play create
wait_until 20 has_input_device "$touchpad_name" ||
    fail "the X server did not take the touchpad"
start_helper
play wait-reader
wait_until 20 has_input_device "Quorelle virtual keyboard" ||
    fail "the X server did not take the helper's virtual keyboard"
echo "quorelle-session: helper ready at $(uptime_seconds) s"

verdict=PASS
while read -r scenario; do
    started=$(uptime_seconds)
    if timeout 150 sh -c ". $session/scenario-common.sh; . $session/session-common.sh;
            . $session/scenarios/$scenario.sh" >"/tmp/$scenario.log" 2>&1; then
        result=PASS
    else
        result=FAIL
        verdict="FAIL in $scenario"
        cat "/tmp/$scenario.log"
    fi
    echo "quorelle-session: $scenario $result, $started s to $(uptime_seconds) s of uptime"
done <"$session/run-list"
power_off "$verdict"
