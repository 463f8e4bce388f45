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

on_x() {
    xwininfo -root -tree 2>/dev/null | grep -qF "$caption"
}

# Starts the program with the environment given (and the arguments in $arguments), waits up to
# 20 s for the condition, stops it. Returns whether the condition held.
arguments=()
run_until() {
    local condition=$1
    shift
    (cd "$work" && exec env "$@" WAYLAND_DEBUG=1 "$program" "${arguments[@]}" 2>"$work/tool.log") &
    tool=$!
    local held=1
    for ((i = 0; i < 400; i++)); do
        if eval "$condition"; then
            held=0
            break
        fi
        kill -0 "$tool" 2>/dev/null || break
        sleep 0.05
    done
    kill "$tool" 2>/dev/null || true
    wait "$tool" 2>/dev/null || true
    tool=
    return $held
}

on_wayland() {
    grep -q "set_title(\"Varnix-Tool v1.2\")" "$work/tool.log"
}

failed=0
if ! run_until on_x -u QT_QPA_PLATFORM; then
    echo "FAIL: no choice made: the window did not open on X" >&2
    tail -5 "$work/tool.log" >&2
    failed=1
elif on_wayland; then
    echo "FAIL: no choice made: the window opened on Wayland as well" >&2
    failed=1
else
    echo "PASS: no choice made: the window opened on X"
fi

if ! run_until on_wayland QT_QPA_PLATFORM=wayland; then
    echo "FAIL: QT_QPA_PLATFORM=wayland: the window did not open on Wayland" >&2
    tail -5 "$work/tool.log" >&2
    failed=1
elif on_x; then
    echo "FAIL: QT_QPA_PLATFORM=wayland: the window opened on X" >&2
    failed=1
else
    echo "PASS: QT_QPA_PLATFORM=wayland: the window opened on Wayland"
fi

arguments=(-platform wayland)
if ! run_until on_wayland -u QT_QPA_PLATFORM; then
    echo "FAIL: -platform wayland: the window did not open on Wayland" >&2
    failed=1
else
    echo "PASS: -platform wayland: the window opened on Wayland"
fi
exit $failed
