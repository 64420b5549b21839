#include "ProcessorSetup.h"

#include "RenderError.h"
#include "SessionActions.h"

#include <functional>
#include <map>

namespace tolvar::render
{
namespace
{
std::optional<double> parseChoice (juce::RangedAudioParameter& parameter, const std::string& text)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        const auto index = choice->choices.indexOf (juce::String (text), true);
        if (index >= 0)
            return index;
    }
    return std::nullopt;
}

std::string knownParameterIds()
{
    std::string list;
    for (auto* id : ids::all)
        list += (list.empty() ? "" : ", ") + std::string (id);
    return list;
}
} // namespace

std::string applyParameter (TolvarAudioProcessor& processor, const std::string& id, const std::string& valueText)
{
    auto* parameter = processor.parameters.getParameter (juce::String (id));
    if (parameter == nullptr)
        return "unknown parameter '" + id + "' (known: " + knownParameterIds() + ")";

    auto value = parseChoice (*parameter, valueText);
    if (! value)
        value = parseNumber (valueText);
    if (! value)
        return "value of parameter '" + id + "' is not a number: '" + valueText + "'";

    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) *value));
    return {};
}

std::string applySetting (TolvarAudioProcessor& processor, const std::string& name, const std::string& valueText)
{
    auto& s = processor.settings;
    using Setter = std::function<void (double)>;
    const std::map<std::string, Setter> setters {
        { "bassResoPostDrive", [&] (double v) { s.bassResoPostDrive = v >= 0.5; } },
        { "v3Enabled", [&] (double v) { s.v3Enabled = v >= 0.5; } },
        { "hq", [&] (double v) { s.hq = v >= 0.5; } },
        { "match", [&] (double v) { s.match = v >= 0.5; } },
        { "gritDrive", [&] (double v) { s.setGritDrive ((float) v); } },
        { "gritMix", [&] (double v) { s.setGritMix ((float) v); } },
        { "gritFreqLimit", [&] (double v) { s.setGritFreqLimit ((float) v); } },
        { "gritHighPassRatio", [&] (double v) { s.setGritHighPassRatio ((float) v); } },
        { "gritLowPassRatio", [&] (double v) { s.setGritLowPassRatio ((float) v); } },
        { "gritBias", [&] (double v) { s.setGritBias ((float) v); } },
    };

    const auto setter = setters.find (name);
    if (setter == setters.end())
    {
        std::string known;
        for (const auto& [key, _] : setters)
            known += (known.empty() ? "" : ", ") + key;
        return "unknown setting '" + name + "' (known: " + known + ")";
    }

    const auto value = parseNumber (valueText);
    if (! value)
        return "value of setting '" + name + "' is not a number: '" + valueText + "'";

    setter->second (*value);
    return {};
}

std::unique_ptr<TolvarAudioProcessor> makeProcessor (const RenderOptions& options, int numChannels, Warnings warnings)
{
    auto processor = std::make_unique<TolvarAudioProcessor>();
    const auto layout = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    if (! processor->setBusesLayout (buses))
        throw RenderError { "the processor refused a " + std::to_string (numChannels) + "-channel layout" };

    const bool report = warnings == Warnings::report;
    if (! options.stateInPath.empty())
        restoreStateFile (*processor, options.stateInPath, report);

    if (! options.presetPath.empty())
        applyPresetPath (*processor, options.presetPath, report);

    if (! options.presetKey.empty())
        loadPresetKey (*processor, options.presetKey);

    for (const auto& [id, value] : options.params)
        if (auto error = applyParameter (*processor, id, value); ! error.empty())
            throw RenderError { error, 2 };

    for (const auto& [name, value] : options.settings)
        if (auto error = applySetting (*processor, name, value); ! error.empty())
            throw RenderError { error, 2 };
    return processor;
}
} // namespace tolvar::render
