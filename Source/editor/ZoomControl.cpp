/*
 * Builds the zoom row from three BarButtons side by side. The two end buttons report -1 or +1
 * through onStep, and the middle one only displays the level. The level shown and which steps are
 * offered change only through show(); nothing here changes the zoom itself.
 */
#include "editor/ZoomControl.h"

#include "editor/ColourSchemes.h"
#include "widgets/EmbeddedFonts.h"

namespace tolvar
{
namespace
{
constexpr int stepButtonWidth = 36;
constexpr float cornerRadius = 12.0f;

juce::Font rowFont() { return makeFont (EmbeddedFace::MontserratMedium, 15.0f); }

// A step that is not offered keeps its place in the bar but reads as unavailable.
const ColourScheme unavailableScheme { Palette::graphite, juce::Colours::white.withAlpha (0.3f), Palette::graphite };
} // namespace

ZoomControl::ZoomControl()
    : outButton ("-", rowFont()), levelDisplay ("ZOOM 100%", rowFont()), inButton ("+", rowFont())
{
    // leftEnd and its negation pick which corners are rounded, so the two end buttons round
    // opposite sides and the bar reads as one piece.
    styleStepButton (outButton, true);
    styleStepButton (inButton, false);
    // onStep is checked first, so a click before the owner sets it does nothing.
    outButton.onClick = [this] { if (onStep) onStep (-1); };
    inButton.onClick = [this] { if (onStep) onStep (+1); };
    outButton.setTitle ("ZOOM OUT");
    inButton.setTitle ("ZOOM IN");

    addAndMakeVisible (levelDisplay);
    levelDisplay.setFilledStyle();
    levelDisplay.setCustomColours (Palette::ink, juce::Colours::white);
    levelDisplay.setCornerRadius (0.0f);
    // The middle segment ignores clicks and keyboard focus: it is a display, not a control.
    levelDisplay.setInterceptsMouseClicks (false, false);
    levelDisplay.setWantsKeyboardFocus (false);
    levelDisplay.setTitle ("ZOOM LEVEL");

    setTitle ("ZOOM");
    setFocusContainerType (FocusContainerType::focusContainer);
    // Starts at 100% with only zooming in offered, until the owner calls show.
    show (100, false, true);
}

void ZoomControl::styleStepButton (BarButton& button, bool leftEnd)
{
    addAndMakeVisible (button);
    button.setFilledStyle();
    button.setCornerRadius (cornerRadius);
    button.setRoundedCorners (leftEnd, ! leftEnd, leftEnd, ! leftEnd);
    // Step buttons never take keyboard focus, whether by click or otherwise.
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}

void ZoomControl::show (int percent, bool canZoomOut, bool canZoomIn)
{
    levelDisplay.setButtonText ("ZOOM " + juce::String (percent) + "%");
    levelDisplay.setDescription (juce::String (percent) + "%");
    for (auto [button, offered] : { std::pair { &outButton, canZoomOut }, std::pair { &inButton, canZoomIn } })
    {
        button->setEnabled (offered);
        // A step that is not offered is disabled and drawn with the dim scheme, but keeps its
        // place in the bar.
        applyScheme (*button, offered ? linkOffScheme : unavailableScheme);
    }
}

void ZoomControl::resized()
{
    auto area = getLocalBounds();
    // Each end takes 36 units; the level display fills what lies between them.
    outButton.setBounds (area.removeFromLeft (stepButtonWidth));
    inButton.setBounds (area.removeFromRight (stepButtonWidth));
    levelDisplay.setBounds (area);
}
} // namespace tolvar
