#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#ifndef TOLVAR_SIMD_SSE2 // may be set to 0 to build the portable form
 #if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
  #define TOLVAR_SIMD_SSE2 1
 #else
  #define TOLVAR_SIMD_SSE2 0
 #endif
#endif
#if TOLVAR_SIMD_SSE2
 #include <emmintrin.h>
#endif

// Two channels in one register: lane 0 is channel 0, lane 1 channel 1 (lanes 2 and 3 are unused).
// Every operation is the IEEE single-precision (or, for D2, double-precision) operation of its
// scalar form, lane by lane, so a stage written on these types computes exactly what the same
// stage computes one channel at a time.
#if defined(__GNUC__) || defined(__clang__)
 #define TOLVAR_ALWAYS_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
 #define TOLVAR_ALWAYS_INLINE __forceinline
#else
 #define TOLVAR_ALWAYS_INLINE inline
#endif

// Code that may run with fused multiply-adds where the processor has them (x86-64 with AVX2 and
// FMA): a function marked TOLVAR_FUSED_TARGET compiles everything inlined into it for those
// instructions, and the compiler fuses each multiply with the add that follows. Only the HQ route
// uses it, behind fusedArithmeticAvailable(); the standard route's arithmetic never changes.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
 #define TOLVAR_FUSED_TARGET __attribute__ ((target ("avx2,fma")))
#else
 #define TOLVAR_FUSED_TARGET
#endif

// Registers of eight floats (AVX), for code marked TOLVAR_FUSED_TARGET only.
#if TOLVAR_SIMD_SSE2 && (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
 #define TOLVAR_WIDE_REGISTERS 1
 #include <immintrin.h>
#else
 #define TOLVAR_WIDE_REGISTERS 0
#endif

