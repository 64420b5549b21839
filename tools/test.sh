#!/usr/bin/env bash
# The whole test suite: set up, build, run every test (under a virtual display, since some tests
# draw and the host test loads the plug-ins' GUI classes), then short bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."

# A warning in the project's own code fails the run.
TOLVAR_WARNINGS_AS_ERRORS=ON bash tools/build.sh

# Tests never touch the real user's presets folder.
export TOLVAR_PRESETS_ROOT="$PWD/build/test-presets"
rm -rf "$TOLVAR_PRESETS_ROOT"

xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" \
    ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600

if [ -x tools/fuzz.sh ]; then
    bash tools/fuzz.sh "${TOLVAR_FUZZ_SECONDS:-30}"
fi

# The Debian package, installed, found by hosts and removed again. Installing into the system needs
# root, as CI has; elsewhere the check says it was not run.
if [ "$(id -u)" -eq 0 ]; then
    bash tools/check-package.sh
else
    echo "package check not run: it installs the package into the system and needs root (CI runs it)"
fi
