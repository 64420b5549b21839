#!/usr/bin/env bash
# Builds the Debian package build/package/tolvar_<version>_amd64.deb: the plug-ins, the programs,
# the desktop entry, the man pages and the manual, installed below /usr with stripped binaries;
# dependencies from the binaries (cmake/TolvarPackage.cmake). Then lintian checks it: an error fails.
# Usage: tools/package.sh   (prints the package's path last)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh --target Tolvar_All tolvar-render tolvar_install_files tolvar_debian_files tolvar_manual > /dev/null

# A user install sets absolute plug-in folders (CONTRIBUTING.md); a package for /usr cannot use them.
for dir in TOLVAR_INSTALL_VST3DIR TOLVAR_INSTALL_LV2DIR; do
    if grep -q "^$dir:STRING=/" build/CMakeCache.txt; then
        echo "build/ is configured for a user install ($dir is absolute): reconfigure with -D$dir= to package" >&2
        exit 1
    fi
done

rm -f build/package/tolvar_*.deb
mkdir -p build/package
(cd build && cpack -G DEB > package/cpack.log 2>&1) || { cat build/package/cpack.log >&2; exit 1; }
deb="$(ls build/package/tolvar_*_amd64.deb)"

status=0
lintian --fail-on error "$deb" > build/package/lintian.txt 2>&1 || status=$?
grep -v "running with root privileges" build/package/lintian.txt || true
if [ "$status" -ne 0 ]; then
    echo "lintian reports errors on $deb" >&2
    exit 1
fi
echo "$deb"
