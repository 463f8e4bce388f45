#!/usr/bin/env bash
# The translations of the window's texts, translations/varnix-tool_LANG.ts, against the texts in
# ui/ (the sources and headers of every room, and window/FlyerForm.ui) and the choice lists' texts
# in settings/combo.cpp.
#
#   scripts/translations.sh update [LANG]   brings every .ts up to date (or makes the one for LANG):
#                                           new texts come in unfinished, texts gone are dropped
#   scripts/translations.sh check           fails when a .ts is not up to date and complete: lupdate
#                                           would warn, add a text or drop one, or a text is not yet
#                                           translated
#
# LUPDATE names the tool; by default Qt 6's own (Debian's qt6-l10n-tools).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
# No line numbers: they would change the .ts files with every edit of the code.
options=(-locations none -source-language en)
sources=("$root/ui" "$root/settings/combo.cpp")
# The texts are written in English. Its file holds their plural forms only, as Qt has it for the
# source language, and lets a desktop that lists English before another language have English.
options_for() {
    if [[ $(basename "$1") == varnix-tool_en.ts ]]; then
        echo -pluralonly
    fi
}

mode=${1:-update}
case $mode in
update)
    if [[ $# -ge 2 ]]; then
        ts="$root/translations/varnix-tool_$2.ts"
        [[ -e $ts ]] || "$lupdate" -silent "${options[@]}" -target-language "$2" "${sources[@]}" -ts "$ts"
    fi
    shopt -s nullglob
    for ts in "$root"/translations/varnix-tool_*.ts; do
        "$lupdate" -no-obsolete "${options[@]}" $(options_for "$ts") "${sources[@]}" -ts "$ts"
    done
    ;;
check)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    failed=0
    shopt -s nullglob
    files=("$root"/translations/varnix-tool_*.ts)
    if [[ ${#files[@]} -eq 0 ]]; then
        echo "no translations in $root/translations" >&2
        exit 1
    fi
    for ts in "${files[@]}"; do
        name=$(basename "$ts")
        cp "$ts" "$scratch/$name"
        # lupdate names every text it cannot file under a context on stderr, as "file:line: ...".
        if ! "$lupdate" "${options[@]}" $(options_for "$ts") "${sources[@]}" -ts "$scratch/$name" \
            >"$scratch/log" 2>&1; then
            cat "$scratch/log" >&2
            failed=1
            continue
        fi
        if grep -E '^[^ ]+:[0-9]+: |[Ww]arning' "$scratch/log" >&2; then
            echo "$name: lupdate cannot file the texts above under a context" >&2
            failed=1
        fi
        for kind in unfinished vanished obsolete; do
            count=$(grep -c "type=\"$kind\"" "$scratch/$name" || true)
            if [[ $count -ne 0 ]]; then
                echo "$name: $count $kind entries; run scripts/translations.sh update and translate" >&2
                grep -B3 "type=\"$kind\"" "$scratch/$name" | grep '<source>' >&2 || true
                failed=1
            fi
        done
        # A finished entry with an empty translation would show nothing.
        if grep -E '<translation>\s*</translation>|<numerusform>\s*</numerusform>' "$scratch/$name" >&2; then
            echo "$name: empty translations" >&2
            failed=1
        fi
        if ! cmp -s "$ts" "$scratch/$name"; then
            echo "$name: lupdate changes it; run scripts/translations.sh update" >&2
            diff -u "$ts" "$scratch/$name" | head -40 >&2 || true
            failed=1
        fi
    done
    exit $failed
    ;;
*)
    echo "usage: $0 update [LANG] | check" >&2
    exit 2
    ;;
esac
