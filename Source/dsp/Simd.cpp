/*
 * Decides whether code marked for fused arithmetic may run: the processor's AVX2 and FMA support,
 * probed once on first use, combined with a switch that starts on and that tests can turn off.
 */
#include "dsp/Simd.h"

#include <atomic>

namespace tolvar::simd
{
namespace
{
bool processorHasFusedArithmetic() noexcept
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

std::atomic<bool>& fusedAllowed() noexcept
{
    static std::atomic<bool> allowed { true };
    return allowed;
}
} // namespace

bool fusedArithmeticAvailable() noexcept
{
    // A function-local static, so the processor is probed only once.
    static const bool present = processorHasFusedArithmetic();
    return present && fusedAllowed().load (std::memory_order_relaxed);
}

void allowFusedArithmetic (bool allowed) noexcept { fusedAllowed().store (allowed, std::memory_order_relaxed); }
} // namespace tolvar::simd
