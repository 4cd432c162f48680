#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan), seeds each corpus
# from the example document and generated documents, and runs every target.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Inputs that crash or break a round trip are kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(XmlReaderFuzzer TaggedRecordFuzzer CompactFormFuzzer)

ORVEX_EXTRA_PACKAGES="clang libclang-rt-14-dev" scripts/setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_FUZZERS=ON \
    -DORVEX_SANITIZE=address,undefined > /dev/null
cmake --build build-fuzz --parallel

tool=build-fuzz/orvexcfg
seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds/XmlReaderFuzzer" "$seeds/TaggedRecordFuzzer" "$seeds/CompactFormFuzzer"
cp examples/CfgSorvel.xml "$seeds/XmlReaderFuzzer/example.xml"
"$tool" defaults --output "$seeds/XmlReaderFuzzer/defaults.xml"
"$tool" defaults --all --output "$seeds/XmlReaderFuzzer/defaults-all.xml"
for xml in "$seeds"/XmlReaderFuzzer/*.xml; do
    name=$(basename "$xml" .xml)
    "$tool" convert "$xml" "$seeds/TaggedRecordFuzzer/$name.bin" --to binary 2> /dev/null
    "$tool" convert "$xml" "$seeds/$name.compact" --to compact 2> /dev/null
    # The tool's compact files carry an 8-byte header; the reader takes the form itself.
    tail -c +9 "$seeds/$name.compact" > "$seeds/CompactFormFuzzer/$name.form"
done

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1
status=0
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    artifacts=build-fuzz/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: $seconds s"
    if ! "build-fuzz/fuzz/$target" "$corpus" "$seeds/$target" -max_total_time="$seconds" -max_len=262144 \
        -rss_limit_mb=4096 -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts" \
        > "build-fuzz/$target.log" 2>&1; then
        echo "$target found a fault; see build-fuzz/$target.log and $artifacts"
        status=1
    fi
    tail -n 12 "build-fuzz/$target.log" | grep -E 'stat::|Done|ERROR|SUMMARY' || true
done
exit $status
