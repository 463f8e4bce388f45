#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build with warnings as errors,
# then the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

for preset in ci asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset" -j2
done

# Each fuzz target for a minute from the committed seeds; any finding fails the run.
bash scripts/fuzz.sh 60
