#!/usr/bin/env bash
# Sets the machine up, then configures and builds everything (plug-ins, renderer, tests, benchmarks)
# in ./build. Usage: tools/build.sh [extra cmake --build arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" "$@"
