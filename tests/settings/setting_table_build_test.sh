#!/usr/bin/env bash
# The build refuses a setting table whose keys would take each other's lines: a copy of
# settings/setting_table.h with one key changed must not compile, where the copy as it is does.
#
#   bash setting_table_build_test.sh COMPILER SETTINGS_FOLDER
set -euo pipefail
compiler=$1
settings=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '#include "setting_table.h"' >"$work/table.cpp"

# compiles EDIT: the table with the sed edit applied (none for ""), built as the program is.
compiles() {
    sed -e "$1" "$settings/setting_table.h" >"$work/setting_table.h"
    if [[ -n $1 ]] && cmp -s "$settings/setting_table.h" "$work/setting_table.h"; then
        echo "FAIL: the edit \"$1\" changes nothing" >&2
        exit 1
    fi
    "$compiler" -std=c++20 -fsyntax-only -I"$work" -I"$settings" "$work/table.cpp" \
        >"$work/log" 2>&1
}

failed=0
# expect NAME EDIT: the table so edited does not build, and the compiler names the check.
expect_refused() {
    if compiles "$2"; then
        echo "FAIL: $1: the table builds" >&2
        failed=1
    elif ! grep -q 'BadSettingRow' "$work/log"; then
        echo "FAIL: $1: the build fails, but not at the table's check:" >&2
        head -20 "$work/log" >&2
        failed=1
    else
        echo "PASS: $1: refused"
    fi
}

if ! compiles ""; then
    echo "FAIL: the table as it is does not build:" >&2
    head -20 "$work/log" >&2
    exit 1
fi
echo "PASS: the table as it is builds"
expect_refused "a key that begins a later one's (COMP, COMPID)" \
    's/"\$PFLAC,S,COMPCLASS"/"$PFLAC,S,COMP"/'
expect_refused "a key that an earlier one's begins (GLIDERID, GLIDERIDX)" \
    's/"\$PFLAC,S,GLIDERTYPE"/"$PFLAC,S,GLIDERIDX"/'
expect_refused "a key twice (ID)" 's/"\$PFLAC,S,COMPID"/"$PFLAC,S,ID"/'
exit $failed
