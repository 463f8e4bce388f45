#!/usr/bin/env bash
# Builds the release configuration with the benchmarks in build/bench and runs them: the
# benchmark program (each figure beside its floor, ratios at the end; the loads of the two
# 1 MiB files, one of long lines of different keywords and one of short lines that repeat
# 20 000 keywords, are held to 8 ms each), then whole-process
# start-ups of the main window against two reference windows of the same size, an empty one and
# one with a line of text. Each program waits for its window's first paint before it exits. A
# fourth goes on to show the first settings page, which tells what the user's first click on one
# costs beyond the start-up.
#
# Start-up time: hyperfine times the processes themselves (no shell around them), one run of each
# program per round, the order reversed every other round so that drift hits them alike. Each
# round gives a paired ratio; the median ratio is printed with its quartiles. The processes' CPU
# time (user and system) is paired the same way: on a machine whose other work keeps the
# programs waiting for a core, it scatters far less than the wall time. Peak memory: the
# "Maximum resident set size" of /usr/bin/time -v, taken the same way in separate rounds, so
# that the timer is not part of the timed process.
#
#   bash scripts/bench.sh [--short] [--x] [--callgrind] [--rounds=N]
#
# --short takes well under a minute for CI. --x runs the start-ups on a private X server with a
# window manager (scripts/with-x.sh) instead of Qt's offscreen platform. --callgrind also counts
# each start-up's instructions once with valgrind. --rounds=N takes N paired rounds instead of 21,
# for a machine whose timings scatter. The figures are reported, not judged: a shared machine is
# too noisy for that.
set -euo pipefail
cd "$(dirname "$0")/.."

# Five repetitions, of which the summary takes the median, damp a noisy neighbour.
bench_args=(--benchmark_min_time=0.5 --benchmark_repetitions=5
    --benchmark_report_aggregates_only=true)
rounds=21
on_x=false
callgrind=false
for arg in "$@"; do
    case $arg in
    --short)
        bench_args=(--benchmark_min_time=0.05)
        rounds=5
        ;;
    --x) on_x=true ;;
    --callgrind) callgrind=true ;;
    --rounds=[1-9]*) rounds=${arg#--rounds=} ;;
    *)
        echo "usage: $0 [--short] [--x] [--callgrind] [--rounds=N]" >&2
        exit 2
        ;;
    esac
done

# The packages come with the README's commands (scripts/install-deps.sh); this one installs
# nothing.
cmake --preset release -B build/bench -DVARNIX_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench

# The figures and, where the session has none, Qt's runtime folder; removed when this ends, on
# Ctrl+C too.
bench_work=$(mktemp -d)
trap 'rm -rf "$bench_work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$bench_work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

export QT_QPA_PLATFORM=offscreen
bin=build/bench/benchmarks
# The show programs, main window first; a string, since bash -c cannot take an exported array.
kinds="window empty caption page"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# The benchmark's files go to the build folder, on a disk, so that fsync costs what it costs.
(cd build/bench && benchmarks/varnix_bench "${bench_args[@]}")

# The device link: --info against the simulated device, and the processor time while waiting on a
# silent one.
"$bin/varnix_device_bench" build/bench/ui/varnix-tool

# Writes "kind round milliseconds" lines of wall and CPU time and "kind round KiB" lines to
# $bench_work, $rounds rounds of each program. (Named apart from with-x.sh's own variables, which
# it would otherwise overwrite.)
startups() {
    set -euo pipefail
    local round kind
    # One run each to warm the disk cache and the font cache.
    for kind in $kinds; do "$bin/varnix_show_$kind"; done
    for ((round = 0; round < rounds; round++)); do
        local order=($kinds)
        ((round % 2 == 0)) || order=($(tr ' ' '\n' <<<"$kinds" | tac))
        local commands=()
        for kind in "${order[@]}"; do commands+=("$bin/varnix_show_$kind"); done
        hyperfine -N --runs 1 --style none --export-csv "$bench_work/round.csv" "${commands[@]}" \
            >/dev/null
        # command,mean,stddev,median,user,system,min,max; one run, so mean is that run.
        awk -F, -v r="$round" -v cpu="$bench_work/cpu" 'NR > 1 {
                n = split($1, p, "_")
                printf "%s %d %.3f\n", p[n], r, $2 * 1000
                printf "%s %d %.3f\n", p[n], r, ($5 + $6) * 1000 >>cpu
            }' "$bench_work/round.csv" >>"$bench_work/time"
    done
    for ((round = 0; round < rounds; round++)); do
        for kind in $kinds; do
            /usr/bin/time -v -o "$bench_work/rss" "$bin/varnix_show_$kind"
            awk -v k="$kind" -v r="$round" '/Maximum resident set size/ { print k, r, $NF }' \
                "$bench_work/rss" >>"$bench_work/memory"
        done
    done
}
export -f startups
export bin rounds bench_work kinds
if $on_x; then
    platform="an X server with openbox (xcb)"
    bash scripts/with-x.sh env QT_QPA_PLATFORM=xcb bash -c startups
