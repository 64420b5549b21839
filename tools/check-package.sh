#!/usr/bin/env bash
# Builds the Debian package (tools/package.sh, which also runs lintian), installs it on this machine
# as a user would, checks that hosts, the shell and the desktop find what it installs, removes it and
# checks that nothing of it is left. Installing needs root: CI runs as root on a machine of its own.
# Refuses to run where tolvar is installed already, since it removes the package at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

uri="https://orvane.audio/plugins/tolvar"
as_root=""
[ "$(id -u)" -ne 0 ] && as_root="sudo"

if dpkg-query -W -f='${Status}' tolvar 2>/dev/null | grep -q "install ok installed"; then
    echo "tolvar is installed on this machine; remove it first (this check removes the package at the end)" >&2
    exit 1
fi

deb="$(bash tools/package.sh | tail -n 1)"
version="$(dpkg-deb --field "$deb" Version)"

work="$(mktemp -d)"
export HOME="$work/home" # a user who has never run Tolvar
mkdir -p "$HOME"
remove_package() { $as_root dpkg --purge tolvar > /dev/null 2>&1 || true; }
trap 'remove_package; rm -rf "$work"' EXIT

step() { echo "== $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

step "install $deb"
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends "./$deb" > "$work/apt.log" 2>&1 \
    || { cat "$work/apt.log" >&2; fail "the package does not install"; }
dpkg-query --listfiles tolvar | sort > "$work/installed.txt"

step "lv2info finds $uri in /usr/lib/lv2"
LV2_PATH=/usr/lib/lv2 lv2info "$uri" > "$work/lv2info.txt" || fail "lv2info does not find $uri"
grep -q "Bundle: *file:///usr/lib/lv2/Tolvar.lv2/" "$work/lv2info.txt" || { cat "$work/lv2info.txt"; fail "lv2info found another bundle"; }
grep -q "Class: *Distortion Plugin" "$work/lv2info.txt" || fail "lv2info shows another plug-in class"

step "the installed LV2 description validates and keeps every parameter's URI"
python3 tests/lv2/validate_description.py /usr/lib/lv2/Tolvar.lv2 tests/data/lv2-parameter-uris.txt
python3 tests/lv2/parameter_uris.py /usr/lib/lv2/Tolvar.lv2 tests/data/lv2-parameter-uris.txt

# The real-time runs are left out here: they tell JUCE's permitted listener locks from any other by
# the function names on the stack, which the installed binaries, stripped, no longer have. They run
# on the same code, unstripped, in the test suite.
step "JUCE's hosting loads /usr/lib/vst3/Tolvar.vst3 and the LV2 plug-in from /usr/lib/lv2"
TOLVAR_HOST_VST3_BUNDLE=/usr/lib/vst3/Tolvar.vst3 TOLVAR_HOST_LV2_BUNDLE=/usr/lib/lv2/Tolvar.lv2 \
    TOLVAR_PRESETS_ROOT="$work/host-presets" \
    xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" build/tests/host/tolvar_host_test --gtest_brief=1 \
    --gtest_filter='-Runs/RealtimeInHost.*'

step "tolvar-render on the PATH"
[ "$(command -v tolvar-render)" = /usr/bin/tolvar-render ] || fail "tolvar-render is not /usr/bin/tolvar-render"
[ "$(tolvar-render --version | cut -d ' ' -f 1-2)" = "tolvar-render $version" ] || fail "tolvar-render --version says '$(tolvar-render --version)'"
tolvar-render --demo "$work/demo.wav" > /dev/null || fail "tolvar-render cannot render the demo"
[ -s "$work/demo.wav" ] || fail "tolvar-render wrote no demo"

step "man tolvar-render"
[ "$(man -w tolvar-render)" = /usr/share/man/man1/tolvar-render.1.gz ] || fail "man -w tolvar-render says '$(man -w tolvar-render 2>&1)'"
[ "$(man -w tolvar)" = /usr/share/man/man1/tolvar.1.gz ] || fail "man -w tolvar says '$(man -w tolvar 2>&1)'"

step "desktop entry, icon and the standalone app"
desktop-file-validate /usr/share/applications/tolvar.desktop
[ -s /usr/share/icons/hicolor/256x256/apps/tolvar.png ] || fail "no icon"
[ -x /usr/bin/tolvar ] || fail "no /usr/bin/tolvar"

step "the manual"
[ -s /usr/share/doc/tolvar/manual/index.html ] || fail "no manual in /usr/share/doc/tolvar/manual"
python3 tests/manual/check_manual.py /usr/share/doc/tolvar/manual docs/manual Assets/presets Source/core/ParameterIds.h

step "remove the package: nothing of it is left"
DEBIAN_FRONTEND=noninteractive $as_root apt-get purge -y -qq tolvar > "$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "the package does not remove"; }
! dpkg-query -W -f='${Status}' tolvar 2>/dev/null | grep -q "install ok installed" || fail "dpkg still lists tolvar as installed"
left=0
while IFS= read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    # A folder that other packages also use (/usr/share/man/man1, say) stays.
    if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query --search "$path" > /dev/null 2>&1; then
        continue
    fi
    echo "left behind: $path" >&2
    left=1
done < "$work/installed.txt"
[ "$left" -eq 0 ] || fail "removing the package left files behind"
echo "package check passed: $(wc -l < "$work/installed.txt") paths installed, found, and removed"
