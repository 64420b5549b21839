// The user manual's tables of controls (docs/manual/controls.md) give every host parameter with its
// range and default. They are written by hand, so this compares them with the parameters
// themselves: a range changed in the code without the manual fails here.

#include "core/ParameterIds.h"
#include "core/TolvarAudioProcessor.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
struct ManualRow
{
    juce::String from, to, byDefault;
};

// The rows of the manual's tables by the parameter ID in their second column, "Name (`id`)".
std::map<juce::String, ManualRow> manualRows()
{
    const auto manual = juce::File (TOLVAR_TEST_DATA_DIR).getChildFile ("../../docs/manual/controls.md");
    juce::StringArray lines;
    lines.addLines (manual.loadFileAsString());

    std::map<juce::String, ManualRow> rows;
    for (const auto& line : lines)
    {
        juce::StringArray cells;
        cells.addTokens (line.trim(), "|", {});
        cells.trim();
        // "| a | b |" splits into an empty first and last cell around the columns.
        if (cells.size() < 8 || ! cells[2].contains ("(`"))
            continue;
        const auto id = cells[2].fromFirstOccurrenceOf ("(`", false, false).upToFirstOccurrenceOf ("`)", false, false);
        rows[id] = { cells[3], cells[4], cells[5] };
    }
    return rows;
}

juce::String boolText (bool on) { return on ? "on" : "off"; }

TEST (ManualControls, EveryParameterIsListedWithItsRangeAndDefault)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TolvarAudioProcessor processor;
    const auto rows = manualRows();

    for (const auto* id : ids::all)
    {
        SCOPED_TRACE (id);
        const auto row = rows.find (id);
        ASSERT_NE (row, rows.end()) << "controls.md has no row for " << id;
        const auto& [from, to, byDefault] = row->second;
        auto* param = processor.parameters.getParameter (id);
        ASSERT_NE (param, nullptr);

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (param))
        {
            EXPECT_EQ (from, choice->choices[0]);
            EXPECT_EQ (to, choice->choices[choice->choices.size() - 1]);
            EXPECT_EQ (byDefault, choice->choices[juce::roundToInt (param->convertFrom0to1 (param->getDefaultValue()))]);
        }
        else if (dynamic_cast<juce::AudioParameterBool*> (param) != nullptr)
        {
            EXPECT_EQ (from, "off");
            EXPECT_EQ (to, "on");
            EXPECT_EQ (byDefault, boolText (param->getDefaultValue() > 0.5f));
        }
        else
        {
            const auto& range = param->getNormalisableRange();
            EXPECT_FLOAT_EQ (from.getFloatValue(), range.start);
            EXPECT_FLOAT_EQ (to.getFloatValue(), range.end);
            EXPECT_FLOAT_EQ (byDefault.getFloatValue(), param->convertFrom0to1 (param->getDefaultValue()));
            EXPECT_TRUE (from.containsOnly ("-0123456789.") && to.containsOnly ("-0123456789.")) << from << " " << to;
        }
    }
    EXPECT_EQ (rows.size(), ids::all.size()) << "controls.md lists a parameter that does not exist";
}
} // namespace
} // namespace tolvar
