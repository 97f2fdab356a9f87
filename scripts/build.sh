#!/usr/bin/env bash
# Configures and builds into build/ (one tree, reused between runs).
#   build.sh        the program only, with what running it needs
#   build.sh test      the program, the tests, the benchmarks and test tools
#   build.sh package   the program with its icons, manual page and Debian files
#                      (no tests); scripts/package.sh makes the package from it
set -euo pipefail
cd "$(dirname "$0")/.."
role=${1:-run}
bash scripts/setup.sh "$role"
tests=OFF
package=OFF
cxxflags=""
ldflags=""
[ "$role" = test ] && tests=ON
if [ "$role" = package ]; then
    package=ON
    # Debian's hardening flags, as a package built by dpkg-buildpackage gets them.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
    ldflags=$(dpkg-buildflags --get LDFLAGS)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGREENBOOK_TESTS=$tests \
      -DGREENBOOK_PACKAGE=$package -DGREENBOOK_WERROR=${GREENBOOK_WERROR:-OFF} \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
      -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
if [ "$role" = run ]; then
    cmake --build build -j"$(nproc)" --target greenbook
else
    cmake --build build -j"$(nproc)"
fi
