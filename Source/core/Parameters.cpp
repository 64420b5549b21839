/*
 * Builds the plug-in's eighteen host parameters in three named groups. Frequency parameters use a
 * range that is linear in its lower half and logarithmic in its upper half. The phase flip
 * parameter gets its own text conversion, so typed text maps to on or off.
 */
#include "core/Parameters.h"

#include "core/ParameterIds.h"

#include <cmath>

namespace tolvar
{
juce::NormalisableRange<float> centredFrequencyRange (float start, float end, float centre)
{
    // Example with 10, 240 and 50 Hz: a proportion of 0.25 gives 10 + 0.5·40 = 30 Hz, and 0.75
    // gives 50·4.8^0.5, about 109.5 Hz.
    auto toPlain = [=] (float, float, float proportion)
    {
        // Clamping keeps proportions outside 0 to 1 at the range ends instead of extrapolating
        // past them.
        const auto p = juce::jlimit (0.0f, 1.0f, proportion);
        if (p <= 0.5f)
            return start + 2.0f * p * (centre - start);
        return centre * std::pow (end / centre, 2.0f * (p - 0.5f));
    };

    auto toNormalised = [=] (float, float, float value)
    {
        // Out-of-range values clamp to start or end. In the example range, 30 Hz maps back to
        // 0.5·20/40 = 0.25, so the two lambdas invert each other.
        const auto v = juce::jlimit (start, end, value);
        if (v <= centre)
            return 0.5f * (v - start) / (centre - start);
        return 0.5f + 0.5f * std::log (v / centre) / std::log (end / centre);
    };

    return { start, end, toPlain, toNormalised };
}

bool parsePolarityText (const juce::String& text)
{
    // "Off", and any text with neither substring such as "On", gives false.
    return text.containsIgnoreCase ("flip") || text.contains ("180");
}

namespace
{
using Param = juce::AudioProcessorParameter;

// Every parameter gets the version hint 0.
juce::ParameterID pid (const char* id) { return { id, 0 }; }

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name, float min, float max, float def)
{
    return std::make_unique<juce::AudioParameterFloat> (pid (id), name, min, max, def);
}

std::unique_ptr<juce::AudioParameterFloat> makeFrequency (const char* id, const char* name, float min, float max, float centre)
{
    // The default is the centre, which this range places at 0.5 normalised.
    return std::make_unique<juce::AudioParameterFloat> (pid (id), name, centredFrequencyRange (min, max, centre), centre);
}

std::unique_ptr<juce::AudioParameterBool> makePolarity()
{
    // The display text ignores the requested maximum length.
    auto toText = [] (bool on, int) { return juce::String (on ? "Flipped 180" : "Off"); };
    auto fromText = [] (const juce::String& text) { return parsePolarityText (text); };
    return std::make_unique<juce::AudioParameterBool> (pid (ids::wetPolarity), "Phase Flip", false,
                                                       juce::AudioParameterBoolAttributes()
                                                           .withStringFromValueFunction (toText)
                                                           .withValueFromStringFunction (fromText));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    // Each group uses "/" as its path separator.
    auto general = std::make_unique<juce::AudioProcessorParameterGroup> ("general", "General", "/");
    general->addChild (std::make_unique<juce::AudioParameterBool> (pid (ids::bypassOn), "Bypass", false),
                       makeFloat (ids::inputGain, "Input", -24.0f, 24.0f, 0.0f),
                       makeFloat (ids::outputGain, "Output", -36.0f, 36.0f, 0.0f),
                       makeFloat (ids::headroom, "Headroom", 0.0f, 1.0f, 0.5f));

    auto advanced = std::make_unique<juce::AudioProcessorParameterGroup> ("advanced", "Advanced", "/");
    // Trafo starts on. The delay steps in 0.01 ms with skew 1, so it is linear from 0 to 6 ms.
    // Limiter Mode defaults to index 0, OFF.
    advanced->addChild (std::make_unique<juce::AudioParameterBool> (pid (ids::trafoOn), "Trafo", true),
                        makePolarity(),
                        std::make_unique<juce::AudioParameterFloat> (pid (ids::msDelayForPhase), "Delay (ms)",
                                                                     juce::NormalisableRange<float> (0.0f, 6.0f, 0.01f, 1.0f, false), 0.0f),
                        makeFloat (ids::globalMix, "Global Mix", 0.0f, 100.0f, 100.0f),
                        std::make_unique<juce::AudioParameterChoice> (pid (ids::clipMode), "Limiter Mode",
                                                                      juce::StringArray { "OFF", "SAFE", "AGGRO" }, 0));

    auto character = std::make_unique<juce::AudioProcessorParameterGroup> ("character", "Character", "/");
    // LOW Frequency spans 10–240 Hz around 50 Hz, and HI Frequency spans 20 Hz–20 kHz around 2
    // kHz. Both Mix controls run 0 to 1, while Reso, Drive, Grit, Width and HI Drive run 0 to 100.
    character->addChild (makeFrequency (ids::bassFrequency, "LOW Frequency", 10.0f, 240.0f, 50.0f),
                         makeFloat (ids::bassAmplitude, "LOW Reso", 0.0f, 100.0f, 0.0f),
                         makeFloat (ids::bassDrive, "LOW Drive", 0.0f, 100.0f, 0.0f),
                         makeFloat (ids::bassDriveAmount, "LOW Mix", 0.0f, 1.0f, 1.0f),
                         makeFloat (ids::tol, "LOW Grit", 0.0f, 100.0f, 0.0f),
                         makeFrequency (ids::mainDriveFrequency, "HI Frequency", 20.0f, 20000.0f, 2000.0f),
                         makeFloat (ids::mainDriveQ, "HI Width", 0.0f, 100.0f, 50.0f),
                         makeFloat (ids::mainDriveSaturation, "HI Drive", 0.0f, 100.0f, 0.0f),
                         makeFloat (ids::mainDriveAmount, "HI Mix", 0.0f, 1.0f, 1.0f));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Groups are added general, advanced, character, which gives the host order listed in
    // ids::all.
    layout.add (std::move (general), std::move (advanced), std::move (character));
    return layout;
}
} // namespace tolvar
