#!/usr/bin/env bash
# Makes this example installation from ../CfgSorvel.xml with orvexcfg itself:
# two subsystems, five workstations, each file differing from the others in
# what differs between real workstations (host name, address, subsystem),
# and one workstation with a logging port unlike all the others.
#   usage: make.sh ORVEXCFG [FOLDER]   (FOLDER: this folder by default)
set -euo pipefail
orvexcfg=$1
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here}
example=$here/../CfgSorvel.xml

workstation() { # FILE HOST ADDRESS SUBSYSTEM WORKSTATIONS
    local file=$out/$1
    mkdir -p "$(dirname "$file")"
    cp "$example" "$file"
    "$orvexcfg" set "$file" HostName "$2" >/dev/null
    "$orvexcfg" set "$file" Frame/Administration/MyIPAddress "$3" >/dev/null
    "$orvexcfg" set "$file" Applications/Basic/CCOCommon/SubSystemName "$4" >/dev/null
    "$orvexcfg" set "$file" Applications/Basic/CCOCommon/Workstations "$5" >/dev/null
}

workstation north/ws01.xml NORTH-WS01 10.20.1.11 NORTH 'NORTH-WS01;NORTH-WS02;NORTH-DF01'
workstation north/ws02.xml NORTH-WS02 10.20.1.12 NORTH 'NORTH-WS01;NORTH-WS02;NORTH-DF01'
workstation north/df01.xml NORTH-DF01 10.20.1.13 NORTH 'NORTH-WS01;NORTH-WS02;NORTH-DF01'
workstation south/ws01.xml SOUTH-WS01 10.20.2.11 SOUTH 'SOUTH-WS01;SOUTH-WS02'
workstation south/ws02.xml SOUTH-WS02 10.20.2.12 SOUTH 'SOUTH-WS01;SOUTH-WS02'
# The outlier: a port set by hand on one workstation and forgotten.
"$orvexcfg" set "$out/south/ws02.xml" Applications/Basic/Logging/LoggingPort 9301 >/dev/null
