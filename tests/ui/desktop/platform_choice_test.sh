#!/usr/bin/env bash
# With an X server (DISPLAY) and a Wayland compositor (WAYLAND_DISPLAY) both there, the window
# opens on X, where the compositor would draw its title bar; a platform the user chose wins.
# Runs under scripts/with-x.sh (DISPLAY set) and starts a headless weston of its own.
#
#   bash platform_choice_test.sh PROGRAM
set -euo pipefail
program=$1
caption='"Varnix-Tool v1.2"'

work=$(mktemp -d)
chmod 700 "$work"
weston=
tool=
stop() {
    for pid in $tool $weston; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

export XDG_RUNTIME_DIR=$work
weston --backend=headless-backend.so --socket=varnix-test --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston=$!
for ((i = 0; i < 200; i++)); do
    [[ -S $work/varnix-test ]] && break
    sleep 0.05
done
if [[ ! -S $work/varnix-test ]]; then
    echo "FAIL: weston did not start" >&2
    cat "$work/weston.log" >&2
    exit 1
fi
export WAYLAND_DISPLAY=varnix-test

# grep without -q reads the whole tree: stopping at the first match could end xwininfo with
# SIGPIPE, which pipefail would report as no match.
on_x() {
    xwininfo -root -tree 2>/dev/null | grep -F "$caption" >/dev/null
}

# Starts the program with the environment given (and the arguments in $arguments) and waits up
# to 20 s for it to show where it is wanted; while it still runs, checks that it does not show on
# the other platform as well; stops it. Returns 0 for the one place, 1 for none, 2 for both.
arguments=()
run_until() {
    local wanted=$1 unwanted=$2
    shift 2
    (cd "$work" && exec env "$@" WAYLAND_DEBUG=1 "$program" "${arguments[@]}" 2>"$work/tool.log") &
    tool=$!
    local result=1
    for ((i = 0; i < 400; i++)); do
        if $wanted; then
            result=0
            $unwanted && result=2
            break
        fi
        kill -0 "$tool" 2>/dev/null || break
        sleep 0.05
    done
    kill "$tool" 2>/dev/null || true
    wait "$tool" 2>/dev/null || true
    tool=
    return $result
}

on_wayland() {
    grep -qF "set_title($caption)" "$work/tool.log"
}

place() {
    if [[ $1 == on_x ]]; then echo X; else echo Wayland; fi
}

# expect NAME WANTED UNWANTED ENV...: the window opens where WANTED says, and only there.
failed=0
expect() {
    local name=$1 wanted=$2 unwanted=$3 result=0
    shift 3
    run_until "$wanted" "$unwanted" "$@" || result=$?
    case $result in
    0) echo "PASS: $name: the window opened on $(place "$wanted")" ;;
    1)
        echo "FAIL: $name: the window did not open on $(place "$wanted")" >&2
        tail -5 "$work/tool.log" >&2
        failed=1
        ;;
    *)
        echo "FAIL: $name: the window opened on $(place "$unwanted") as well" >&2
        failed=1
        ;;
    esac
}

expect "no choice made" on_x on_wayland -u QT_QPA_PLATFORM
expect "QT_QPA_PLATFORM=wayland" on_wayland on_x QT_QPA_PLATFORM=wayland
arguments=(-platform wayland)
expect "-platform wayland" on_wayland on_x -u QT_QPA_PLATFORM
exit $failed
