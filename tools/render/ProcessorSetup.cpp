/*
 * Builds processors for the renderer and applies the command line's parameter and setting
 * overrides. makeProcessor holds a process-wide mutex for the whole setup. It sets the bus layout,
 * resets both slots to the factory starting point, applies the state file, preset file and preset
 * key in that order, and then applies overrides and marks edits. applyParameter and applySetting
 * report bad input as returned text, which applyOverrides turns into a usage error.
 */
#include "ProcessorSetup.h"

#include "BuiltInPresets.h"
#include "Console.h"
#include "RenderError.h"
#include "SessionActions.h"
#include "SettingTable.h"

#include <mutex>

namespace tolvar::render
{
namespace
{
std::optional<double> parseChoice (juce::RangedAudioParameter& parameter, const std::string& text)
{
    // Only choice parameters accept a name. Passing true to indexOf ignores case, so a lower-case
    // choice name still matches; any other parameter, or an unknown name, falls back to number
    // parsing.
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

// Slot 0 is A and slot 1 is B.
int activeSlot (const TolvarAudioProcessor& processor) { return processor.isStateA() ? 0 : 1; }

void setChannels (TolvarAudioProcessor& processor, int numChannels)
{
    // Any channel count other than 1 asks for stereo.
    const auto layout = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    if (! processor.setBusesLayout (buses))
        throw RenderError { "the processor refused a " + std::to_string (numChannels) + "-channel layout" };
}

// A new processor starts from "Factory/Default", with both slots at it as a host finds them
// before anything is loaded.
void startFromFactoryDefault (TolvarAudioProcessor& processor, Warnings warnings)
{
    if (! presetsFolderIsUsable (processor))
    {
        if (warnings == Warnings::report)
            Console::standardError().warn (builtInPresetsWarning (processor));
        applyBuiltInFactoryPreset ("Factory/Default", processor);
    }
    // Slot B is captured from the current state, then each slot's baseline is captured, so later
    // edits are judged against this starting point.
    processor.getSlots().captureSlot (1);
    processor.captureBaseline (0);
    processor.captureBaseline (1);
}

void applyOverrides (TolvarAudioProcessor& processor, const RenderOptions& options)
{
    // Parameters are applied before settings, each in command-line order. The first bad one stops
    // with a usage exit code, leaving the earlier ones applied.
    for (const auto& [id, value] : options.params)
        if (auto error = applyParameter (processor, id, value); ! error.empty())
            throw RenderError { error, exitCode::usage };

    for (const auto& [name, value] : options.settings)
        if (auto error = applySetting (processor, name, value); ! error.empty())
            throw RenderError { error, exitCode::usage };
}

// An edit is judged as the plug-in judges one (the parameters' texts against the slot's
// baseline); a changed processor setting is an edit too.
void markEdits (TolvarAudioProcessor& processor, const ChainSettings& settingsBefore)
{
    const auto slot = activeSlot (processor);
    // updateDirty compares parameters only, so a change to settings alone leaves dirty false. The
    // check below then marks the slot edited, keeping its key and baseline, but only when the slot
    // has a baseline.
    processor.updateDirty (slot);
    const auto info = processor.getSlotInfo (slot);
    if (! info.dirty && info.hasBaseline && settingsDiffer (settingsBefore, processor.settings.snapshot()))
        processor.setSlotInfo (slot, info.presetKey, true, true, { info.baseline.begin(), info.baseline.end() });
}

std::mutex& setupLock()
{
    // A function-local static, created on first use and shared by every thread.
    static std::mutex lock;
    return lock;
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

    // The choice index or number is narrowed to float and normalised through the parameter's own
    // range before it is set.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) *value));
    return {};
}

std::string applySetting (TolvarAudioProcessor& processor, const std::string& name, const std::string& valueText)
{
    const auto& table = settingTable();
    // Names must match exactly, including case.
    const auto entry = std::find_if (table.begin(), table.end(), [&] (const SettingEntry& e) { return name == e.name; });
    if (entry == table.end())
        return "unknown setting '" + name + "' (known: " + settingNames() + ")";

    const auto value = parseNumber (valueText);
    if (! value)
        return "value of setting '" + name + "' is not a number: '" + valueText + "'";

    entry->set (processor.settings, *value);
    return {};
}

std::unique_ptr<TolvarAudioProcessor> makeProcessor (const RenderOptions& options, int numChannels, Warnings warnings)
{
    // Held until return, so it also covers state restoring and preset loading.
    const std::lock_guard<std::mutex> oneAtATime (setupLock());
    auto processor = std::make_unique<TolvarAudioProcessor>();
    setChannels (*processor, numChannels);
    startFromFactoryDefault (*processor, warnings);

    if (! options.stateInPath.empty())
        restoreStateFile (*processor, options.stateInPath);
    if (! options.presetPath.empty())
        applyPresetPath (*processor, options.presetPath);
    if (! options.presetKey.empty())
        loadPresetKey (*processor, options.presetKey);

    // Without a preset file or overrides the slots stay as restored or loaded: a restored slot
    // marked edited for a setting (which no comparison of values shows) keeps its mark.
    if (! options.params.empty() || ! options.settings.empty() || ! options.presetPath.empty())
    {
        // Taken before the overrides, so that markEdits can tell whether any setting changed.
        const auto settingsBefore = processor->settings.snapshot();
        applyOverrides (*processor, options);
        markEdits (*processor, settingsBefore);
    }
    return processor;
}
} // namespace tolvar::render
