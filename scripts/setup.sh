#!/usr/bin/env bash
# Installs what Debian 12 needs to build and run the program; with the argument
# "test" also what the tests need (a PostgreSQL server and driver, a virtual
# display), with "package" what making and checking the Debian package needs.
# Skips what is there.
set -euo pipefail

packages=(build-essential cmake ccache pkg-config qt6-base-dev qt6-base-dev-tools
          libqt6sql6-sqlite libsqlite3-dev libgl-dev libxkbcommon-dev fonts-dejavu-core
          libsodium-dev libssl-dev qt6-charts-dev)
if [ "${1:-run}" = test ]; then
    packages+=(postgresql libqt6sql6-psql libpq-dev xvfb xauth poppler-utils zlib1g-dev)
elif [ "${1:-run}" = package ]; then
    packages+=(qt6-svg-dev help2man dpkg-dev file lintian appstream)
fi
packages+=(${GREENBOOK_EXTRA_PACKAGES:-})

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
