#!/usr/bin/env bash
# The main job: builds orvexcfg (installing what is missing) and checks the
# shipped example configuration with it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target orvexcfg --parallel
./build/orvexcfg check examples/CfgSorvel.xml
