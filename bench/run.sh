#!/bin/sh
# Runs every benchmark program at every scale with repetitions, then the
# memory figures, and prints the summary table.
#     bench/run.sh [BUILD_DIR] [OUT_DIR]
# ORVEX_BENCH_QUICK=1 leaves out the two largest scales; ORVEX_BENCH_REPS sets
# the repetitions (default 3).
set -eu
build=${1:-build}
out=${2:-$build/bench-results}
reps=${ORVEX_BENCH_REPS:-3}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
for program in orvex_bench_xml orvex_bench_binary orvex_bench_tree; do
    "$build/bench/$program" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
        --benchmark_out="$out/$program.json" --benchmark_out_format=json
done
if [ "${ORVEX_BENCH_QUICK:-0}" != "0" ]; then scales="1 10 100"; else scales="1 10 100 1000 4000"; fi
: > "$out/memory.txt"
for scale in $scales; do
    doc="$out/doc-$scale.xml"
    "$build/bench/orvex_bench_generate" "$scale" "$doc" > /dev/null
    /usr/bin/time -v "$build/bench/orvex_load_peak" "$doc" > "$out/load-$scale.txt" 2> "$out/time-$scale.txt"
    printf 'scale %s ' "$scale" >> "$out/memory.txt"
    grep 'Maximum resident' "$out/time-$scale.txt" | sed 's/.*: /max_rss_kb /' | tr '\n' ' ' >> "$out/memory.txt"
    tr '\n' ' ' < "$out/load-$scale.txt" >> "$out/memory.txt"
    echo >> "$out/memory.txt"
    rm -f "$doc"
done
python3 "$here/summarize.py" "$out"
