#!/usr/bin/env bash
# Builds the Debian packages in build-package/: the library
# (liborvexdatabinder1), its development files (liborvexdatabinder-dev) and
# the tool (orvexcfg). Install them with
#   sudo apt install ./build-package/*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build-package --parallel
rm -f build-package/*.deb
(cd build-package && cpack > cpack.log) || { cat build-package/cpack.log; exit 1; }
ls -1 build-package/*.deb
