#!/usr/bin/env bash
# Installs the build into a staging prefix, then builds and runs the example
# host against it twice: through find_package() and through pkg-config.
#   check-installed-package.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
stage="$work/stage"

cmake --install "$build_dir" --prefix "$stage" > "$work/install.log"

cmake -S "$source_dir/examples/host" -B "$work/host" -DCMAKE_PREFIX_PATH="$stage" > "$work/configure.log"
cmake --build "$work/host" > "$work/build.log"
LD_LIBRARY_PATH="$stage/lib" "$work/host/orvex_host" "$source_dir/examples/CfgSorvel.xml" "$work/out.xml"
grep -q '<MaximumLogSizeInMB>' "$work/out.xml"

export PKG_CONFIG_PATH="$stage/lib/pkgconfig"
g++ "$source_dir/examples/host/main.cpp" -o "$work/host-pc" $(pkg-config --cflags --libs OrvexDataBinder) -fPIC
LD_LIBRARY_PATH="$stage/lib" "$work/host-pc" "$source_dir/examples/CfgSorvel.xml" "$work/out-pc.xml"
cmp "$work/out.xml" "$work/out-pc.xml"

"$stage/bin/orvexcfg" check "$source_dir/examples/CfgSorvel.xml" > /dev/null
echo "installed package: find_package, pkg-config and orvexcfg work"
