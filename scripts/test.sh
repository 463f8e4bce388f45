#!/usr/bin/env bash
# Installs what is missing, builds and runs every test of the normal build (warnings as errors):
# the window tests run offscreen and then on an X server with a window manager (Xvfb and
# openbox). --full then runs the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a minute; CI runs that one.
#
#   bash scripts/test.sh [--full]
set -euo pipefail
cd "$(dirname "$0")/.."
presets=(ci)
full=false
# Tests labelled "full" (a compile that must fail) and the killed-save loops (VARNIX_FULL) run in
# the full run only.
offscreen_tests='xcb|full'
case ${1:-} in
"") ;;
--full)
    presets=(ci asan)
    full=true
    offscreen_tests=xcb
    export VARNIX_FULL=1
    ;;
*)
    echo "usage: $0 [--full]" >&2
    exit 2
    ;;
esac
bash scripts/install-deps.sh

for preset in "${presets[@]}"; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    # Most tests wait (on timers, a silent device, an X server) more than they compute: two a core
    # keep the cores busy. The sanitizer build computes more: one a core.
    jobs=$((2 * $(nproc)))
    [[ $preset == asan ]] && jobs=$(nproc)
    echo "== $preset tests (window tests offscreen)"
    ctest --preset "$preset" -j$jobs -LE "$offscreen_tests"
    # Each window test again on its own X server with a window manager (scripts/with-x.sh).
    echo "== $preset window tests on an X server"
    ctest --preset "$preset" -j$jobs -L xcb
done

if $full; then
    # Each fuzz target for a minute from the committed seeds; any finding fails the run.
    bash scripts/fuzz.sh 60
fi
