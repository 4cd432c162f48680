#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Does nothing
# when all of them are present.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config python3
    qtbase5-dev
    googletest libgtest-dev libbenchmark-dev
    libxml2-utils
    dpkg-dev file groff-base  # the Debian packages: cpack, dpkg-shlibdeps, the manual page
    binutils bsdextrautils    # nm for the exported symbols, col for the manual page
)
# Callers add what their job needs, e.g. clang for the fuzz targets.
read -r -a extra <<< "${ORVEX_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
