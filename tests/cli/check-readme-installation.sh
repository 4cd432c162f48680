#!/usr/bin/env bash
# The example installation is what its make.sh makes with orvexcfg, and every
# command the README's section on keeping an installation shows prints what
# the README says, run in order on a copy of it.
#   check-readme-installation.sh ORVEXCFG README INSTALLATION
set -uo pipefail
tool=$1
readme=$2
installation=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

bash "$installation/make.sh" "$tool" "$work/made" || status=1
committed=$(cd "$installation" && find . -name '*.xml' | sort)
made=$(cd "$work/made" && find . -name '*.xml' | sort)
[ "$committed" == "$made" ] || { echo "make.sh makes other files: $made"; status=1; }
for file in $committed; do
    cmp -s "$installation/$file" "$work/made/$file" || { echo "make.sh does not make $file as committed"; status=1; }
done

# The section's code lines: "$ orvexcfg ARGS", then what it prints.
mkdir "$work/site"
(cd "$installation" && find . -name '*.xml' -exec cp --parents {} "$work/site" \;)
sed -n '/^## Keeping an installation/,/^## [^K]/p' "$readme" | sed -n 's/^    //p' > "$work/lines"
commands=0
run_command() {
    local -a args
    read -r -a args <<< "${1#\$ orvexcfg }"
    (cd "$work/site" && "$tool" "${args[@]}") > "$work/actual" 2> /dev/null
    if ! diff -u "$work/expected" "$work/actual" > "$work/diff"; then
        echo "README: '$1' prints otherwise:"
        cat "$work/diff"
        status=1
    fi
    commands=$((commands + 1))
}
command=
: > "$work/expected"
while IFS= read -r line; do
    if [[ $line == '$ orvexcfg '* ]]; then
        [ -n "$command" ] && run_command "$command"
        command=$line
        : > "$work/expected"
    else
        printf '%s\n' "$line" >> "$work/expected"
    fi
done < "$work/lines"
[ -n "$command" ] && run_command "$command"
[ $commands -ge 5 ] || { echo "README: only $commands commands found in its installation section"; status=1; }

[ $status -eq 0 ] && echo "example installation and README: $commands commands print what the README shows"
exit $status
