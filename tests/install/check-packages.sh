#!/usr/bin/env bash
# Builds the three Debian packages from the build tree, checks them with
# lintian, unpacks them into a scratch root as dpkg would install them, and
# uses that root as a user would: builds and runs the example host the -dev
# package documents through find_package() and through pkg-config alone, runs
# the unpacked orvexcfg and checks its manual page.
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
# Debian's own checks: no error. The warnings and notes left are listed in
# the log (and explained in the README where a host would ask).
lintian --fail-on error --no-tag-display-limit "$work/debs/"*.deb > "$work/lintian.log" 2>&1 || {
    cat "$work/lintian.log"
    exit 1
}
unpack() {
    dpkg-deb -x "$work/debs/$1"_*.deb "$root"
}
# A host needs the library and its development files, not the tool.
unpack liborvexdatabinder1
unpack liborvexdatabinder-dev

pc_file=$(find "$root/usr/lib" -name OrvexDataBinder.pc)
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$pc_file")
libdir=$(pkg-config --variable=libdir OrvexDataBinder)
export LD_LIBRARY_PATH="$libdir"

# Every package documents itself where Debian policy says; the -dev package
# also holds the README and the example host it points to.
for package in liborvexdatabinder1 liborvexdatabinder-dev orvexcfg; do
    dpkg-deb -c "$work/debs/${package}"_*.deb > "$work/contents-$package.txt"
    for doc in copyright changelog.Debian.gz; do
        grep -q " ./usr/share/doc/$package/$doc\$" "$work/contents-$package.txt" ||
            { echo "$package lacks /usr/share/doc/$package/$doc"; exit 1; }
    done
done
docs="$root/usr/share/doc/liborvexdatabinder-dev"
cmp "$docs/README.md" "$source_dir/README.md"
zcat "$docs/changelog.Debian.gz" | head -1 | grep -q "^liborvexdatabinder-dev ("

# The installed headers are the public API: nothing of the library's inside
# (its descriptor tables, records) is installed, and no public declaration
# names an internal type; only private members and friends may.
headers="$root/usr/include/OrvexDataBinder"
[ -z "$(find "$headers" -path '*/detail*')" ] || { echo "internal headers are installed"; exit 1; }
awk '
    FNR == 1 { access = "public" }
    /^ *(public|protected):/ { access = "public" }
    /^ *private:/ { access = "private" }
    /^};/ { access = "public" }
    /detail::/ && access == "public" && !/^ *friend / { print FILENAME ":" FNR ": " $0; bad = 1 }
    END { exit bad }
' $(find "$headers" -name '*.h') || { echo "a public declaration names an internal type"; exit 1; }

# <OrvexDataBinder.h> gives a host every installed header.
printf '#include <OrvexDataBinder.h>\n' > "$work/umbrella.cpp"
g++ -std=c++17 -M $(pkg-config --cflags OrvexDataBinder) "$work/umbrella.cpp" | tr ' \\' '\n\n' |
    sed -n 's|.*/include/OrvexDataBinder/||p' | sort -u > "$work/included.txt"
(cd "$headers" && find . -name '*.h' | sed 's|^\./||' | sort) > "$work/installed.txt"
comm -13 "$work/included.txt" "$work/installed.txt" > "$work/left-out.txt"
[ ! -s "$work/left-out.txt" ] || { echo "<OrvexDataBinder.h> leaves out:"; cat "$work/left-out.txt"; exit 1; }

cmake -S "$docs/examples/host" -B "$work/host" -DCMAKE_PREFIX_PATH="$root/usr" > "$work/configure.log"
cmake --build "$work/host" > "$work/build.log"
"$work/host/orvex_host" "$example" "$work/out.xml"
grep -q '<MaximumLogSizeInMB>' "$work/out.xml"

# pkg-config alone gives a host everything it needs to build.
g++ "$docs/examples/host/main.cpp" -o "$work/host-pc" $(pkg-config --cflags --libs OrvexDataBinder)
"$work/host-pc" "$example" "$work/out-pc.xml"
cmp "$work/out.xml" "$work/out-pc.xml"

# The version a host is built against and the one it loads are the packages'.
version=$(dpkg-deb -f "$work/debs/"liborvexdatabinder1_*.deb Version)
printf '#include <orvex/Version.h>\n#include <cstdio>\nint main() { std::printf("%%s %%s", %s, %s); }\n' \
    ORVEX_VERSION_STRING 'orvex::libraryVersion()' > "$work/version.cpp"
g++ "$work/version.cpp" -o "$work/version" $(pkg-config --cflags --libs OrvexDataBinder)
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
echo "Debian packages: lintian, their documents, find_package, pkg-config alone, orvexcfg and its manual page work"
grep -E '^[WIN]: ' "$work/lintian.log" || true
