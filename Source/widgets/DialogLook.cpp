/*
 * Holds the styling and placement that every dialog content shares: the fonts come from the
 * embedded faces, and the helpers set up the caption, title, message and buttons. The layout
 * helpers take sizes rather than reading them from a component, so a content calls them from its
 * own resized(). layoutButtons reads the cancel button's visibility, so a content must set that
 * visibility before it lays the buttons out.
 */
#include "DialogLook.h"

#include "EmbeddedFonts.h"
#include "Palette.h"

namespace tolvar::OrvDialog::DialogLook
{

juce::Font captionFont() { return makeFont (EmbeddedFace::MontserratBold, 16.0f); }

juce::Font textFont (float height) { return makeFont (EmbeddedFace::MontserratMedium, height); }

void styleCaption (juce::Label& label)
{
    label.setText (captionText, juce::dontSendNotification);
    label.setFont (captionFont());
    label.setColour (juce::Label::textColourId, Palette::cream);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setBorderSize ({}); // the label is exactly as wide as the caption text
}

void styleTitle (juce::Label& label, const juce::String& title)
{
    label.setText (title, juce::dontSendNotification);
    label.setFont (textFont());
    label.setColour (juce::Label::textColourId, Palette::cream);
    label.setJustificationType (juce::Justification::centredLeft);
}

void styleMessage (juce::Label& label, const juce::String& message, float fontHeight)
{
    label.setText (message, juce::dontSendNotification);
    label.setFont (textFont (fontHeight));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    // A scale of 1.0 stops the label from squeezing a long message horizontally.
    label.setMinimumHorizontalScale (1.0f);
}

void styleButton (BarButton& button)
{
    button.setFont (textFont());
    button.setFilledStyle();
    button.setAlwaysUseHoverColour();
    button.setBrightText (true);
    button.setDrawOutline (false);
    button.setCornerRadius (12.0f);
    button.setRoundedCorners (true, true, true, true);
    // This only gives the button a size; layoutButtons later sets its position.
    button.setSize (buttonWidth, buttonHeight);
}

void layoutHeader (juce::Label& caption, juce::Label& title, int contentWidth, int headerHeight)
{
    // Example: a 40 px header gives 28 px rows at y = 6, which leaves 6 px below.
    const int rowHeight = juce::jmax (0, headerHeight - 12);
    const int lineWidth = juce::jmax (0, contentWidth - 24);
    // The caption is clamped to the line width, so a narrow content never gives the title a
    // negative width.
    const int captionWidth = juce::jmin (lineWidth, (int) std::ceil (captionFont().getStringWidthFloat (captionText)));

    caption.setBounds (12, 6, captionWidth, rowHeight);
    title.setBounds (12 + captionWidth, 6, lineWidth - captionWidth, rowHeight);
}

void layoutButtons (BarButton& confirm, BarButton& cancel, int contentWidth, int contentHeight)
{
    const int y = contentHeight - buttonsFromBottom;
    const bool twoButtons = cancel.isVisible();
    // Example with a width of 480: with two buttons, x0 = (480 - 276) / 2 = 102 and cancel sits at
    // 250; with one, x0 = (480 - 128) / 2 = 176.
    const int x0 = (contentWidth - (twoButtons ? buttonPairWidth : buttonWidth)) / 2;

    confirm.setBounds (x0, y, buttonWidth, buttonHeight);
    cancel.setBounds (x0 + buttonWidth + buttonGap, y, buttonWidth, buttonHeight);
}

} // namespace tolvar::OrvDialog::DialogLook
