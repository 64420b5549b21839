// Typed knob values: the strict number reader and the text <-> value conversion of the knobs.

#include "widgets/KnobValueText.h"
#include "widgets/StrictNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

namespace tolvar
{
namespace
{
struct NumberCase
{
    const char* text;
    std::optional<double> expected;
};

TEST (StrictNumber, AcceptsPlainDecimalsAndRejectsEverythingElse)
{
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
        ASSERT_EQ (parsed.has_value(), c.expected.has_value());
        if (c.expected)
        {
            EXPECT_EQ (*parsed, *c.expected);
        }
    }
}

TEST (StrictNumber, RejectsNumbersTooLargeForADouble)
{
    EXPECT_FALSE (parseStrictNumber (juce::String::repeatedString ("9", 400)).has_value());
}

// A host may run the plug-in with a locale whose decimal separator is a comma; typed points must still work.
TEST (StrictNumber, DoesNotDependOnTheProcessLocale)
{
    const std::string previous = std::setlocale (LC_NUMERIC, nullptr);
    const bool haveCommaLocale = std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr
                              || std::setlocale (LC_NUMERIC, "fr_FR.UTF-8") != nullptr;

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

TEST (KnobValueText, ReadsTypedTextsWithSuffixPercentCutAndClamp)
{
    struct Case { KnobValueText format; const char* text; double expected; };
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
    const auto format = plainKnob (0.0, 24.0);
    int wrong = 0;

    for (int hundredths = 0; hundredths < 2400; ++hundredths)
    {
        const auto text = juce::String (hundredths / 100) + "." + juce::String (hundredths % 100).paddedLeft ('0', 2);
        const auto value = format.fromText (text, -1.0);
        if (value != hundredths / 100.0 || format.toText (value) != text)
        {
            ADD_FAILURE() << text.toStdString() << " became " << value;
            if (++wrong > 10)
                break;
        }
    }
}

TEST (KnobValueText, CutKeepsValuesBetweenHundredthsCut)
{
    EXPECT_EQ (KnobValueText::cutToHundredths (0.019999), 0.01);
    EXPECT_EQ (KnobValueText::cutToHundredths (-0.019999), -0.01);
    EXPECT_EQ (KnobValueText::cutToHundredths (5.0), 5.0);
    EXPECT_EQ (KnobValueText::cutToHundredths (20000.999), 20000.99);
}
} // namespace
} // namespace tolvar