namespace tolvar::simd
{
// Whether code marked TOLVAR_FUSED_TARGET may run on this processor (and is allowed to).
bool fusedArithmeticAvailable() noexcept;

// Lets tests run the portable form on a processor that has the fused instructions.
void allowFusedArithmetic (bool allowed) noexcept;

#if TOLVAR_SIMD_SSE2
struct F4
{
    __m128 v;
};

struct D2
{
    __m128d v;
};

inline F4 splat (float x) noexcept { return { _mm_set1_ps (x) }; }
inline F4 make (float l, float r) noexcept { return { _mm_setr_ps (l, r, 0.0f, 0.0f) }; }
inline F4 zero() noexcept { return { _mm_setzero_ps() }; }
inline F4 operator+ (F4 a, F4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
inline F4 operator- (F4 a, F4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
inline F4 operator* (F4 a, F4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
inline F4 operator/ (F4 a, F4 b) noexcept { return { _mm_div_ps (a.v, b.v) }; }
inline F4 min (F4 a, F4 b) noexcept { return { _mm_min_ps (a.v, b.v) }; }
inline F4 max (F4 a, F4 b) noexcept { return { _mm_max_ps (a.v, b.v) }; }
inline F4 abs (F4 a) noexcept { return { _mm_and_ps (a.v, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff))) }; }
inline F4 signBits (F4 a) noexcept { return { _mm_and_ps (a.v, _mm_castsi128_ps (_mm_set1_epi32 (int (0x80000000u)))) }; }
inline F4 orBits (F4 a, F4 b) noexcept { return { _mm_or_ps (a.v, b.v) }; }
inline F4 lessThan (F4 a, F4 b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }
// mask ? a : b, with mask all ones or all zeros per lane.
inline F4 select (F4 mask, F4 a, F4 b) noexcept
{
    return { _mm_or_ps (_mm_and_ps (mask.v, a.v), _mm_andnot_ps (mask.v, b.v)) };
}
// Lanes holding NaN or an infinity become 0.
inline F4 finiteOrZero (F4 x) noexcept
{
    const auto finite = _mm_cmpeq_ps (_mm_sub_ps (x.v, x.v), _mm_setzero_ps());
    return { _mm_and_ps (finite, x.v) };
}
inline float lane0 (F4 a) noexcept { return _mm_cvtss_f32 (a.v); }
inline float lane1 (F4 a) noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (1, 1, 1, 1))); }
// Hides a value from the optimiser: constants passed through it are kept as values (in a
// register or spilled once to the stack and then used as memory operands) instead of being
// rebuilt from a scalar wherever they are used.
TOLVAR_ALWAYS_INLINE F4 opaque (F4 a) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    asm ("" : "+x"(a.v));
#endif
    return a;
}
inline F4 bitsAnd (F4 a, F4 b) noexcept { return { _mm_and_ps (a.v, b.v) }; }
inline F4 fromBits (std::uint32_t bits) noexcept { return { _mm_castsi128_ps (_mm_set1_epi32 ((int) bits)) }; }
inline D2 splatD (double x) noexcept { return { _mm_set1_pd (x) }; }
inline D2 zeroD() noexcept { return { _mm_setzero_pd() }; }
inline D2 operator+ (D2 a, D2 b) noexcept { return { _mm_add_pd (a.v, b.v) }; }
inline D2 operator- (D2 a, D2 b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
inline D2 operator* (D2 a, D2 b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }
inline D2 toDouble (F4 a) noexcept { return { _mm_cvtps_pd (a.v) }; }
inline F4 toFloat (D2 a) noexcept { return { _mm_cvtpd_ps (a.v) }; }
// Four lanes in order, for the resampling filters (both channels at two instants).
inline F4 make4 (float a, float b, float c, float d) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
// Lanes 0 and 1 plus lanes 2 and 3, in lanes 0 and 1.
inline F4 addHalves (F4 a) noexcept { return { _mm_add_ps (a.v, _mm_movehl_ps (a.v, a.v)) }; }
// Two-channel frames stored interleaved (L, R): four floats are two frames, two floats one.
inline F4 load4 (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
inline void store4 (float* p, F4 a) noexcept { _mm_storeu_ps (p, a.v); }
inline F4 loadFrame (const float* p) noexcept { return { _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (p))) }; }
inline void storeFrame (float* p, F4 a) noexcept { _mm_store_sd (reinterpret_cast<double*> (p), _mm_castps_pd (a.v)); }
// (a2, a3, a0, a1): the two frames of a load in the other order.
inline F4 swapHalves (F4 a) noexcept { return { _mm_shuffle_ps (a.v, a.v, _MM_SHUFFLE (1, 0, 3, 2)) }; }
#else
// Portable fallback with the same lane semantics.
struct F4
{
    float v[4];
};

struct D2
{
    double v[2];
};

#define TOLVAR_F4_LANES(expr) \
    F4 r; \
    for (int i = 0; i < 4; ++i) \
        r.v[i] = (expr); \
    return r;
#define TOLVAR_D2_LANES(expr) \
    D2 r; \
    for (int i = 0; i < 2; ++i) \
        r.v[i] = (expr); \
    return r;

