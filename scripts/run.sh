#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
# The program and its manual page (which `cmake --install build/release` takes), not the tests.
cmake --build --preset release --target varnix-tool documentation
exec build/release/ui/varnix-tool "$@"
