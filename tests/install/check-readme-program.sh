#!/usr/bin/env bash
# Builds the README's host program, as it stands, against the unpacked Debian
# packages (check-packages.sh leaves them in ROOT) and runs it on the example,
# on a file that does not exist and on files that are not a configuration.
#   check-readme-program.sh SOURCE_DIR ROOT WORK_DIR
set -uo pipefail
source_dir=$1
root=$2
work=$3
rm -rf "$work"
mkdir -p "$work/project"

# The README's C++ block that holds a main(), in a copy of the example host project.
awk '/^```cpp$/ { block = ""; inside = 1; next }
     /^```$/ && inside { if (block ~ /int main\(/) { printf "%s", block; exit } inside = 0; next }
     inside { block = block $0 "\n" }' "$source_dir/README.md" > "$work/project/main.cpp"
grep -q 'int main(' "$work/project/main.cpp" || { echo "README: no C++ block with a main()"; exit 1; }
cp "$source_dir/examples/host/CMakeLists.txt" "$work/project/"
cmake -S "$work/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$root/usr" > "$work/configure.log" || exit 1
cmake --build "$work/build" > "$work/build.log" || { cat "$work/build.log"; exit 1; }
export LD_LIBRARY_PATH
LD_LIBRARY_PATH=$(dirname "$(find "$root/usr/lib" -name 'libOrvexDataBinder.so.*' | head -1)")

cd "$work"
cp "$source_dir/examples/CfgSorvel.xml" example.xml
: > empty.xml
head -c 3000 example.xml > truncated.xml
echo '<Configuration/>' > wrong-root.xml
# A configuration whose result cannot be written: a directory stands in its place.
cp example.xml unwritable.xml
mkdir unwritable.xml.new
# Read leniently: a plain logger hears nothing of it, the document's check does.
sed 's|<LoggingPort>9300</LoggingPort>|<LoggingPort>93x0</LoggingPort>|' example.xml > lenient.xml

status=0
# expect FILE EXIT MESSAGE: the program ends with EXIT and prints MESSAGE
# (a pattern); only the example is written anew.
expect() {
    local file=$1 exit_code=$2 message=$3 got
    "$work/build/orvex_host" "$file" > out.txt 2> err.txt
    got=$?
    if [ "$got" -ne "$exit_code" ] || ! grep -qE "$message" out.txt err.txt; then
        echo "$file: exit $got, expected $exit_code with '$message'; it printed:"
        cat out.txt err.txt
        status=1
    fi
}
expect example.xml 0 '^logging port: [0-9]+$'
expect missing.xml 2 '^cannot open missing.xml$'
expect empty.xml 1 'ERROR: empty.xml:1:0: XML error'
expect truncated.xml 1 'ERROR: truncated.xml:[0-9]+:[0-9]+: XML error'
expect wrong-root.xml 1 "ERROR: wrong-root.xml: the root element is 'Configuration'"
expect unwritable.xml 1 'ERROR: .*unwritable.xml.new'
expect lenient.xml 0 "^lenient.xml:[0-9]+:[0-9]+: warning: Applications/Basic/Logging/LoggingPort: '93x0' is not a whole number"
grep -q '<LoggingPort>5140</LoggingPort>' example.xml.new || { echo "example.xml.new lacks the new port"; status=1; }
ls -d ./*.new | grep -vxE './(example|unwritable|lenient).xml.new' && { echo "a file that is not a configuration was written"; status=1; }

[ $status -eq 0 ] && echo "README's host program: builds, reads the example, refuses missing and broken files"
exit $status
