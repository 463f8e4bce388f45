#!/usr/bin/env bash
# Fails when a C++ source of ours differs from what clang-format makes of it, or when clang-tidy
# finds something in the settings library (whose compile commands the ci build exports).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
if [[ -f build/ci/compile_commands.json ]]; then
  clang-tidy --quiet -p build/ci --extra-arg=-std=c++20 --warnings-as-errors='*' settings/*.cpp
fi
