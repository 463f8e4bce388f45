#!/usr/bin/env bash
# Fails when a C++ source of ours differs from what clang-format makes of it, when clang-tidy
# finds something in the settings or device library, or when a body in the window code is not a braced
# block (the compile commands and the generated headers are the ci build's, which is made first
# if it is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
if [[ ! -f build/ci/compile_commands.json ]]; then
  echo "lint: clang-tidy needs the ci build (build/ci), which is missing; building it" >&2
  cmake --preset ci >/dev/null
  cmake --build --preset ci
fi
clang-tidy --quiet -p build/ci --extra-arg=-std=c++20 --warnings-as-errors='*' settings/*.cpp device/*.cpp
mapfile -t window < <(git ls-files 'ui/*.cpp')
clang-tidy --quiet -p build/ci --extra-arg=-std=c++20 --warnings-as-errors='*' \
  --checks='-*,readability-braces-around-statements' --header-filter="^$PWD/ui/.*\.h$" \
  "${window[@]}"
