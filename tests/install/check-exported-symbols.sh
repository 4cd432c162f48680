#!/bin/sh
# The shared library exports its API alone. Every exported symbol belongs to
# the library's own names (orvex, VANTEL, OrvexDB; templates instantiated
# over them), is one of the C++ runtime's inline members or their vtables (an
# unoptimised build emits them), which keep their
# visibility, or is the type information of a base of an exported class (the
# records' QSharedData); Qt's template instances and the library's internals
# stay inside.
# Usage: check-exported-symbols.sh LIBRARY
set -eu
library=$1

exported=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
foreign=$(printf '%s\n' "$exported" | grep -Ev 'orvex::|VANTEL::|OrvexDB|^((typeinfo (name )?|vtable )for )?std::|^typeinfo (name )?for QSharedData$' ||
    true)
if [ -n "$foreign" ]; then
    echo "exported, but not the library's API:" >&2
    printf '%s\n' "$foreign" | head -20 >&2
    exit 1
fi

# An internal function of the runtime: present in the library, not exported.
internal='orvex::detail::reportFinding('
if ! nm -C "$library" | grep -qF "$internal"; then
    echo "$internal is not in $library: name another internal function here" >&2
    exit 1
fi
if printf '%s\n' "$exported" | grep -qF "$internal"; then
    echo "$internal is exported" >&2
    exit 1
fi

# What a host uses is there.
for api in 'OrvexDB::readXMLFile(' 'orvex::libraryVersion()' 'typeinfo for VANTEL::OutOfRangeException'; do
    if ! printf '%s\n' "$exported" | grep -qF "$api"; then
        echo "$api is not exported" >&2
        exit 1
    fi
done