else
    platform="Qt's offscreen platform"
    startups
fi

# Prints the median and quartiles of the numbers on stdin as "median q1 q3".
quartiles() {
    sort -g | awk '
        function at(p,   i, f) { i = 1 + p * (NR - 1); f = int(i); return v[f] + (i - f) * (v[f + 1] - v[f]) }
        { v[NR] = $1 } END { v[NR + 1] = v[NR]; printf "%s %s %s\n", at(0.5), at(0.25), at(0.75) }'
}
# Column 3 of one kind, by round.
values() { awk -v k="$2" '$1 == k { print $3 }' "$bench_work/$1"; }
# Two kinds side by side, round by round, as "round first second".
paired() {
    join <(awk -v k="$2" '$1 == k { print $2, $3 }' "$bench_work/$1" | sort -k1,1) \
        <(awk -v k="$3" '$1 == k { print $2, $3 }' "$bench_work/$1" | sort -k1,1)
}
ratios() { paired "$@" | awk '{ print $2 / $3 }'; }
differences() { paired "$@" | awk '{ print $2 - $3 }'; }

echo
echo "Whole-process start-up on $platform, $rounds paired rounds; median [quartiles]:"
for kind in $kinds; do
    read -r tm t1 t3 < <(values time "$kind" | quartiles)
    read -r cm c1 c3 < <(values cpu "$kind" | quartiles)
    read -r mm m1 m3 < <(values memory "$kind" | quartiles)
    printf '  %-8s %7.1f ms [%.1f, %.1f], CPU %.1f ms [%.1f, %.1f] %8.0f KiB [%.0f, %.0f]\n' \
        "$kind" "$tm" "$t1" "$t3" "$cm" "$c1" "$c3" "$mm" "$m1" "$m3"
done
for pair in "empty 1.30 1.18" "caption 1.20 1.08"; do
    read -r reference time_target memory_target <<<"$pair"
    read -r tm t1 t3 < <(ratios time window "$reference" | quartiles)
    read -r cm c1 c3 < <(ratios cpu window "$reference" | quartiles)
    read -r mm m1 m3 < <(ratios memory window "$reference" | quartiles)
    printf '  main window / %-7s time %.3fx [%.3f, %.3f], CPU %.3fx [%.3f, %.3f] (target %sx), peak memory %.3fx [%.3f, %.3f] (target %sx)\n' \
        "$reference:" "$tm" "$t1" "$t3" "$cm" "$c1" "$c3" "$time_target" "$mm" "$m1" "$m3" \
        "$memory_target"
done
# What the user's first click on a settings page costs, the window's own start-up taken off: the
# page's controls come with the window, but are first painted then.
read -r tm t1 t3 < <(differences time page window | quartiles)
read -r mm m1 m3 < <(differences memory page window | quartiles)
printf '  first settings page, beyond the start-up: time %+.1f ms [%+.1f, %+.1f], peak memory %+.0f KiB [%+.0f, %+.0f]\n' \
    "$tm" "$t1" "$t3" "$mm" "$m1" "$m3"

if $callgrind; then
    echo
    echo "Instructions of one start-up (callgrind, $platform):"
    count() {
        set -euo pipefail
        for kind in $kinds; do
            valgrind --tool=callgrind --callgrind-out-file="$bench_work/callgrind.$kind" \
                "$bin/varnix_show_$kind" 2>/dev/null
            printf '  %-8s %6.1f M\n' "$kind" \
                "$(awk '/^totals:/ { print $2 / 1e6 }' "$bench_work/callgrind.$kind")"
        done
    }
    export -f count
    if $on_x; then
        bash scripts/with-x.sh env QT_QPA_PLATFORM=xcb bash -c count
    else
        count
    fi
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
