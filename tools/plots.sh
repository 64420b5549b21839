#!/usr/bin/env bash
# Redraws the README's pictures: what three factory presets do, measured by tolvar-render --plot.
# Usage: tools/plots.sh (after tools/build.sh, or it builds the renderer itself)
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target tolvar-render > /dev/null

# A private presets root: the factory presets are installed there, the user's folder is left alone.
presets="$(mktemp -d)"
trap 'rm -rf "$presets"' EXIT

mkdir -p docs/plots
for preset in "Kick Drum Huge" "Live Bass Crunchy" "Mastering Crispy High End"; do
    TOLVAR_PRESETS_ROOT="$presets" build/tools/tolvar-render --preset-key "Factory/$preset" \
        --plot "docs/plots/$(echo "$preset" | tr 'A-Z ' 'a-z-').png"
done
