// Typed knob values: the strict number reader and the text <-> value conversion of the knobs.

#include "widgets/KnobValueText.h"
#include "widgets/StrictNumber.h"
#include "widgets/TypedValue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

namespace tolvar
{
namespace
{
// An empty expected value means the text must be rejected.
struct NumberCase
{
    const char* text;
    std::optional<double> expected;
};

TEST (StrictNumber, AcceptsPlainDecimalsAndRejectsEverythingElse)
{
    // Point and comma are both decimal separators, at most one of them; one leading sign and
    // surrounding spaces are allowed, but exponents, hex, inf, nan, inner spaces and trailing text
    // are not; "-0" compares equal to 0.0, so the sign of zero goes unchecked.
    const NumberCase cases[] = {
        { "1.5", 1.5 },       { "1,5", 1.5 },     { "-.5", -0.5 },    { "+2", 2.0 },
        { "  7.25  ", 7.25 }, { "0", 0.0 },       { "12.", 12.0 },    { ",5", 0.5 },
        { "-0", -0.0 },       { "007", 7.0 },
        { "1.2.3", {} },      { "1,2.3", {} },    { "1.2,3", {} },    { "1,2,3", {} },
        { "1e3", {} },        { "5 0", {} },      { "--1", {} },      { "+-1", {} },
        { "1-", {} },         { ".", {} },        { ",", {} },        { "-", {} },
        { "+", {} },          { "", {} },         { "   ", {} },      { "inf", {} },
        { "nan", {} },        { "0x10", {} },     { "12abc", {} },    { "1\t2", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto parsed = parseStrictNumber (c.text);
        // ASSERT, so a wrongly rejected text never dereferences an empty optional below.
        ASSERT_EQ (parsed.has_value(), c.expected.has_value());
        if (c.expected)
        {
            EXPECT_EQ (*parsed, *c.expected);
        }
    }
}

TEST (StrictNumber, RejectsNumbersTooLargeForADouble)
{
    // Four hundred nines is about 10^400, beyond the largest double (about 1.8 × 10^308), so the
    // reader rejects it instead of giving infinity.
    EXPECT_FALSE (parseStrictNumber (juce::String::repeatedString ("9", 400)).has_value());
}

// A host may run the plug-in with a locale whose decimal separator is a comma; typed points must still work.
TEST (StrictNumber, DoesNotDependOnTheProcessLocale)
{
    // Copied into a std::string because the pointer setlocale returns may be overwritten by the
    // next setlocale call.
    const std::string previous = std::setlocale (LC_NUMERIC, nullptr);
    const bool haveCommaLocale = std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr
                              || std::setlocale (LC_NUMERIC, "fr_FR.UTF-8") != nullptr;

    // Both parses run under the comma locale, and the locale is restored before any skip so later
    // tests run under the previous one.
    const auto withPoint = parseStrictNumber ("1.25");
    const auto withComma = parseStrictNumber ("1,25");
    std::setlocale (LC_NUMERIC, previous.c_str());

    if (! haveCommaLocale)
        GTEST_SKIP() << "no comma-decimal locale installed";

    ASSERT_TRUE (withPoint.has_value());
    ASSERT_TRUE (withComma.has_value());
    EXPECT_EQ (*withPoint, 1.25);
    EXPECT_EQ (*withComma, 1.25);
}

//==============================================================================
KnobValueText plainKnob (double min, double max) { return { false, false, {}, min, max }; }
KnobValueText percentKnob() { return { true, true, "%", 0.0, 1.0 }; }
KnobValueText hertzKnob() { return { true, false, " Hz", 20.0, 20000.0 }; }

// Whole-number percents round halves to even (12.5 gives 12, 13.5 gives 14); other values show two
// decimals, and a tiny negative shows as "0.00", never "-0.00".
TEST (KnobValueText, ShowsValuesInTheKnobsFormat)
{
    struct Case { KnobValueText format; double value; const char* text; };
    const Case cases[] = {
        { percentKnob(), 0.5, "50%" },
        { percentKnob(), 0.125, "12%" },                         // 12.5 rounds to the even neighbour
        { percentKnob(), 0.135, "14%" },
        { hertzKnob(), 2000.0, "2000 Hz" },
        { plainKnob (-1.0, 1.0), -0.001, "0.00" },
        { plainKnob (-1.0, 1.0), -0.004, "0.00" },
        { plainKnob (-1.0, 1.0), -0.006, "-0.01" },
        { plainKnob (0.0, 24.0), 12.345678, "12.35" },
        { { false, true, {}, 0.0, 1.0 }, 0.4567, "45.67" },       // percent with decimals
        { { false, true, {}, 0.0, 400.0 }, 150.0, "150.00" },     // percent of a range above 1: not scaled
        { { false, false, "x", 0.5, 2.0 }, 1.25, "1.25x" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.format.toText (c.value), juce::String (c.text));
    }
}

// A failed read returns the current value 0.3; plain values are cut to hundredths toward zero,
// whole-number percents rounded with halves to even, and every result is clamped to the range.
TEST (KnobValueText, ReadsTypedTextsWithSuffixPercentCutAndClamp)
{
    struct Case { KnobValueText format; const char* text; double expected; };
    // Returned for any text that cannot be read.
    const double current = 0.3;
    const Case cases[] = {
        { percentKnob(), "50%", 0.5 },
        { percentKnob(), "50", 0.5 },
        { percentKnob(), " 50 % ", 0.5 },
        { percentKnob(), "49.5", 0.5 },                           // whole number, halves to even
        { percentKnob(), "120", 1.0 },                            // above the maximum: clamped
        { percentKnob(), "-5", 0.0 },
        { percentKnob(), "abc", current },
        { percentKnob(), "", current },
        { percentKnob(), "%", current },
        { hertzKnob(), "120 hz", 120.0 },
        { hertzKnob(), "120 HZ", 120.0 },
        { hertzKnob(), "120hz", 120.0 },                          // with or without the space
        { hertzKnob(), "120", 120.0 },
        { plainKnob (-24.0, 24.0), "12.349", 12.34 },             // cut, not rounded
        { plainKnob (-24.0, 24.0), "-12.349", -12.34 },
        { plainKnob (-24.0, 24.0), "12,349", 12.34 },
        { plainKnob (-24.0, 24.0), "99", 24.0 },
        { plainKnob (-24.0, 24.0), "1e1", current },
        { plainKnob (0.0, 24.0), "1.15", 1.15 },                  // lands exactly despite binary 114.999...
        { plainKnob (0.0, 24.0), "4.35", 4.35 },
        { { false, true, {}, 0.0, 1.0 }, "57", 0.57 },            // percent without whole-number display
        { { false, true, {}, 0.0, 1.0 }, "57.9%", 0.57 },
        { { false, false, "x", 0.5, 2.0 }, "1.5x", 1.5 },
        { { false, false, "x", 0.5, 2.0 }, "1.5 X", 1.5 },
        { { false, false, {}, 5.0, 5.0 }, "7", 5.0 },             // empty range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.format.fromText (c.text, current), c.expected);
    }
}

// Every two-decimal value a user can type into a 0..24 knob must come back as exactly that value,
// and its text must read back as the same text.
TEST (KnobValueText, EveryTypedTwoDecimalValueLandsExactly)
{
    // Covers 0.00 to 23.99 in steps of 0.01, all 2400 texts a user can type into this knob.
    const auto format = plainKnob (0.0, 24.0);
    int wrong = 0;

    for (int hundredths = 0; hundredths < 2400; ++hundredths)
    {
        // Zero-padded hundredths, so 307 becomes "3.07".
        const auto text = juce::String (hundredths / 100) + "." + juce::String (hundredths % 100).paddedLeft ('0', 2);
        // −1 lies outside the range, so a failed read can never pass as a right answer.
        const auto value = format.fromText (text, -1.0);
        if (value != hundredths / 100.0 || format.toText (value) != text)
        {
            ADD_FAILURE() << text.toStdString() << " became " << value;
            // Stops after eleven failures to keep the output short.
            if (++wrong > 10)
                break;
        }
    }
}

TEST (KnobValueText, CutKeepsValuesBetweenHundredthsCut)
{
    // Cutting goes toward zero on both sides: −0.019999 gives −0.01, not −0.02, and large values
    // such as 20000.999 keep their hundredths.
    EXPECT_EQ (KnobValueText::cutToHundredths (0.019999), 0.01);
    EXPECT_EQ (KnobValueText::cutToHundredths (-0.019999), -0.01);
    EXPECT_EQ (KnobValueText::cutToHundredths (5.0), 5.0);
    EXPECT_EQ (KnobValueText::cutToHundredths (20000.999), 20000.99);
}
//==============================================================================
// A comma-decimal locale (de_DE.UTF-8 is generated by the set-up) for the length of a test.
class CommaLocale
{
public:
    // previous stores the locale in force before the switch; active stays false when neither comma
    // locale exists.
    CommaLocale() : previous (std::setlocale (LC_NUMERIC, nullptr))
    {
        active = std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr || std::setlocale (LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    }
    // Restores the previous locale even when the test fails or skips, and also when no switch took
    // place.
    ~CommaLocale() { std::setlocale (LC_NUMERIC, previous.c_str()); }
    bool active = false;

private:
    std::string previous;
};

// An empty number means rejected; unit comes back in lower case without a leading k, and thousands
// records that the k was there.
struct TypedCase
{
    const char* text;
    std::optional<double> number;
    const char* unit;
    bool thousands;
};

// Only k is a multiplier, so "2 M" is rejected; a second unit, unknown words, exponents and a unit
// before the number are rejected too.
const TypedCase typedCases[] = {
    { "-3.5 dB", -3.5, "db", false },     { "-3.5dB", -3.5, "db", false },    { "+6 DB", 6.0, "db", false },
    { "120hz", 120.0, "hz", false },      { "120 Hz", 120.0, "hz", false },   { "2k", 2000.0, "", true },
    { "2 K", 2000.0, "", true },          { "2.5 kHz", 2500.0, "hz", true },  { "2,5kHz", 2500.0, "hz", true },
    { "35%", 35.0, "%", false },          { "35 %", 35.0, "%", false },       { "1,5", 1.5, "", false },
    { "1.25x", 1.25, "x", false },        { "0.5 ms", 0.5, "ms", false },     { "  7  ", 7.0, "", false },
    { "dB", {}, "", false },              { "3 dB dB", {}, "", false },       { "12 apples", {}, "", false },
    { "1e3", {}, "", false },             { "k2", {}, "", false },            { "2 M", {}, "", false },
    { "1.2.3 Hz", {}, "", false },        { "--3 dB", {}, "", false },        { "", {}, "", false },
};

// The true minus sign is accepted before the number but not inside it.
void expectTypedCases()
{
    // "−3.5" with a true minus sign (U+2212), as some keyboards and copied texts give it.
    const auto minus = juce::String::charToString ((juce::juce_wchar) 0x2212);
    const auto withMinus = parseTypedValue (minus + "3.5");
    ASSERT_TRUE (withMinus.has_value());
    EXPECT_EQ (withMinus->number, -3.5);
    EXPECT_FALSE (parseTypedValue ("3" + minus + "5").has_value());

    for (const auto& c : typedCases)
    {
        SCOPED_TRACE (c.text);
        const auto typed = parseTypedValue (c.text);
        // ASSERT, so an unexpected rejection stops before the optional is dereferenced.
        ASSERT_EQ (typed.has_value(), c.number.has_value());
        if (typed)
        {
            EXPECT_EQ (typed->number, *c.number);
            EXPECT_EQ (typed->unit, juce::String (c.unit));
            EXPECT_EQ (typed->thousands, c.thousands);
        }
    }
}

TEST (TypedValue, ReadsTheFormsPeopleType) { expectTypedCases(); }

// The same cases under a comma locale, which must not change how points or commas are read.
TEST (TypedValue, ReadsTheSameUnderACommaLocale)
{
    const CommaLocale locale;
    if (! locale.active)
        GTEST_SKIP() << "no comma-decimal locale installed";
    expectTypedCases();
}

// The last field gives this knob one decimal in display.
KnobValueText decibelKnob() { return { false, false, " dB", -36.0, 36.0, 1 }; }
// Whole-number display without percent scaling over 0..400, so "250%" is 250 itself.
KnobValueText tuningPercentKnob() { return { true, false, "%", 0.0, 400.0 }; }

struct EntryCase
{
    KnobValueText format;
    juce::String text;
    std::optional<double> value; // nothing: the entry is turned down
};

// What each kind of knob takes: its own unit or none, a "k" only for frequencies, a percent only where
// the knob shows one; clamped to its range.
void expectEntryCases()
{
    const auto minus = juce::String::charToString ((juce::juce_wchar) 0x2212);
    // Out-of-range entries are clamped ("+48 dB" to 36, "30k" to 20000), "-3.55" is kept on a knob
    // that shows one decimal, and a unit-less knob refuses any unit.
    const EntryCase cases[] = {
        { decibelKnob(), "-3.5 dB", -3.5 },        { decibelKnob(), minus + "3.5", -3.5 },
        { decibelKnob(), "1,5", 1.5 },             { decibelKnob(), "+48 dB", 36.0 },
        { decibelKnob(), "-3.55", -3.55 },         { decibelKnob(), "2k", {} },
        { decibelKnob(), "120 Hz", {} },           { decibelKnob(), "35%", {} },
        { hertzKnob(), "120hz", 120.0 },           { hertzKnob(), "120 Hz", 120.0 },
        { hertzKnob(), "2k", 2000.0 },             { hertzKnob(), "2.5 kHz", 2500.0 },
        { hertzKnob(), "2,5 kHz", 2500.0 },        { hertzKnob(), "30k", 20000.0 },
        { hertzKnob(), "5 dB", {} },               { hertzKnob(), "35%", {} },
        { percentKnob(), "35%", 0.35 },            { percentKnob(), "35", 0.35 },
        { percentKnob(), "35 dB", {} },            { percentKnob(), "2k", {} },
        { tuningPercentKnob(), "250%", 250.0 },    { tuningPercentKnob(), "999", 400.0 },
        { { false, false, "x", 0.5, 2.0 }, "1.5x", 1.5 }, { { false, false, "x", 0.5, 2.0 }, "1.5%", {} },
        { { false, false, {}, 0.0, 0.5 }, "0.3", 0.3 },   { { false, false, {}, 0.0, 0.5 }, "0.3 dB", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text + " on a knob in \"" + c.format.suffix + "\"");
        // Unlike fromText, parse returns nothing for a refused text instead of falling back to the
        // current value.
        const auto parsed = c.format.parse (c.text);
        ASSERT_EQ (parsed.has_value(), c.value.has_value());
        if (parsed)
        {
            // A tolerance because scaled results such as 35% to 0.35 or 2.5k to 2500 need not land
            // on the exact double.
            EXPECT_NEAR (*parsed, *c.value, 1.0e-9);
        }
    }
}

TEST (KnobValueText, TakesItsOwnUnitAndTurnsDownOthers) { expectEntryCases(); }

TEST (KnobValueText, TakesTheSameUnderACommaLocale)
{
    const CommaLocale locale;
    if (! locale.active)
        GTEST_SKIP() << "no comma-decimal locale installed";
    expectEntryCases();
    EXPECT_EQ (decibelKnob().toText (-3.5), "-3.5 dB") << "shown with a point whatever the locale";
}

TEST (KnobValueText, ShowsDecibelsWithOneDecimalAndNoNegativeZero)
{
    EXPECT_EQ (decibelKnob().toText (0.0), "0.0 dB");
    EXPECT_EQ (decibelKnob().toText (-0.04), "0.0 dB");
    EXPECT_EQ (decibelKnob().toText (-12.26), "-12.3 dB");
    EXPECT_EQ (decibelKnob().toText (36.0), "36.0 dB");
}
} // namespace
} // namespace tolvar
