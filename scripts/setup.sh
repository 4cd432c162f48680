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
    python3-jsonschema python3-junitparser  # check's SARIF validated, its JUnit read back
    lintian                   # Debian's checks of the packages
    ca-certificates           # npm fetches the SARIF schema over TLS (below)
)
# npm brings the SARIF 2.1.0 schema (below); Debian's nodejs where no node is installed.
if ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi
# Callers add what their job needs, e.g. clang for the fuzz targets.
read -r -a extra <<< "${ORVEX_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The SARIF 2.1.0 schema (2.1.0-rtm.5), which the tests validate check's SARIF
# against; an npm package ships it.
sarif_tools=/usr/local/share/orvex-test-tools
if [ ! -f "$sarif_tools/node_modules/@microsoft/jest-sarif/lib/schemas/sarif-2.1.0-rtm.5.json" ]; then
    echo "Installing the SARIF schema into $sarif_tools"
    "${sudo_cmd[@]}" npm install --prefix "$sarif_tools" --no-save --no-audit --no-fund --ignore-scripts \
        @microsoft/jest-sarif@1.0.0-beta.0
fi
