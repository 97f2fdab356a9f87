#!/usr/bin/env bash
# Builds the Debian package from build/ and checks it: installs it into a
# scratch root and looks for the program, its menu entry, its icon and its
# declared dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."
GREENBOOK_EXTRA_PACKAGES="dpkg-dev file" bash scripts/build.sh
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/greenbook_*.deb | head -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for f in usr/bin/greenbook usr/share/applications/greenbook.desktop \
         usr/share/icons/hicolor/scalable/apps/greenbook.svg; do
    [ -e "$root/$f" ] || { echo "package lacks $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6printsupport6 qt6-qpa-plugins \
         libsodium23 libssl3; do
    grep -q "$d" <<<"$depends" || { echo "package does not depend on $d: $depends"; exit 1; }
done
echo "package ok: $deb"
echo "Depends: $depends"
