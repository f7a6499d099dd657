# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# A person whose account may neither read the touchpad nor write /dev/uinput: the helper
# says so in helper-status.json and keeps running; once a udev rule grants access (as the
# packaged rule does) it reads the touchpad without a restart and makes its virtual keyboard.
# While another user has the seat (logind's session not active) the keyboard is gone, since its
# descriptor would go on typing into that user's session; it is back when the person is.
shown_on_failure="/tmp/helper.log /tmp/player.log /tmp/logind.log /home/person/data/Quorelle/helper-status.json"
start_logind
start_player synapticsPs2
play create
node="$(sed -n 's/^player: created //p' /tmp/player.log)"
chmod 0600 "$node" /dev/uinput

mkdir -p /home/person
use_helper_home /home/person
chown -R 1000:1000 /home/person
su -s /bin/sh -c 'exec quorelle-helper' person >/tmp/helper.log 2>&1 &
helper=$!
status_file="$XDG_DATA_HOME/Quorelle/helper-status.json"
wait_for_line "$status_file" '"touchpad": *"notReadable"' 20 ||
    fail "helper-status.json does not say the touchpad cannot be read"
grep -q '"virtualKeyboard": *"notWritable"' "$status_file" ||
    fail "helper-status.json does not say /dev/uinput cannot be written"
# The status comes early in the start; a helper that gave up for want of access would have
# done so by the end of it.
wait_for_line /tmp/helper.log 'Quorelle helper started' 20 ||
    fail "the helper did not start without access"
kill -0 "$helper" || fail "the helper ended without access"

mkdir -p /etc/udev/rules.d
cat >/etc/udev/rules.d/70-grant-everyone.rules <<'RULES'
SUBSYSTEM=="input", KERNEL=="event*", MODE="0666"
KERNEL=="uinput", MODE="0666"
RULES
udevadm control --reload
udevadm trigger --action=change --subsystem-match=input --subsystem-match=misc
udevadm settle --timeout=10
ls -l "$node" /dev/uinput

wait_for_line "$status_file" '"touchpad": *"readable"' 20 ||
    fail "helper-status.json still says the touchpad cannot be read"
play wait-reader
play tap topLeft 2
wait_for_line /tmp/helper.log 'Gesture detected corner=topLeft pattern=2' 10 ||
    fail "no double tap after access was granted"
kill -0 "$helper" || fail "the helper ended"
cat "$status_file"

keyboard='Name="Quorelle virtual keyboard"'
wait_for_line /proc/bus/input/devices "$keyboard" 10 ||
    fail "no virtual keyboard after access was granted"
session_turns inactive
wait_for_no_line /proc/bus/input/devices "$keyboard" 10 ||
    fail "the virtual keyboard stayed while the session was inactive"
grep -q 'Session inactive' /tmp/helper.log || fail "the helper did not hear that the session stepped back"
session_turns active
wait_for_line /proc/bus/input/devices "$keyboard" 10 ||
    fail "no virtual keyboard once the session was active again"
kill -0 "$helper" || fail "the helper ended"
