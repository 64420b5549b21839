#pragma once

// The plug-in's own state inside the state a host saved: read it out, or put another in its
// place. JUCE's VST3 host keeps the plug-in's component state, followed by the wrapper's private
// data, as text in its XML; its LV2 host keeps the state as one string literal.

#include "HostedPlugin.h"

namespace tolvar::hosttest
{
namespace detail
{
// Where the plug-in's state lies in an LV2 host state: the characters between the quotes.
inline juce::Range<int> lv2StateText (const juce::String& hostState)
{
    const auto start = hostState.indexOf (":StateString> \"") + 15;
    const auto end = hostState.indexOfChar (start, '"');
    EXPECT_TRUE (start >= 15 && end > start) << "no state string in " << hostState;
    return { start, std::max (start, end) };
}

// The VST3 component state, decoded, and the length of the plug-in's part at its start.
struct Vst3ComponentState
{
    std::unique_ptr<juce::XmlElement> xml;
    juce::MemoryBlock stream;
    size_t pluginLength = 0;
};

inline Vst3ComponentState vst3ComponentState (const juce::MemoryBlock& hostState)
{
    Vst3ComponentState state;
    state.xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = state.xml != nullptr ? state.xml->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
    {
        ADD_FAILURE() << "no component state";
        return state;
    }
    state.stream.fromBase64Encoding (component->getAllSubText());
    // copyXmlToBinary's wrapper: a magic number, the text length, the text and a zero byte.
    state.pluginLength = std::min (state.stream.getSize(), 9 + (size_t) state.stream.getBitRange (32, 32));
    return state;
}
} // namespace detail

inline juce::MemoryBlock pluginStateOf (const FormatCase& format, const juce::MemoryBlock& hostState)
{
    if (format.valuesTravelWithBlocks)
    {
        const auto text = hostState.toString();
        juce::MemoryBlock plugin;
        plugin.fromBase64Encoding (text.substring (detail::lv2StateText (text).getStart(), detail::lv2StateText (text).getEnd()));
        return plugin;
    }

    const auto state = detail::vst3ComponentState (hostState);
    return { state.stream.getData(), state.pluginLength };
}

inline juce::MemoryBlock withPluginState (const FormatCase& format, const juce::MemoryBlock& hostState,
                                          const juce::MemoryBlock& pluginState)
{
    if (format.valuesTravelWithBlocks)
    {
        const auto text = hostState.toString();
        const auto range = detail::lv2StateText (text);
        const auto replaced = text.replaceSection (range.getStart(), range.getLength(), pluginState.toBase64Encoding());
        return { replaced.toRawUTF8(), replaced.getNumBytesAsUTF8() };
    }

    auto state = detail::vst3ComponentState (hostState);
    if (state.xml == nullptr || state.xml->getChildByName ("IComponent") == nullptr)
        return {};
    juce::MemoryBlock replaced (pluginState);
    replaced.append (static_cast<const char*> (state.stream.getData()) + state.pluginLength,
                     state.stream.getSize() - state.pluginLength);
    auto* component = state.xml->getChildByName ("IComponent");
    component->deleteAllChildElements();
    component->addTextElement (replaced.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*state.xml, result);
    return result;
}
} // namespace tolvar::hosttest
