#!/usr/bin/env bash
# Builds the Debian package into build/ (the program without tests or
# benchmarks) and checks it: installs it into a scratch root, looks for the
# program and everything it carries and for its declared dependencies, and
# runs lintian on the package and appstreamcli on its metainfo file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh package
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/greenbook_*.deb | head -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
metainfo=usr/share/metainfo/example.amberleafnursery.greenbook.metainfo.xml
for f in usr/bin/greenbook usr/share/applications/greenbook.desktop "$metainfo" \
         usr/share/icons/hicolor/scalable/apps/greenbook.svg \
         usr/share/icons/hicolor/48x48/apps/greenbook.png \
         usr/share/man/man1/greenbook.1.gz \
         usr/share/doc/greenbook/copyright usr/share/doc/greenbook/changelog.Debian.gz; do
    [ -e "$root/$f" ] || { echo "package lacks $f"; exit 1; }
done
# The charts and the printers are modules loaded when first used, libsodium
# when a password is first handled and OpenSSL for an old password hash only:
# a start loads none of them.
for module in greenbook-charts.so greenbook-print.so; do
    [ -e "$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/greenbook/$module" ] ||
        { echo "package lacks $module where the program looks for it"; exit 1; }
done
if readelf -d "$root/usr/bin/greenbook" |
        grep -E 'NEEDED.*(Charts|OpenGLWidgets|PrintSupport|libsodium|libcrypto)'; then
    echo "the program itself loads what only reports, printing or passwords need"
    exit 1
fi
file -b "$root/usr/share/icons/hicolor/48x48/apps/greenbook.png" | grep -q "48 x 48" ||
    { echo "the 48x48 icon is not 48 by 48 pixels"; exit 1; }
grep -qx "Exec=greenbook --demo" "$root/usr/share/applications/greenbook.desktop" ||
    { echo "the menu entry has no demo shop action"; exit 1; }
# The manual page is the program's own --help.
zcat "$root/usr/share/man/man1/greenbook.1.gz" | grep -q -- 'set\\-password' ||
    { echo "the manual page lacks the options"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6printsupport6 qt6-qpa-plugins \
         libsodium23 libssl3; do
    grep -q "$d" <<<"$depends" || { echo "package does not depend on $d: $depends"; exit 1; }
done
# Warnings count as failures too; the overrides the package ships say why.
lintian --fail-on error,warning --display-info "$deb"
echo "lintian ok"
# The screenshots' web address is not reachable from here, so the check stays offline.
appstreamcli validate --no-net "$root/$metainfo"
echo "package ok: $deb"
echo "Depends: $depends"
