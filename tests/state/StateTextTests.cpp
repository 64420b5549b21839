/*
 * Tests for the text forms the processor state is stored in: memory blocks as JUCE base64 text,
 * the seventeen-value baseline as comma-separated decimals, per-parameter comparison strings, the
 * wrap-aware DirtyGuard deadline and a leading-number reader. Each test is table-driven and
 * includes malformed, empty and overflowing input. Every check streams its input into the failure
 * message, so a failing case names itself.
 */
#include "state/BaselineText.h"
#include "state/BlockText.h"
#include "state/ComparisonText.h"
#include "state/DirtyGuard.h"
#include "state/LeadingNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvar
{
namespace
{
TEST (BlockText, RoundTripsAnyBytesInJuceOwnForm)
{
    // A fixed seed makes the random bytes, and so any failure, the same on every run.
    juce::Random random (7);
    // Sizes 0 to 5 cover every remainder modulo 3, so each padding case of a final partial base64
    // group is exercised; 64 and 1001 add multi-group blocks.
    for (int size : { 0, 1, 2, 3, 4, 5, 64, 1001 })
    {
        juce::MemoryBlock block ((size_t) size);
        random.fillBitsRandomly (block.getData(), block.getSize());

        const auto text = blockToText (block);
        EXPECT_EQ (text, block.toBase64Encoding());
        const auto decoded = blockFromText (text);
        ASSERT_TRUE (decoded.has_value()) << size;
        EXPECT_EQ (*decoded, block) << size;
    }
    // An empty block still carries its count, so the text is the count 0 followed by the dot.
    EXPECT_EQ (blockToText ({}), "0.");
}

TEST (BlockText, RefusesCountsTheTextCannotCarry)
{
    // Rejected: no dot separator, a negative count, counts far above what the following characters
    // decode to, and 4.AAAA, whose four characters carry only three bytes.
    for (const char* text : { "no dot", "999999999.abc", "-1.", "-5.AAAA", "2000000000.", "99999999999999999999999.AAAA", "4.AAAA" })
        EXPECT_FALSE (blockFromText (text).has_value()) << text;

    // Whitespace between the groups is skipped, as JUCE does; a short count takes the first bytes.
    const auto spaced = blockFromText ("3.Ab\nCd ");
    ASSERT_TRUE (spaced.has_value());
    EXPECT_EQ (spaced->getSize(), 3u);
    // Four characters decode to three bytes; a count of 1 keeps only the first of them.
    EXPECT_EQ (blockFromText ("1.AAAA")->getSize(), 1u);
    // A minus sign on a zero count is accepted and gives an empty block.
    EXPECT_EQ (blockFromText ("-0.")->getSize(), 0u);
}

TEST (BaselineText, WritesSeventeenEntriesWithNineDecimals)
{
    // Value-initialised, so the fifteen entries not set here are zero and print as 0.000000000.
    Baseline values {};
    values[0] = 0.5f;
    values[16] = 1.0f;
    const auto text = baselineToText (values);
    EXPECT_TRUE (text.startsWith ("0.500000000,0.000000000,")) << text;
    EXPECT_TRUE (text.endsWith (",1.000000000")) << text;
    EXPECT_EQ (juce::StringArray::fromTokens (text, ",", {}).size(), 17);
    EXPECT_EQ (baselineFromText (text), values);
}

TEST (BaselineText, ReadsLeniently)
{
    // Accepted: surrounding spaces, a sign, a leading dot and one trailing unit such as %, dB, ms,
    // sec (SEC too), s or x, optionally after a space. Exponents, second dots, doubled signs, a
    // trailing sign or a doubled % make the whole entry read as 0.
    const struct { const char* entry; double expected; } cases[] = {
        { "0.25", 0.25 }, { " 0.5% ", 0.5 }, { "3dB", 3.0 }, { "2 ms", 2.0 }, { "1.5SEC", 1.5 }, { "4s", 4.0 },
        { "2x", 2.0 }, { "+0.75", 0.75 }, { "-0.5", -0.5 }, { "1e-3", 0.0 }, { "1.2.3", 0.0 }, { ".", 0.0 },
        { "abc", 0.0 }, { "", 0.0 }, { "--1", 0.0 }, { "1-", 0.0 }, { "5%%", 0.0 }, { ".5", 0.5 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (parseBaselineEntry (c.entry), c.expected) << c.entry;

    // Four hundred nines exceed the double range; the entry reads as 0 rather than infinity.
    const auto overflow = parseBaselineEntry (juce::String::repeatedString ("9", 400));
    EXPECT_EQ (overflow, 0.0);

    // Empty fields are dropped before the entries are placed, so 0.25 lands in slot 0 and 0.5 in
    // slot 1; every slot left without an entry stays 0.
    const auto shortText = baselineFromText (",,0.25, 0.5% ,");
    EXPECT_FLOAT_EQ (shortText[0], 0.25f);
    EXPECT_FLOAT_EQ (shortText[1], 0.5f);
    for (size_t i = 2; i < shortText.size(); ++i)
        EXPECT_EQ (shortText[i], 0.0f);
}

TEST (ComparisonText, UsesTheDisplayPrecisionOfEachParameter)
{
    // Each parameter has its own scale and decimals: bassDrive is shown times 100 with two
    // decimals (12.345 gives 1234.50), tol, globalMix and headroom as whole percentages. Ties land
    // on the even neighbour (tol 12.5 gives 12, bassFrequency 50.5 gives 50 and 51.5 gives 52),
    // and values that round to zero print without a minus sign.
    const struct { const char* id; double x; const char* text; } cases[] = {
        { "bassDrive", 12.345, "1234.50" }, { "bassAmplitude", -0.00001, "0.00" },
        { "tol", 0.125, "12" }, { "globalMix", 0.135, "14" }, { "headroom", 0.5, "50" },
        { "bassFrequency", 50.2, "50" }, { "bassFrequency", 49.8, "50" }, { "bassFrequency", 50.5, "50" }, { "bassFrequency", 51.5, "52" },
        { "clipMode", 2.0, "2" }, { "trafoOn", 1.0, "1" },
        { "inputGain", 0.004, "0.00" }, { "inputGain", -0.004, "0.00" }, { "inputGain", 0.01, "0.01" }, { "mainDriveQ", 50.0, "50.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (comparisonText (c.id, c.x), c.text) << c.id << " " << c.x;
}

TEST (DirtyGuard, MovesOnlyForwardsAndSurvivesTheCounterWrap)
{
    constexpr auto max = std::numeric_limits<juce::uint32>::max();

    // max - 50 makes start + 100 and the deadline wrap past zero; 0x80000000 + 5 puts start in the
    // upper half, where a signed reading of the clock is negative.
    for (juce::uint32 start : { 1000u, max - 50u, 0x80000000u + 5u })
    {
        DirtyGuard guard (start);
        // Before any raise the guard is inactive even at its own start time.
        EXPECT_FALSE (guard.isActive (start)) << start;

        guard.raise (start);
        EXPECT_TRUE (guard.isActive (start + 100)) << start;
        // The window is half-open: start + windowMs itself already lies outside it.
        EXPECT_FALSE (guard.isActive (start + DirtyGuard::windowMs)) << start;

        guard.raise (start - 30); // a thread that read the clock earlier never pulls it back
        EXPECT_EQ (guard.deadline(), start + DirtyGuard::windowMs) << start;

        guard.raise (start + 150);
        EXPECT_EQ (guard.deadline(), start + 150 + DirtyGuard::windowMs) << start;
    }

    // A deadline left from long ago, seen across the wrap, neither blocks nor stays.
    DirtyGuard stale (10);
    // This is more than 2^31 ms after the deadline at 10: 10 - muchLater wraps to 0x7FFFFC18,
    // positive as a signed 32-bit value, so a plain signed difference would place the deadline in
    // the future.
    const juce::uint32 muchLater = 10u + 0x80000000u + 1000u;
    EXPECT_FALSE (stale.isActive (muchLater));
    stale.raise (muchLater);
    // The stale deadline counts as past, so raise replaces it instead of keeping it.
    EXPECT_TRUE (stale.isActive (muchLater + 1));
}
struct LeadingNumberCase
{
    const char* text;
    double expected;
};

TEST (LeadingNumber, ReadsAsTheParameterTreeDoesAndSurvivesHugeExponents)
{
    const auto inf = std::numeric_limits<double>::infinity();
    // Leading whitespace and trailing text are ignored, text with no number reads as 0, exponent
    // digits may carry leading zeros, and exponents beyond the double range give plus or minus
    // infinity or 0 instead of failing.
    const LeadingNumberCase cases[] {
        { "12.5", 12.5 }, { "  -3", -3.0 }, { "12.5abc", 12.5 }, { "abc", 0.0 }, { "", 0.0 },
        { "1e5", 1.0e5 }, { "2.5E-3", 2.5e-3 }, { "1e0000000000002", 100.0 },
        // Exponents that overflow JUCE's own reader; the sanitiser build aborted on the first.
        { "3e2222222222", inf }, { "-3e2222222222", -inf }, { "3e-2222222222", 0.0 }, { "7E+99999999999999", inf },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readLeadingNumber (c.text), c.expected) << "'" << c.text << "'";
}

} // namespace
} // namespace tolvar
