#!/bin/sh
# A host built against the library breaks when an exported symbol goes away
# or changes its signature. The symbols file of the Debian package lists
# every symbol of the library's own names that the library exports; this
# fails when one of them is missing, unless the SONAME changed with it (a new
# SONAME starts a new symbols file: the test is then skipped, exit 77). New
# symbols do not fail it; --update writes them into the file.
# Usage: check-symbols-file.sh LIBRARY SYMBOLS_FILE [--update]
set -eu
library=$1
symbols=$2
update=${3:-}

soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
if [ "$update" = --update ]; then
    # Debian names a library's package after the library and its SONAME's number.
    package=$(printf '%s%s\n' "${soname%%.so.*}" "${soname##*.so.}" | tr '[:upper:]' '[:lower:]')
else
    listed=$(head -n 1 "$symbols" | cut -d' ' -f1)
    package=$(head -n 1 "$symbols" | cut -d' ' -f2)
fi
if [ "$update" != --update ] && [ "$soname" != "$listed" ]; then
    echo "the library's SONAME is $soname, $symbols is for $listed: start a new symbols file for the new SONAME"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/DEBIAN"

if [ "$update" = --update ]; then
    # The library's own names only: what the C++ runtime's headers leave
    # exported differs between compilers and build types.
    version=$(printf '%s\n' "$library" | sed -n 's/.*\.so\.\([0-9.]*\)$/\1/p')
    dpkg-gensymbols -q -p"$package" -v"$version" -e"$library" -O"$work/all" >/dev/null
    head -n 1 "$work/all" >"$work/new"
    tail -n +2 "$work/all" | while read -r symbol minimum; do
        name=$(printf '%s\n' "${symbol%@Base}" | c++filt)
        case $name in
        orvex::* | VANTEL::* | OrvexDB::* | *" for orvex::"* | *" for VANTEL::"* | *" for OrvexDB" | *" to orvex::"* | *" to VANTEL::"*)
            printf ' %s %s\n' "$symbol" "$minimum" ;;
        esac
    done | LC_ALL=C sort >>"$work/new"
    cp "$work/new" "$symbols"
    echo "wrote $(($(wc -l <"$symbols") - 1)) symbols to $symbols"
    exit 0
fi

# A package version above every symbol's: a listed symbol the library lacks
# is then reported as gone, which -c1 makes an error.
if ! dpkg-gensymbols -c1 -I"$symbols" -p"$package" -v99999 -e"$library" -P"$work" >"$work/diff" 2>&1; then
    grep -E '^(-|\+#MISSING)' "$work/diff" | head -20 >&2 || true
    echo "exported symbols of $library listed in $symbols are gone: a host built against it breaks." >&2
    echo "Keep them, or change the SONAME (the project's major version) and start a new symbols file." >&2
    echo "Before the first release of a SONAME, an intended removal is written into the file with:" >&2
    echo "  sh $0 $library $symbols --update" >&2
    exit 1
fi
