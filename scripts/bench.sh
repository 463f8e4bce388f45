#!/usr/bin/env bash
# Builds the release configuration with the benchmarks in build/bench and runs them: the
# benchmark program (each figure beside its floor, ratios at the end), then whole-process
# start-ups of the main window, an empty window and a window with one caption under
# /usr/bin/time (median wall time and peak memory of several runs). --short takes a few seconds
# for CI. The figures are reported, not judged: a shared machine is too noisy for that.
set -euo pipefail
cd "$(dirname "$0")/.."

# Five repetitions, of which the summary takes the median, damp a noisy neighbour.
bench_args=(--benchmark_min_time=0.5 --benchmark_repetitions=5
    --benchmark_report_aggregates_only=true)
runs=21
if [[ ${1:-} == --short ]]; then
    bench_args=(--benchmark_min_time=0.05)
    runs=5
elif [[ $# -gt 0 ]]; then
    echo "usage: $0 [--short]" >&2
    exit 2
fi

bash scripts/install-deps.sh
cmake --preset release -B build/bench -DVARNIX_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
bin=build/bench/benchmarks

# The benchmark's files go to the build folder, on a disk, so that fsync costs what it costs.
(cd build/bench && benchmarks/varnix_bench "${bench_args[@]}")

# One run each to warm the disk cache, then the three in turn, so that drift hits them alike.
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
for kind in window empty caption; do "$bin/varnix_show_$kind"; done
for ((i = 0; i < runs; i++)); do
    for kind in window empty caption; do
        start=$EPOCHREALTIME
        peak=$(/usr/bin/time -f %M "$bin/varnix_show_$kind" 2>&1 >/dev/null | tail -n 1)
        end=$EPOCHREALTIME
        echo "$kind $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }') $peak"
    done
done >"$samples"

median() { # kind column
    awk -v k="$1" -v c="$2" '$1 == k { print $c }' "$samples" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo
echo "Whole-process start-up, median of $runs runs (wall ms, peak KiB):"
for kind in window empty caption; do
    printf '  %-8s %8.1f ms %8d KiB\n' "$kind" "$(median "$kind" 2)" "$(median "$kind" 3)"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
printf '  main window / empty window:   time %s (target 1.25x), peak memory %s (target 1.18x)\n' \
    "$(ratio "$(median window 2)" "$(median empty 2)")" \
    "$(ratio "$(median window 3)" "$(median empty 3)")"
printf '  main window / window with one caption: time %s (target 1.15x), peak memory %s (target 1.08x)\n' \
    "$(ratio "$(median window 2)" "$(median caption 2)")" \
    "$(ratio "$(median window 3)" "$(median caption 3)")"
