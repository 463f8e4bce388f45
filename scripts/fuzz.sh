#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time (seconds, first argument, default 60)
# from the committed seeds. New inputs go to a scratch folder, so the committed corpus never
# grows; an input that fails is kept in build/fuzz/findings/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

findings=build/fuzz/findings
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"

status=0
run() {
    local target=$1 corpus=$2 max_len=$3
    mkdir -p "$scratch/$target"
    echo "== fuzz_$target for ${seconds} s"
    if build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len="$max_len" \
        -timeout=10 -print_final_stats=1 -dict=fuzz/config.dict \
        -artifact_prefix="$findings/$target-" "$scratch/$target" "fuzz/corpus/$corpus" \
        >"$scratch/$target.log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' \
            "$scratch/$target.log" || true
    else
        tail -n 60 "$scratch/$target.log"
        echo "fuzz_$target failed; the input is in $findings/"
        status=1
    fi
}

run reader config 70000
run command config 70000
run integer integer 64
run sentence sentence 4096
exit "$status"
