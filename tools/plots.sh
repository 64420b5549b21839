#!/usr/bin/env bash
# Redraws the pictures of what every factory preset does, measured by tolvar-render --plot, into
# docs/plots: the manual's page of factory presets shows them all, the README three.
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
for file in Assets/presets/*.orv; do
    preset="$(basename "$file" .orv)"
    TOLVAR_PRESETS_ROOT="$presets" build/tools/tolvar-render --preset-key "Factory/$preset" \
        --plot "docs/plots/$(echo "$preset" | tr 'A-Z ' 'a-z-').png"
done
