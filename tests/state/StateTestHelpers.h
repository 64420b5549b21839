#pragma once

#include "support/ScratchFolder.h"
#include "core/TolvarAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Small helpers shared by the state tests.
namespace tolvar::testing
{
inline float realValue (TolvarAudioProcessor& p, const char* paramId)
{
    return p.parameters.getRawParameterValue (paramId)->load();
}

inline void setRealValue (TolvarAudioProcessor& p, const char* paramId, float value)
{
    auto* parameter = p.parameters.getParameter (paramId);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

inline juce::MemoryBlock saveState (TolvarAudioProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    return blob;
}

inline void restoreState (TolvarAudioProcessor& p, const juce::MemoryBlock& blob)
{
    p.setStateInformation (blob.getData(), (int) blob.getSize());
}

inline std::unique_ptr<juce::XmlElement> blobXml (const juce::MemoryBlock& blob)
{
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

// A state blob committed under tests/data/state, written by an earlier version; empty if missing.
inline juce::MemoryBlock committedStateBlob (const char* fileName)
{
    juce::MemoryBlock blob;
    juce::File (TOLVAR_TEST_DATA_DIR).getChildFile ("state").getChildFile (fileName).loadFileAsData (blob);
    return blob;
}

inline juce::MemoryBlock xmlBlob (const juce::String& text)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), blob);
    return blob;
}

// New processors start from the factory Default preset; tests start from the built-in defaults.
inline void setAllToDefaults (TolvarAudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
}

// A fresh folder under the temporary directory, deleted with the object.
struct TempFolder
{
    juce::File dir = tolvar::testing::uniqueTempFolder ("tolvar-state-test");
    TempFolder() { dir.createDirectory(); }
    ~TempFolder() { dir.deleteRecursively(); }

    juce::File write (const juce::String& name, const juce::String& text) const
    {
        auto f = dir.getChildFile (name);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }
};

inline juce::String paramXml (const juce::String& id, const juce::String& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

inline juce::String bareFile (const juce::String& params)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TolvarParams>" + params + "</TolvarParams>\n";
}
} // namespace tolvar::testing
