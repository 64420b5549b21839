// With HQ off the chain's output is, bit for bit, what it was before the oversampled path existed.
// The fingerprints below were recorded from that chain (x86-64 with SSE2, glibc's libm); any
// change to the arithmetic of the standard-quality path changes them.
#include "ChainTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tolvar
{
namespace
{
using namespace testing;

// FNV-1a over the bit patterns of the samples.
std::uint64_t fingerprint (const std::vector<float>& left, const std::vector<float>& right)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto* channel : { &left, &right })
        for (const auto sample : *channel)
        {
            std::uint32_t bits;
            std::memcpy (&bits, &sample, sizeof (bits));
            for (int byte = 0; byte < 4; ++byte)
            {
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
    return hash;
}

// Every block gets new values for the drives, frequencies and output stages, so that ramps,
// filter redesigns, the delay, polarity, drift and the mix all run.
ChainInputs automatedInputs (int block)
{
    auto in = allStagesInputs();
    auto& p = in.params;
    const bool odd = (block & 1) != 0;
    p.bassFrequency = odd ? 60.0f : 140.0f;
    p.bassDrive = odd ? 30.0f : 90.0f;
    p.mainDriveFrequency = odd ? 1500.0f : 6000.0f;
    p.mainDriveSaturation = odd ? 20.0f : 80.0f;
    p.wetPolarity = block % 7 < 3 ? 1.0f : 0.0f;
    p.msDelayForPhase = (float) (block % 5);
    p.globalMix = block % 3 == 0 ? 100.0f : 40.0f;
    p.clipMode = (float) (block % 3);
    p.bypassOn = block % 11 == 10 ? 1.0f : 0.0f;
    in.settings.bassResoPostDrive = block % 4 < 2;
    in.settings.v3Enabled = block % 6 < 3;
    return in;
}

struct Case
{
    const char* name;
    double sampleRate;
    int blockSize;
    int channels;
    ChainInputs (*inputs) (int block);
    std::uint64_t expected;
};

std::uint64_t render (const Case& c)
{
    auto material = makeProgramMaterial (c.sampleRate, 1.2);
    SignalChain chain;
    chain.prepare (c.sampleRate, 512, c.inputs (0));
    MeterLevels meters;
    int block = 0;
    for (int start = 0; start < material.size(); start += c.blockSize, ++block)
    {
        const auto length = std::min (c.blockSize, material.size() - start);
        float* channels[] { material.left.data() + start, material.right.data() + start };
        chain.process (channels, c.channels, length, c.inputs (block), meters);
    }
    if (c.channels == 1)
        std::fill (material.right.begin(), material.right.end(), 0.0f);
    return fingerprint (material.left, material.right);
}

TEST (StandardQuality, OutputIsBitIdenticalToTheChainBeforeOversampling)
{
#if ! (defined(__x86_64__) && defined(__GLIBC__))
    GTEST_SKIP() << "the fingerprints were recorded on x86-64 with glibc";
#endif
    const Case cases[] {
        { "all stages, 48 kHz", 48000.0, 512, 2, [] (int) { return allStagesInputs(); }, 0x1422f8067e77a7c3ull },
        { "defaults, 44.1 kHz, odd blocks", 44100.0, 333, 2, [] (int) { return ChainInputs {}; }, 0x56231e186ad240c1ull },
        { "extreme low, 96 kHz", 96000.0, 64, 2, [] (int) { return extremeInputs (true); }, 0x0dc03900a7477af5ull },
        { "extreme high, mono, 48 kHz", 48000.0, 1000, 1, [] (int) { return extremeInputs (false); }, 0xd43ec9e130f52809ull },
        { "automated, 44.1 kHz", 44100.0, 256, 2, automatedInputs, 0x1592d72ca178c952ull },
        { "automated, 48 kHz, short blocks", 48000.0, 37, 2, automatedInputs, 0xf0b7e7f6a1c21cb8ull },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (render (c), c.expected) << c.name;
    }
}
} // namespace
} // namespace tolvar