inline F4 splat (float x) noexcept { TOLVAR_F4_LANES (x) }
inline F4 make (float l, float r) noexcept { return { { l, r, 0.0f, 0.0f } }; }
inline F4 zero() noexcept { return splat (0.0f); }
inline F4 operator+ (F4 a, F4 b) noexcept { TOLVAR_F4_LANES (a.v[i] + b.v[i]) }
inline F4 operator- (F4 a, F4 b) noexcept { TOLVAR_F4_LANES (a.v[i] - b.v[i]) }
inline F4 operator* (F4 a, F4 b) noexcept { TOLVAR_F4_LANES (a.v[i] * b.v[i]) }
inline F4 operator/ (F4 a, F4 b) noexcept { TOLVAR_F4_LANES (a.v[i] / b.v[i]) }
inline F4 min (F4 a, F4 b) noexcept { TOLVAR_F4_LANES (b.v[i] < a.v[i] ? b.v[i] : a.v[i]) }
inline F4 max (F4 a, F4 b) noexcept { TOLVAR_F4_LANES (b.v[i] > a.v[i] ? b.v[i] : a.v[i]) }
inline F4 abs (F4 a) noexcept { TOLVAR_F4_LANES (std::fabs (a.v[i])) }
inline float bitsOf (float x, std::uint32_t mask) noexcept
{
    std::uint32_t u;
    std::memcpy (&u, &x, 4);
    u &= mask;
    std::memcpy (&x, &u, 4);
    return x;
}
inline F4 signBits (F4 a) noexcept { TOLVAR_F4_LANES (bitsOf (a.v[i], 0x80000000u)) }
inline F4 orBits (F4 a, F4 b) noexcept
{
    F4 r;
    for (int i = 0; i < 4; ++i)
    {
        std::uint32_t x, y;
        std::memcpy (&x, &a.v[i], 4);
        std::memcpy (&y, &b.v[i], 4);
        x |= y;
        std::memcpy (&r.v[i], &x, 4);
    }
    return r;
}
inline F4 lessThan (F4 a, F4 b) noexcept { TOLVAR_F4_LANES (a.v[i] < b.v[i] ? 1.0f : 0.0f) }
inline F4 select (F4 mask, F4 a, F4 b) noexcept { TOLVAR_F4_LANES (mask.v[i] != 0.0f ? a.v[i] : b.v[i]) }
inline F4 finiteOrZero (F4 x) noexcept { TOLVAR_F4_LANES (std::isfinite (x.v[i]) ? x.v[i] : 0.0f) }
inline float lane0 (F4 a) noexcept { return a.v[0]; }
inline float lane1 (F4 a) noexcept { return a.v[1]; }
inline F4 opaque (F4 a) noexcept { return a; }
inline F4 bitsAnd (F4 a, F4 b) noexcept
{
    F4 r;
    for (int i = 0; i < 4; ++i)
    {
        std::uint32_t x, y;
        std::memcpy (&x, &a.v[i], 4);
        std::memcpy (&y, &b.v[i], 4);
        x &= y;
        std::memcpy (&r.v[i], &x, 4);
    }
    return r;
}
inline F4 fromBits (std::uint32_t bits) noexcept
{
    float f;
    std::memcpy (&f, &bits, 4);
    return splat (f);
}
inline D2 splatD (double x) noexcept { TOLVAR_D2_LANES (x) }
inline D2 zeroD() noexcept { return splatD (0.0); }
inline D2 operator+ (D2 a, D2 b) noexcept { TOLVAR_D2_LANES (a.v[i] + b.v[i]) }
inline D2 operator- (D2 a, D2 b) noexcept { TOLVAR_D2_LANES (a.v[i] - b.v[i]) }
inline D2 operator* (D2 a, D2 b) noexcept { TOLVAR_D2_LANES (a.v[i] * b.v[i]) }
inline D2 toDouble (F4 a) noexcept { return { { a.v[0], a.v[1] } }; }
inline F4 toFloat (D2 a) noexcept { return { { (float) a.v[0], (float) a.v[1], 0.0f, 0.0f } }; }
inline F4 make4 (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }
inline F4 addHalves (F4 a) noexcept { return { { a.v[0] + a.v[2], a.v[1] + a.v[3], a.v[2] + a.v[2], a.v[3] + a.v[3] } }; }
inline F4 load4 (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
inline void store4 (float* p, F4 a) noexcept
{
    for (int i = 0; i < 4; ++i)
        p[i] = a.v[i];
}
inline F4 loadFrame (const float* p) noexcept { return { { p[0], p[1], 0.0f, 0.0f } }; }
inline void storeFrame (float* p, F4 a) noexcept
{
    p[0] = a.v[0];
    p[1] = a.v[1];
}
inline F4 swapHalves (F4 a) noexcept { return { { a.v[2], a.v[3], a.v[0], a.v[1] } }; }
#undef TOLVAR_F4_LANES
#undef TOLVAR_D2_LANES
#endif
} // namespace tolvar::simd
