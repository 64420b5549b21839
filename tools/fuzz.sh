#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in their
# own build directory and runs each for a bounded time.
#   tools/fuzz.sh [seconds per target, default 30] [extra libFuzzer options...]
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_JOBS (build parallelism, default 2).
set -euo pipefail

seconds="${1:-30}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DTOLVAR_BUILD_FUZZERS=ON > /dev/null
cmake --build "$build" --target fuzz_state_blob fuzz_preset_file -j "${FUZZ_JOBS:-2}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
for target in fuzz_state_blob fuzz_preset_file; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    echo "== $target: ${seconds}s"
    # -rss_limit_mb and -malloc_limit_mb make any single huge allocation a reported failure.
    # Inputs that once broke something are replayed first, from the repository.
    regressions="$root/fuzz/regressions/$target"
    if ! TOLVAR_FUZZ_SEED_DIR="$corpus" "$build/fuzz/$target" "$corpus" "$regressions" \
            -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 -max_len=8192 \
            -artifact_prefix="$build/" -print_final_stats=1 "$@" > "$build/$target.log" 2>&1; then
        status=1
        grep -E "ERROR|SUMMARY|#[0-9]+ 0x|Test unit written" "$build/$target.log" | head -n 40
    fi
    grep -E "^stat::|^Done" "$build/$target.log" || true
done
exit $status
