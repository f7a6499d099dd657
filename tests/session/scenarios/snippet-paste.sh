# shellcheck shell=sh disable=SC2034 # shown_on_failure is read by fail()
# The snippet (a double tap top right) lands in a GTK entry (Ctrl+V), in xterm (Shift+Insert,
# from the primary selection) and in LXTerminal (Ctrl+Shift+V), and each time both selections
# hold again what they held before.
shown_on_failure="/tmp/helper.log"
printf 'clipboard before' | xclip -selection clipboard
printf 'primary before' | xclip -selection primary

selections_are_back() {
    [ "$(xclip -o -selection clipboard)" = "clipboard before" ] &&
        [ "$(xclip -o -selection primary)" = "primary before" ]
}

paste_into() {
    activate "$1"
    gesture topRight 2
    # The restore comes 800 ms after the paste keys: the client has had its time to read.
    wait_until 5 selections_are_back ||
        fail "after the paste into $2 the selections hold" \
            "\"$(xclip -o -selection clipboard)\" and \"$(xclip -o -selection primary)\""
}

zenity --entry --title=quorelle-entry --text=Snippet >/tmp/zenity.out 2>/tmp/zenity.log &
zenity=$!
wait_until 60 xdotool search --name '^quorelle-entry$' || fail "zenity did not open its window"
paste_into "$(xdotool search --name '^quorelle-entry$' | head -n 1)" "the GTK entry"
xdotool key Return
wait "$zenity"
expect_same "text of the GTK entry" "Kind regards" "$(cat /tmp/zenity.out)"

window="$(xterm_window)" || fail "no xterm: $window"
paste_into "$window" xterm
wait_until 5 grep -q 'Kind regards' /tmp/xterm.txt || fail "xterm got \"$(cat /tmp/xterm.txt)\""
expect_same "text xterm got" "Kind regards" "$(cat /tmp/xterm.txt)"

window="$(lxterminal_window)" || fail "no LXTerminal: $window"
paste_into "$window" LXTerminal
wait_until 5 grep -q 'Kind regards' /tmp/lxterminal.txt ||
    fail "LXTerminal got \"$(cat /tmp/lxterminal.txt)\""
expect_same "text LXTerminal got" "Kind regards" "$(cat /tmp/lxterminal.txt)"
