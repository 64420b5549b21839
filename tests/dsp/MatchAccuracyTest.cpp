// MATCH through the real processor with factory presets and a demanding setting, on the programs
// and levels of tolvar-match (a subset of its table): the output's integrated loudness from 3 s on
// lies within 0.5 LU of the input's (1 LU on the slow sweep), the short-term difference on pink
// noise varies by at most 1 LU once settled, and with the limiter on the peaks stay at its ceiling.
#include "MatchAccuracy.h"

#include "dsp/Limiter.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace measure;

struct Case
{
    const char* setting; // a preset key or a demanding setting's name
    bool hq;
    bool limiterOn;
};

MatchSetting settingNamed (const juce::String& name)
{
    for (auto& s : demandingSettings())
        if (name == juce::String (s.name))
            return s;
    return presetSetting (name);
}

TEST (MatchAccuracy, PresetsAndProgramsAtTwoLevelsStayWithinTheTolerance)
{
    const Case cases[] {
        { "Factory/Live Bass Crunchy", false, true },        // about 16 dB of LOW gain, SAFE limiter
        { "Factory/Snare Saturated Crack", false, true },    // the sweep's hardest: a wide driven HI band
        { "Factory/Synth Bass Massive Low End", true, false }, // the match raises it; HQ on
        { "Half mix, flipped, AGGRO, OUT -12", false, true }, // dry and a phase-flipped, delayed wet
    };

    const juce::ScopedJuceInitialiser_GUI juce;
    TolvarAudioProcessor processor;
    for (const auto& c : cases)
        for (const auto program : allPrograms)
            for (const auto level : { -24.0, -14.0 })
            {
                SCOPED_TRACE (juce::String (c.setting) + ", " + programName (program) + ", " + juce::String (level) + " LUFS");
                processor.settings.hq = c.hq;
                ASSERT_TRUE (settingNamed (c.setting).apply (processor));
                const auto seconds = program == Program::sineSweep ? 60.0 : 14.0;
                const auto r = measureMatch (processor, makeProgram (program, 48000.0, seconds, level));

                EXPECT_NEAR (r.outputLufs, r.inputLufs, toleranceLu (program));
                if (program == Program::pinkNoise)
                {
                    EXPECT_LE (r.shortTermSpread, shortTermSpreadLimitLu);
                }
                if (c.limiterOn && r.peakWithoutMatchDb <= juce::Decibels::gainToDecibels (Limiter::ceiling))
                {
                    EXPECT_LE (r.outputPeakDb, juce::Decibels::gainToDecibels (Limiter::ceiling));
                }
            }
}
} // namespace
} // namespace tolvar
