#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, as on a user's desktop: Xvfb on a
# free display, with its own cookie, and openbox, which decides activation and placement as a
# desktop does. DISPLAY and XAUTHORITY are set for the command; its exit status is returned.
# The server and the window manager are stopped afterwards, also when the command fails or this
# script is killed.
#
#   bash scripts/with-x.sh COMMAND [ARGS...]
#
# WITH_X_SCREEN sets the screen (default 2560x1600x24, room for the window at twice its size).
set -euo pipefail
if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

work=$(mktemp -d)
xvfb=
wm=
watchdog=
command=
stop() {
    for pid in $command $wm $xvfb $watchdog; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $wm $xvfb; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

export XAUTHORITY=$work/Xauthority
touch "$XAUTHORITY"
mkfifo "$work/ready"

# Xvfb writes the display number to the pipe once it accepts clients, and exits at once when
# another server holds the number. Starting at a random number keeps parallel runs apart.
display=
first=$((100 + (RANDOM + $$) % 800))
for ((n = first; n < first + 50; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    xauth -q add ":$n" . "$(mcookie)"
    # -noreset: without it the server resets when its last client leaves, and a client that
    # connects meanwhile is refused.
    Xvfb ":$n" -screen 0 "${WITH_X_SCREEN:-2560x1600x24}" -dpi 96 -nolisten tcp -noreset \
        -auth "$XAUTHORITY" -displayfd 3 3>"$work/ready" 2>"$work/xvfb.log" &
    xvfb=$!
    if read -r -t 20 shown <"$work/ready" && [[ $shown == "$n" ]] &&
        DISPLAY=:$n xprop -root >/dev/null 2>&1; then
        display=:$n
        break
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
if [[ -z $display ]]; then
    echo "with-x: no X server could be started" >&2
    cat "$work/xvfb.log" >&2 || true
    exit 1
fi
export DISPLAY=$display

# If this script is killed outright, its trap never runs: stop the server then, which ends the
# window manager and any X client with it.
(
    while kill -0 $$ 2>/dev/null; do sleep 1; done
    kill "$xvfb" 2>/dev/null
) >/dev/null 2>&1 &
watchdog=$!

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# A window manager announces itself on the root window once it manages windows.
for ((i = 0; i < 200; i++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null; then
        break
    fi
    if ! kill -0 "$wm" 2>/dev/null || ((i == 199)); then
        echo "with-x: openbox did not start on $DISPLAY" >&2
        cat "$work/openbox.log" "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done

# In the background, so that a signal to this script is handled at once, not after the command.
"$@" &
command=$!
status=0
wait "$command" || status=$?
command=
exit "$status"
