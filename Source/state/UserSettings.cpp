/*
 * Reads and writes the user's small settings XML file, which holds only the zoom. Every read goes
 * through read(), which gives null for an empty location, a file readRegularFile will not read
 * within maxSettingsBytes, unparsable text or another root tag; zoomPercent turns that null into
 * the default. setZoomPercent rereads the file and changes only the zoom attribute before an
 * atomic write.
 */
#include "state/UserSettings.h"

#include "core/PluginInfo.h"
#include "state/AtomicFile.h"
#include "state/PresetLibrary.h"
#include "state/SafeFileRead.h"
#include "state/SafeXml.h"

namespace tolvar
{
namespace
{
constexpr const char* rootTag = "TolvarSettings";
constexpr const char* zoomAttribute = "zoom";
// A settings file is a few dozen bytes; anything far larger is not ours.
constexpr juce::int64 maxSettingsBytes = 64 * 1024;
} // namespace

UserSettings::UserSettings (juce::File settingsFile) : location (std::move (settingsFile)) {}

juce::File UserSettings::defaultFile()
{
    const auto presets = PresetLibrary::defaultPresetsRoot (info::name);
    if (presets == juce::File())
        return {};
    // In the presets folder's parent, next to it.
    return presets.getSiblingFile ("Settings.xml");
}

std::unique_ptr<juce::XmlElement> UserSettings::read() const
{
    if (location == juce::File())
        return nullptr;

    const auto bytes = readRegularFile (location, maxSettingsBytes);
    if (! bytes.has_value())
        return nullptr;

    auto xml = safexml::parse (bytes->toString());
    if (xml == nullptr || ! xml->hasTagName (rootTag))
        return nullptr;
    return xml;
}

bool UserSettings::write (const juce::XmlElement& xml) const
{
    if (location == juce::File() || ! prepareParentFolder (location))
        return false;

    juce::MemoryOutputStream text;
    xml.writeTo (text);
    return writeFileAtomically (location, text.getData(), text.getDataSize());
}

int UserSettings::zoomPercent() const
{
    const auto xml = read();
    if (xml == nullptr)
        return defaultZoomPercent;

    const auto text = xml->getStringAttribute (zoomAttribute).trim();
    // Only one to four plain digits count: "125" gives 125 and "0" gives 0, while "-5", "12.5" or
    // "12345" give the default; four digits keep getIntValue far from overflow.
    if (! text.containsOnly ("0123456789") || text.isEmpty() || text.length() > 4)
        return defaultZoomPercent;
    return text.getIntValue();
}

bool UserSettings::setZoomPercent (int percent)
{
    auto xml = read();
    // When the file cannot be read, for instance when damaged, it is replaced by a root holding
    // only the zoom.
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> (rootTag);
    xml->setAttribute (zoomAttribute, percent);
    return write (*xml);
}
} // namespace tolvar
