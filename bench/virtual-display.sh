# shellcheck shell=bash
# Sourced by the application benchmarks: starts a virtual X server on a free display number and
# exports DISPLAY; stop_virtual_display ends it. No window manager runs, so that what is timed is
# the application's own work, not a compositor's.

start_virtual_display() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    virtual_display_pid=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.05
    done
    DISPLAY=:$(head -n1 "$number_file")
    export DISPLAY
    rm -f "$number_file"
}

stop_virtual_display() {
    kill "$virtual_display_pid" 2>/dev/null || true
    wait "$virtual_display_pid" 2>/dev/null || true
}
