#!/usr/bin/env bash
# Builds the three Debian packages from the build tree, unpacks them into a
# scratch root as dpkg would install them, and uses that root as a user
# would: builds and runs the example host through find_package() and through
# pkg-config, runs the unpacked orvexcfg and checks its manual page.
#   check-packages.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
root="$work/root"
example="$source_dir/examples/CfgSorvel.xml"

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/debs" > "$work/cpack.log"
unpack() {
    dpkg-deb -x "$work/debs/$1"_*.deb "$root"
}
# A host needs the library and its development files, not the tool.
unpack liborvexdatabinder0
unpack liborvexdatabinder-dev

pc_file=$(find "$root/usr/lib" -name OrvexDataBinder.pc)
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$pc_file")
libdir=$(pkg-config --variable=libdir OrvexDataBinder)
export LD_LIBRARY_PATH="$libdir"

cmake -S "$source_dir/examples/host" -B "$work/host" -DCMAKE_PREFIX_PATH="$root/usr" > "$work/configure.log"
cmake --build "$work/host" > "$work/build.log"
"$work/host/orvex_host" "$example" "$work/out.xml"
grep -q '<MaximumLogSizeInMB>' "$work/out.xml"

g++ "$source_dir/examples/host/main.cpp" -o "$work/host-pc" $(pkg-config --cflags --libs OrvexDataBinder) -fPIC
"$work/host-pc" "$example" "$work/out-pc.xml"
cmp "$work/out.xml" "$work/out-pc.xml"

# The version a host is built against and the one it loads are the packages'.
version=$(dpkg-deb -f "$work/debs/"liborvexdatabinder0_*.deb Version)
printf '#include <orvex/Version.h>\n#include <cstdio>\nint main() { std::printf("%%s %%s", %s, %s); }\n' \
    ORVEX_VERSION_STRING 'orvex::libraryVersion()' > "$work/version.cpp"
g++ "$work/version.cpp" -o "$work/version" $(pkg-config --cflags --libs OrvexDataBinder) -fPIC
[ "$("$work/version")" = "${version%-*} ${version%-*}" ]

unpack orvexcfg
# So does the tool.
"$root/usr/bin/orvexcfg" --version | tee "$work/version.txt"
grep -qF "${version%-*}" "$work/version.txt"
"$root/usr/bin/orvexcfg" check "$example" > /dev/null
bash -n "$root/usr/share/bash-completion/completions/orvexcfg"
# A mistake in the manual page's markup is a warning of groff's.
zcat "$root/usr/share/man/man1/orvexcfg.1.gz" | groff -man -Tascii -ww 2> "$work/man.log" | col -b | sed 's/^ *//' > "$work/man.txt"
cat "$work/man.log"
[ ! -s "$work/man.log" ]
# The page gives every command's synopsis as the tool's usage does.
"$root/usr/bin/orvexcfg" --help | sed -n '/^commands:/,/^$/s/^  //p' | while IFS= read -r synopsis; do
    grep -qxF -- "$synopsis" "$work/man.txt" || { echo "the manual page lacks '$synopsis'"; exit 1; }
done
echo "Debian packages: find_package, pkg-config, orvexcfg and its manual page work"
