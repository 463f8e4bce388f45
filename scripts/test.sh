#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build with warnings as errors,
# then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer. In each, the
# window tests run offscreen and then on an X server with a window manager (Xvfb and openbox).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

for preset in ci asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests (window tests offscreen)"
  ctest --preset "$preset" -j2 -LE xcb
  # Each window test again on its own X server with a window manager (scripts/with-x.sh).
  echo "== $preset window tests on an X server"
  ctest --preset "$preset" -j2 -L xcb
done

# Each fuzz target for a minute from the committed seeds; any finding fails the run.
bash scripts/fuzz.sh 60
