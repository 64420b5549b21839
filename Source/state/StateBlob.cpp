/*
 * Turns a SessionState into the host's binary state blob and reads such a blob back into a
 * RestoredState. writeStateBlob builds one TolvarState element: flags as "1"/"0" attributes, each
 * slot's MemoryBlock as text inside STATE_A and STATE_B, grit tuning and the optional flags only
 * when they differ from their defaults, and a UI child with both slots' records, all wrapped by
 * copyXmlToBinary. readStateBlob parses through safexml::parseBinary and turns every missing piece
 * into its default or an absent optional, so a blob lacking any attribute or child still loads.
 * readFlag, declared in the header, decides each flag without building the integer.
 */
#include "state/StateBlob.h"

#include "core/PluginInfo.h"
#include "state/BaselineText.h"
#include "state/BlockText.h"
#include "state/SafeXml.h"

#include <charconv>

namespace tolvar
{
namespace
{
const char* flagText (bool value) { return value ? "1" : "0"; }

// The grit tuning values in the root, by the names the renderer's --set knows them by.
struct TuningField
{
    const char* attribute;
    // A pointer to member, so this one table drives both writeTuning and readTuning for every
    // field.
    float GritTuning::*value;
};

constexpr TuningField tuningFields[] {
    { "gritDrive", &GritTuning::drive },         { "gritMix", &GritTuning::mix },
    { "gritFreqLimit", &GritTuning::freqLimit }, { "gritHighPassRatio", &GritTuning::highPassRatio },
    { "gritLowPassRatio", &GritTuning::lowPassRatio }, { "gritBias", &GritTuning::bias },
};

// The shortest text that reads back as exactly the same float.
juce::String exactText (float value)
{
    char text[32] {};
    // to_chars without a precision gives the shortest text that parses back to the same float,
    // e.g. 0.1f becomes "0.1" rather than "0.100000001"; stopping one character short leaves a
    // zero after the text in the zeroed buffer.
    const auto written = std::to_chars (std::begin (text), std::end (text) - 1, value);
    return juce::String (text, (size_t) (written.ptr - text));
}

void writeTuning (juce::XmlElement& root, const GritTuning& grit)
{
    const GritTuning defaults;
    for (const auto& field : tuningFields)
        if (grit.*field.value != defaults.*field.value)
            root.setAttribute (field.attribute, exactText (grit.*field.value));
}

// A value that is not a plain finite number keeps its default; range limits are the settings' own.
GritTuning readTuning (const juce::XmlElement& root)
{
    GritTuning grit;
    for (const auto& field : tuningFields)
    {
        const auto text = root.getStringAttribute (field.attribute).trim().toStdString();
        float value = 0.0f;
        const auto read = std::from_chars (text.data(), text.data() + text.size(), value);
        // The whole trimmed text must be consumed and the result finite: "0.5" is taken, while
        // "0.5dB", "inf" or a missing attribute (empty text) leave the default.
        if (read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite (value))
            grit.*field.value = value;
    }
    return grit;
}

std::unique_ptr<juce::XmlElement> slotElement (const char* tag, const juce::MemoryBlock& block)
{
    auto element = std::make_unique<juce::XmlElement> (tag);
    element->addChildElement (juce::XmlElement::createTextElement (blockToText (block)));
    return element;
}

std::unique_ptr<juce::XmlElement> recordsElement (const SessionSlots& session)
{
    const auto& a = session.slots[0].info;
    const auto& b = session.slots[1].info;

    auto ui = std::make_unique<juce::XmlElement> ("UI");
    ui->setAttribute ("presetAPath", a.presetKey);
    ui->setAttribute ("presetBPath", b.presetKey);
    // The key goes under both names; readKey prefers the Path name, then the other one, then
    // defaultPresetKey.
    ui->setAttribute ("presetA", a.presetKey);
    ui->setAttribute ("presetB", b.presetKey);
    ui->setAttribute ("dirtyA", flagText (a.dirty));
    ui->setAttribute ("dirtyB", flagText (b.dirty));
    ui->setAttribute ("hasBaselineA", flagText (a.hasBaseline));
    ui->setAttribute ("hasBaselineB", flagText (b.hasBaseline));
    ui->setAttribute ("baselineA01", baselineToText (a.baseline));
    ui->setAttribute ("baselineB01", baselineToText (b.baseline));
    return ui;
}

juce::String readKey (const juce::XmlElement& ui, const char* pathName, const char* legacyName)
{
    if (ui.hasAttribute (pathName))
        return ui.getStringAttribute (pathName);
    if (ui.hasAttribute (legacyName))
        return ui.getStringAttribute (legacyName);
    return defaultPresetKey;
}

SlotInfo readRecord (const juce::XmlElement& ui, char slotLetter)
{
    const juce::String s = juce::String::charToString (slotLetter);
    SlotInfo info;
    // toRawUTF8 points into temporary Strings that live until the end of this full expression,
    // which covers the readKey call.
    info.presetKey = readKey (ui, ("preset" + s + "Path").toRawUTF8(), ("preset" + s).toRawUTF8());
    info.dirty = readFlag (ui, ("dirty" + s).toRawUTF8(), false);
    info.hasBaseline = readFlag (ui, ("hasBaseline" + s).toRawUTF8(), false);
    info.baseline = baselineFromText (ui.getStringAttribute ("baseline" + s + "01"));
    return info;
}

std::optional<juce::MemoryBlock> readSlotBlock (const juce::XmlElement& root, const char* tag)
{
    if (auto* child = root.getChildByName (tag))
        return blockFromText (child->getAllSubText());
    return std::nullopt;
}
} // namespace

bool readFlag (const juce::XmlElement& element, const char* name, bool valueIfMissing)
{
    if (! element.hasAttribute (name))
        return valueIfMissing;

    auto p = element.getStringAttribute (name).getCharPointer();
    p.incrementToEndOfWhitespace();
    // A minus cannot change whether the integer is zero: "-3" reads true, "00" false, "0x5" false
    // because 'x' ends the digits, and "" false.
    if (*p == '-')
        ++p;

    // Any non-zero digit makes the integer non-zero; leading zeros do not.
    for (; p.isDigit(); ++p)
        if (*p != '0')
            return true;
    return false;
}

juce::MemoryBlock writeStateBlob (const SessionState& state)
{
    juce::XmlElement root ("TolvarState");
    root.setAttribute ("isStateA", flagText (state.slots.isStateA));
    root.setAttribute ("uiShortcutsEnabled", flagText (state.uiShortcutsEnabled));
    root.setAttribute ("bassResoPostDrive", flagText (state.bassResoPostDrive));

    root.addChildElement (slotElement ("STATE_A", state.slots.slots[0].block).release());
    root.addChildElement (slotElement ("STATE_B", state.slots.slots[1].block).release());
    root.setAttribute ("pluginVersion", info::version);
    root.setAttribute ("bypassOn", flagText (state.bypassOn));
    if (state.hq)
        root.setAttribute ("hq", flagText (true));
    if (state.v3Enabled)
        root.setAttribute ("v3Enabled", flagText (true));
    writeTuning (root, state.grit);
    if (state.match)
        root.setAttribute ("match", flagText (true));
    root.addChildElement (recordsElement (state.slots).release());

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (root, blob);
    return blob;
}

std::optional<RestoredState> readStateBlob (const void* data, size_t sizeInBytes)
{
    const auto root = safexml::parseBinary (data, sizeInBytes);
    if (root == nullptr || ! root->hasTagName ("TolvarState"))
        return std::nullopt;

    RestoredState state;
    state.blocks[0] = readSlotBlock (*root, "STATE_A");
    state.blocks[1] = readSlotBlock (*root, "STATE_B");
    // Missing shortcut and bass reso attributes read as on, matching SessionState's defaults.
    state.uiShortcutsEnabled = readFlag (*root, "uiShortcutsEnabled", true);
    state.bassResoPostDrive = readFlag (*root, "bassResoPostDrive", true);
    // Left empty when the attribute is missing, so the caller can tell an old blob from one saved
    // with bypass off.
    if (root->hasAttribute ("bypassOn"))
        state.bypassOn = readFlag (*root, "bypassOn", false);
    state.hq = readFlag (*root, "hq", false);
    state.v3Enabled = readFlag (*root, "v3Enabled", false);
    state.grit = readTuning (*root);
    state.match = readFlag (*root, "match", false);

    if (auto* ui = root->getChildByName ("UI"))
        state.records = std::array<SlotInfo, 2> { readRecord (*ui, 'A'), readRecord (*ui, 'B') };

    state.isStateA = root->getBoolAttribute ("isStateA", true);
    return state;
}
} // namespace tolvar
