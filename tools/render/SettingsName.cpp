/*
 * Decides what to call the rendered settings from the options and the active slot's key and dirty
 * flag: the plain key for an unchanged preset, otherwise "custom settings" with what was changed.
 */
#include "SettingsName.h"

namespace tolvar::render
{
SettingsName nameSettings (const RenderOptions& options, const TolvarAudioProcessor& processor)
{
    const auto slot = processor.getSlotInfo (processor.isStateA() ? 0 : 1);
    // A --preset-key on the command line names the base; otherwise the active slot's own key does.
    const auto base = options.presetKey.empty() ? slot.presetKey : juce::String::fromUTF8 (options.presetKey.c_str());

    juce::StringArray changes;
    // Changes are listed preset file first, then each --param, then each --set, in command-line
    // order and with the values as typed.
    if (! options.presetPath.empty())
        changes.add ("preset file " + juce::File::createFileWithoutCheckingPath (options.presetPath).getFileName());
    for (const auto& [id, value] : options.params)
        changes.add (juce::String (id) + "=" + juce::String (value));
    for (const auto& [name, value] : options.settings)
        changes.add (juce::String (name) + "=" + juce::String (value));

    // With nothing listed and a clean slot, the base key alone is the name and the detail stays
    // empty.
    if (changes.isEmpty() && ! slot.dirty)
        return { base, {} };

    // A slot restored edited from --state-in has no changes of its own to list.
    const auto from = "from " + base;
    return { "custom settings", changes.isEmpty() ? from + ", edited" : from + ", with " + changes.joinIntoString (", ") };
}
} // namespace tolvar::render
