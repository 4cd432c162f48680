#!/usr/bin/env bash
# Builds and runs the whole test suite under sanitizers:
#   scripts/sanitize.sh          AddressSanitizer + UndefinedBehaviorSanitizer
#   scripts/sanitize.sh thread   ThreadSanitizer, on the thread tests
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-address}

scripts/setup.sh
if [ "$mode" = thread ]; then
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE=thread > /dev/null
    cmake --build build-tsan --parallel --target orvex_tests
    TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/orvex_tests --gtest_filter='Threads.*'
else
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE=address,undefined > /dev/null
    cmake --build build-asan --parallel
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure --parallel 2
fi
