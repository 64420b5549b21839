/*
 * Paints the dialogs' text fields as rounded rectangles in the editor's background colour,
 * outlined in white only while focus is in the editor or one of its children.
 */
#include "OrvDialogLookAndFeel.h"

namespace tolvar
{

void OrvDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                     juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height), cornerRadius);
}

void OrvDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                  juce::TextEditor& editor)
{
    if (! editor.hasKeyboardFocus (true))
        return;

    g.setColour (juce::Colours::white);
    // The half-pixel inset on each side places the stroke's centre line within the width by height
    // area.
    g.drawRoundedRectangle (0.5f, 0.5f, static_cast<float> (width) - 1.0f, static_cast<float> (height) - 1.0f,
                            cornerRadius, 2.0f);
}

} // namespace tolvar
