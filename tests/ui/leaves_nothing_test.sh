#!/usr/bin/env bash
# The program leaves nothing behind in the user's home, temporary or runtime folder: started on a
# file with fresh ones, its Load and Save dialogs opened (Qt's dialog writes its state when it
# goes), then quit through "Quit?", and again killed with SIGKILL while the Load dialog is open. Runs under
# scripts/with-x.sh; the keys and the click come from xdotool.
#
#   bash leaves_nothing_test.sh PROGRAM
set -euo pipefail
program=$1

work=$(mktemp -d)
tool=
stop() {
    if [[ -n $tool ]]; then
        kill -9 "$tool" 2>/dev/null || true
        wait "$tool" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
printf '$PFLAC,S,PILOT,Ann\r\n' >"$work/flarmcfg.txt"

# Waits up to 20 s for a window of the program with this caption to show and take the keys, as
# the window manager lets it; prints its id.
active() {
    local window
    if window=$(timeout 20 xdotool search --all --sync --onlyvisible --limit 1 --pid "$tool" \
        --name "^$1\$"); then
        for ((i = 0; i < 400; i++)); do
            if [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; then
                echo "$window"
                return 0
            fi
            sleep 0.05
        done
    fi
    echo "FAIL: the window \"$1\" did not become active" >&2
    return 1
}

# Waits up to 20 s for the program's windows with this caption to go.
gone() {
    for ((i = 0; i < 400; i++)); do
        xdotool search --all --onlyvisible --pid "$tool" --name "^$1\$" >/dev/null || return 0
        sleep 0.05
    done
    echo "FAIL: the window \"$1\" stays" >&2
    exit 1
}

# Starts the program on the file in fresh folders, as a desktop session would give them, and
# opens the Load dialog by clicking the Load button.
start() {
    rm -rf "$work/run"
    mkdir -p "$work/run/home" "$work/run/tmp" "$work/run/runtime"
    chmod 700 "$work/run/runtime"
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
        HOME="$work/run/home" TMPDIR="$work/run/tmp" XDG_RUNTIME_DIR="$work/run/runtime" \
        QT_QPA_PLATFORM=xcb LANGUAGE= LC_ALL=C.UTF-8 "$program" "$work/flarmcfg.txt" &
    tool=$!
    local window
    # The title names the file once it is loaded.
    window=$(active 'Varnix-Tool v1\.2( .*)?')
    # Load, at its place in the designed 624 x 572 window: 16,7 (65 x 29) below the 131 header.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH * 485 / 6240)) $((HEIGHT * 1525 / 5720)) click 1
    active Open >/dev/null
}

# Fails when anything is left in the run's folders.
check() {
    local left
    left=$(find "$work/run" -mindepth 2)
    if [[ -n $left ]]; then
        echo "FAIL: $1: the run left behind:" >&2
        echo "$left" >&2
        exit 1
    fi
    echo "PASS: $1: nothing left in the home, temporary or runtime folder"
}

start
xdotool key Escape
gone Open
xdotool key ctrl+s
active 'Save As' >/dev/null
xdotool key Escape
gone 'Save As'
xdotool key alt+F4
active Quit >/dev/null
xdotool key Return
for ((i = 0; i < 400; i++)); do
    kill -0 "$tool" 2>/dev/null || break
    sleep 0.05
done
status=0
kill -0 "$tool" 2>/dev/null || wait "$tool" || status=$?
if kill -0 "$tool" 2>/dev/null || [[ $status -ne 0 ]]; then
    echo "FAIL: the program did not end through \"Quit?\" (exit status $status)" >&2
    exit 1
fi
tool=
check "quit through \"Quit?\""

start
kill -9 "$tool"
wait "$tool" 2>/dev/null || true
tool=
check "killed with SIGKILL"
