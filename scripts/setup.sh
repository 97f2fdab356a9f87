#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12; skips what is there.
set -euo pipefail

packages=(build-essential cmake ccache pkg-config qt6-base-dev qt6-base-dev-tools
          libqt6sql6-sqlite libsqlite3-dev libgl-dev libxkbcommon-dev fonts-dejavu-core xvfb xauth
          postgresql libqt6sql6-psql
          ${GREENBOOK_EXTRA_PACKAGES:-})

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
