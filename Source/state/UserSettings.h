#pragma once

#include <juce_core/juce_core.h>

namespace tolvar
{
// What belongs to the user rather than to a project or a preset, in one small XML file beside the
// presets folder: the editor's zoom. A project opened on another screen must not bring its own
// window size, so none of this is in the host state or in presets.
//
// Reading never fails: a missing, unreadable or damaged file gives the defaults. Writing replaces
// the file atomically and keeps attributes it does not know (written by a newer version).
class UserSettings
{
public:
    static constexpr int defaultZoomPercent = 100;

    explicit UserSettings (juce::File settingsFile = defaultFile());

    // "Settings.xml" beside the presets folder (which TOLVAR_PRESETS_ROOT may move); none when
    // the system names no folder for application data.
    static juce::File defaultFile();

    const juce::File& file() const noexcept { return location; }

    // The remembered zoom in percent, or the default when nothing usable is stored.
    int zoomPercent() const;
    bool setZoomPercent (int percent);

private:
    std::unique_ptr<juce::XmlElement> read() const;
    bool write (const juce::XmlElement&) const;

    juce::File location;
};
} // namespace tolvar
