# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# A touchpad of kind $1 plays every kind of touch while `quorelle-diag record` reads it
# through the multitouch library; the recording replays to exactly the gestures a person
# meant. The burst overruns the kernel's buffer while the recorder is stopped, so the library
# must resynchronise after SYN_DROPPED and still see the double tap that follows.
shown_on_failure="/tmp/frames.jsonl /tmp/record.log /tmp/player.log"
start_player "$1"
play create
quorelle-diag record /tmp/frames.jsonl 2>/tmp/record.log &
recorder=$!
play wait-reader

play tap topLeft 2
play pause 0.6
play tap topRight 3
play pause 0.6
play tap-beside-resting bottomLeft 2
play pause 0.6
play tap bottomRight 2 palmTool
play pause 0.6
play tap bottomRight 2 large
play pause 0.6
play tap topRight 2 pastEdge
play pause 0.6
play overflow "$recorder"
play pause 0.6
play tap bottomLeft 2
play pause 0.3

kill -INT "$recorder"
wait "$recorder" || { cat /tmp/record.log; fail "the recorder failed"; }

frames=$(wc -l </tmp/frames.jsonl)
echo "recorded $frames frames"
# Without an overrun the burst alone would have made over 4000 frames.
[ "$frames" -lt 4000 ] || fail "the burst did not overrun the kernel's buffer"

expect_same gestures "topLeft 2
topRight 3
bottomLeft 2
topRight 2
bottomLeft 2" "$(replayed_gestures /tmp/frames.jsonl)"
