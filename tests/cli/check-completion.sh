#!/usr/bin/env bash
# Runs orvexcfg's bash completion as bash runs it at a TAB, on a table of
# command lines, and compares what it offers.
#   check-completion.sh ORVEXCFG COMPLETION_SCRIPT
set -uo pipefail
tool=$1
source "$2"
cd "$(mktemp -d)"
touch CfgSorvel.xml CfgSorvel.bin
# A document with two locate clients and one tracker.
cat > items.xml <<'EOF'
<MachineConfiguration>
    <Applications>
        <Locate><LocateClient/><LocateClient/></Locate>
        <Ombrel><Tracker/></Ombrel>
    </Applications>
</MachineConfiguration>
EOF

status=0
# expect OFFERED LINE [WORD...]: completing at the end of LINE, which bash
# splits into WORD... (by default at its blanks), offers OFFERED.
expect() {
    local offered=$1 line=$2
    shift 2
    local -a words=("$@")
    [ $# -gt 0 ] || read -r -a words <<< "$line"
    [[ $line == *" " ]] && words+=("")
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMPREPLY=()
    _orvexcfg
    if [[ "${COMPREPLY[*]}" != "$offered" ]]; then
        echo "'${line#"$tool" }' offers '${COMPREPLY[*]}', expected '$offered'"
        status=1
    fi
}

expect "check convert get set unset remove format diff compare defaults schema" "$tool "
expect "check" "$tool ch"
expect "--help --version" "$tool --"
expect "--dry-run" "$tool set CfgSorvel.xml --d"
expect "text json sarif junit" "$tool check --format "
expect "json junit" "$tool check --strict --format j"
expect "Applications/Basic/" "$tool get CfgSorvel.xml Applications/Ba"
expect "MachineConfiguration/Applications/" "$tool unset CfgSorvel.xml MachineConfiguration/Appl"
expect "Applications/Ombrel/Tracker[" "$tool remove CfgSorvel.xml --dry-run Applications/Ombrel/Tra"
expect "Applications/Ombrel/Tracker[2]/TrackerPort" "$tool set CfgSorvel.xml Applications/Ombrel/Tracker[2]/TrackerP"
# Bash splits a word at '@'; readline replaces the '@' all the same.
expect "@name" "$tool get CfgSorvel.xml addons/CCOConfig/System/@n" \
    "$tool" get CfgSorvel.xml addons/CCOConfig/System/ @ n
expect "" "$tool get CfgSorvel.xml Applications/NoSuchElement/"
# List items: those the document holds, for set one more (a new item); the
# first one where the document cannot be read; remove ends at the item.
expect "Applications/Locate/LocateClient[1]/ Applications/Locate/LocateClient[2]/" \
    "$tool get items.xml Applications/Locate/LocateClient["
expect "Applications/Locate/LocateClient[1]/ Applications/Locate/LocateClient[2]/ Applications/Locate/LocateClient[3]/" \
    "$tool set items.xml Applications/Locate/LocateClient["
expect "Applications/Locate/LocateClient[2]/" "$tool get items.xml Applications/Locate/LocateClient[2"
expect "Applications/Ombrel/Tracker[1]" "$tool remove items.xml Applications/Ombrel/Tracker["
expect "" "$tool get items.xml Applications/Basic/CfgServerCommon/RunCommand["
expect "Applications/Basic/CfgServerCommon/RunCommand[1]" "$tool set items.xml Applications/Basic/CfgServerCommon/RunCommand["
expect "Applications/Ombrel/Tracker[1]/" "$tool get CfgSorvel.xml Applications/Ombrel/Tracker["
# set's value: true and false for a bool, an enumeration's keys.
expect "true false" "$tool set items.xml Applications/Basic/Logging/OverwriteLogger "
expect "OnRequest OnActivity" "$tool set items.xml Applications/Locate/LocateClient[1]/DefaultRequestMode On"
expect 'HF\ only HF\ and\ VUHF' \
    "$tool set items.xml Applications/Locate/LocateClient[1]/LocateClientCCOConfiguration/CCODeviceTypeRestriction HF"
expect "" "$tool set CfgSorvel.xml Applications/Basic/Logging/LoggingPort "
expect "CfgSorvel.xml" "$tool set CfgSorvel.x"
expect "CfgSorvel.bin" "$tool convert CfgSorvel.xml CfgSorvel.b"
expect "CfgSorvel.bin" "$tool defaults --output CfgSorvel.b"
expect "" "$tool nosuchcommand "
# Many files, then the path: after the first file a word is a file or the path.
expect "CfgSorvel.bin" "$tool set CfgSorvel.xml CfgSorvel.b"
expect "Applications/Basic/" "$tool get CfgSorvel.xml CfgSorvel.bin Applications/Ba"
expect "" "$tool set CfgSorvel.xml CfgSorvel.bin Applications/Basic/Logging/LoggingPort "
expect "Frame/UserInterface/" "$tool get . HostName --path Frame/User"
expect "csv" "$tool get . HostName --format c"
expect "--baseline" "$tool compare . --b"
expect "CfgSorvel.bin" "$tool compare . --baseline CfgSorvel.b"
expect "Frame/Administration/" "$tool compare . --ignore Frame/Adm"

[ $status -eq 0 ] && echo "bash completion: every case offers what it should"
exit $status
