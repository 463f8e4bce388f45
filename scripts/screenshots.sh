#!/usr/bin/env bash
# Screenshots of every page of the main window, of the help window, of the Load and Save
# dialogs and of the Device window (what a simulated device reports), as a desktop shows them:
# on an X server with a window manager (scripts/with-x.sh), at
# 100 %, 150 % and 200 % (device pixel ratios 1, 1.5 and 2), each in the default light palette
# and in a dark one (Fusion with a dark palette, as a dark desktop theme gives), in English and
# again in German. Written to
# build/screenshots/ as PALETTE-SCALE-PAGE.png (English) and de-PALETTE-SCALE-PAGE.png, for a
# person to look at: nothing is judged.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci --target varnix_screenshots

out=build/screenshots
rm -rf "$out"
mkdir -p "$out"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
bash scripts/with-x.sh bash -c '
    set -euo pipefail
    for language in en de; do
        prefix=$([[ $language == en ]] || echo "$language-")
        for palette in light dark; do
            for scale in 1 1.5 2; do
                LANGUAGE=$language LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
                    VARNIX_SCREENSHOT_PALETTE=$palette \
                    build/ci/tests/ui/varnix_screenshots "$1/$prefix$palette-${scale}x"
            done
        done
    done' screenshots "$out"
ls "$out"
