#pragma once

#include "OrvGlobalLNF.h"

namespace tolvar
{

// The in-window dialogs: rounded text fields with a white outline while focused, and no window chrome.
class OrvDialogLookAndFeel : public OrvGlobalLNF
{
public:
    static constexpr float cornerRadius = 12.0f;

    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                    juce::ResizableWindow&) override {}
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int,
                                     const juce::Image*, bool) override {}
};

} // namespace tolvar
