#!/usr/bin/env bash
# Sets the machine up, then configures and builds everything (plug-ins, renderer, tests, benchmarks)
# in ./build. Usage: tools/build.sh [extra cmake --build arguments]
# TOLVAR_WARNINGS_AS_ERRORS=ON in the environment makes a warning in the project's code fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTOLVAR_WARNINGS_AS_ERRORS="${TOLVAR_WARNINGS_AS_ERRORS:-OFF}" > /dev/null
cmake --build build -j "$(nproc)" "$@"
