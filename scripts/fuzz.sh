#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan), seeds each corpus
# from the example document, generated documents and formatted variants of
# the example (line ends, indentation, encodings, comments, CDATA), and runs
# every target, all at the same time: the three readers, the document editor,
# the encoding recognition and the observed read behind check.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Inputs that crash or break a round trip are kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
    targets=(XmlReaderFuzzer TaggedRecordFuzzer CompactFormFuzzer DocumentEditorFuzzer EncodingFuzzer CheckFuzzer)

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

# Formatted variants of the example, for the targets that take a document's text.
variants=$seeds/variants
mkdir -p "$variants" "$seeds/DocumentEditorFuzzer" "$seeds/EncodingFuzzer" "$seeds/CheckFuzzer"
example=examples/CfgSorvel.xml
cp "$example" "$variants/lf.xml"
sed 's/$/\r/' "$example" > "$variants/crlf.xml"
tr '\n' '\r' < "$example" > "$variants/cr.xml"
sed 's/    /\t/g' "$example" > "$variants/tabs.xml"
sed 's/    /  /g' "$example" > "$variants/two-spaces.xml"
{ printf '\xef\xbb\xbf'; cat "$example"; } > "$variants/bom.xml"
sed 's/encoding="UTF-8"/encoding="UTF-16"/' "$example" | iconv -f UTF-8 -t UTF-16 > "$variants/utf16.xml"
sed -e 's/encoding="UTF-8"/encoding="ISO-8859-1"/' -e 's|<HostName>|<!-- Malm\xc3\xb6 --><HostName>|' "$example" |
    iconv -f UTF-8 -t ISO-8859-1 > "$variants/latin1.xml"
sed -e 's|<DbHost>\([^<]*\)</DbHost>|<DbHost><![CDATA[\1]]></DbHost>|' -e 's|<Ombrel>|<Ombrel><!-- archive -->|' \
    -e "s|version=\"\([0-9.]*\)\"|version='\1'|" "$example" > "$variants/cdata-comments-quotes.xml"
head -c 4000 "$example" > "$variants/cut.xml"
for xml in "$variants"/*.xml "$seeds"/XmlReaderFuzzer/defaults*.xml; do
    name=$(basename "$xml" .xml)
    cp "$xml" "$seeds/EncodingFuzzer/$name.xml"
    cp "$xml" "$seeds/CheckFuzzer/$name.xml"
    # The editor's input: the document, a zero byte, the bytes that choose the edits.
    { cat "$xml"; printf '\0\001\002\003x\\a5\\a'; } > "$seeds/DocumentEditorFuzzer/$name.in"
done

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1
run_target() {
    local target=$1
    local corpus=build-fuzz/corpus/$target
    local artifacts=build-fuzz/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    if ! "build-fuzz/fuzz/$target" "$corpus" "$seeds/$target" -max_total_time="$seconds" -max_len=262144 \
        -rss_limit_mb=4096 -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts" \
        > "build-fuzz/$target.log" 2>&1; then
        echo "$target found a fault; see build-fuzz/$target.log and $artifacts"
        return 1
    fi
}

echo "running ${targets[*]} for $seconds s each"
pids=()
for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
for target in "${targets[@]}"; do
    echo "== $target"
    grep -E 'stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb|Done|ERROR|SUMMARY' \
        "build-fuzz/$target.log" || true
done
exit $status
