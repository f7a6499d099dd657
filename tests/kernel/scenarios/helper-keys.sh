# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# The helper itself, on the offscreen Qt platform, with a configuration that assigns media
# keys, a snippet and a key combination: taps in the corners make its uinput keyboard send the
# keys, read back from the keyboard's own event node.
shown_on_failure="/tmp/helper.log /tmp/keys.log /tmp/player.log"
use_helper_home /root
cat >"$XDG_DATA_HOME/Quorelle/configuration.json" <<'CONFIGURATION'
{
  "isEnabled": true,
  "recognizer": {"cornerZone": 0.3, "doubleTapWindow": 0.45, "tripleTapWindow": 0.2,
                 "maximumTapDuration": 0.28, "maximumTapTravel": 0.08},
  "assignments": [
    {"corner": "topLeft", "doubleTap": {"id": "6B0C4C2E-5C0B-4B7E-9D7A-1D2E3F405162",
      "kind": {"media": {"command": "playPause"}}, "isEnabled": true}},
    {"corner": "topRight", "tripleTap": {"id": "7C1D5D3F-6D1C-4C8F-8E8B-2E3F40516273",
      "kind": {"media": {"command": "volumeUp"}}, "isEnabled": true}},
    {"corner": "bottomLeft", "doubleTap": {"id": "8D2E6E40-7E2D-4D90-9F9C-3F4051627384",
      "kind": {"textSnippet": {"text": "Kind regards"}}, "isEnabled": true}},
    {"corner": "bottomRight", "doubleTap": {"id": "9E3F7F51-8F3E-4EA1-A0AD-405162738495",
      "kind": {"pressKeys": {"modifiers": ["KEY_LEFTSHIFT", "KEY_LEFTCTRL"], "key": "KEY_T"}},
      "isEnabled": true}}
  ]
}
CONFIGURATION

start_player elanI2c
play create
quorelle-helper >/tmp/helper.log 2>&1 &
quorelle-key-listener "Quorelle virtual keyboard" 60 >/tmp/keys.log &
listener=$!
wait_for_line /tmp/keys.log '^listener: reading' 30 || fail "the helper made no virtual keyboard"
play wait-reader

play tap topLeft 2
play pause 0.6
play tap topRight 3
play pause 0.6
play tap bottomLeft 2
play pause 0.6
play tap bottomRight 2
play pause 0.6
# A last Play/Pause closes the list: the helper sends each gesture's keys before it takes the
# next gesture, so whatever keys the taps before it made have come before its own.
play tap topLeft 2
wait_for_line /tmp/keys.log '^key 164 0$' 10 2 || fail "the last Play/Pause did not come"
kill "$listener"

# Play/Pause (164), Volume Up (115), the snippet pasted with Ctrl+V (29, 47), Ctrl+Shift+T
# (29, 42, 20) with its modifiers around the key, Play/Pause.
expect_same "key events" "key 164 1
key 164 0
key 115 1
key 115 0
key 29 1
key 47 1
key 47 0
key 29 0
key 29 1
key 42 1
key 20 1
key 20 0
key 42 0
key 29 0
key 164 1
key 164 0" "$(grep '^key ' /tmp/keys.log)"
