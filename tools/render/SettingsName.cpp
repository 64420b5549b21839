#include "SettingsName.h"

namespace tolvar::render
{
SettingsName nameSettings (const RenderOptions& options, const TolvarAudioProcessor& processor)
{
    juce::String base = juce::String::fromUTF8 (options.presetKey.c_str());
    if (base.isEmpty())
    {
        const auto slot = processor.getSlotInfo (processor.isStateA() ? 0 : 1);
        if (! slot.dirty)
            base = slot.presetKey;
    }

    juce::StringArray changes;
    if (! options.presetPath.empty())
        changes.add ("preset file " + juce::File::createFileWithoutCheckingPath (options.presetPath).getFileName());
    for (const auto& [id, value] : options.params)
        changes.add (juce::String (id) + "=" + juce::String (value));
    for (const auto& [name, value] : options.settings)
        changes.add (juce::String (name) + "=" + juce::String (value));

    if (changes.isEmpty() && base.isNotEmpty())
        return { base, {} };

    const auto from = base.isNotEmpty() ? "from " + base : juce::String ("from a changed state");
    return { "custom settings", changes.isEmpty() ? from : from + ", with " + changes.joinIntoString (", ") };
}
} // namespace tolvar::render
