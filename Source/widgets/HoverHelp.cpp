/*
 * Shows a help card for the control under a resting pointer. Mouse events from the whole watched
 * area, and keys from the area and from each added control, arrive here. pointerAt picks the
 * helped control and restarts the rest, while clicks, drags, wheel and keys dismiss the card. A 50
 * ms timer runs step, which shows the card once the rest has lasted restMs and then tracks the
 * value. layOutFor measures with the same fonts and wrapping that paint draws with.
 */
#include "HoverHelp.h"

#include "EmbeddedFonts.h"
#include "Palette.h"
#include "PanelPainter.h"
#include "WidgetClock.h"

namespace tolvar
{
namespace
{
// Card padding, name-to-description gap, gap to the control and margin from the area's edges, in
// pixels; descriptions wrap at maxTextWidth.
constexpr int paddingX = 12, paddingY = 9, lineGap = 4, gapToControl = 8, marginInArea = 6;
constexpr float maxTextWidth = 280.0f;

juce::Font nameFont() { return makeFont (EmbeddedFace::MontserratBold, 14.0f); }
juce::Font valueFont() { return makeFont (EmbeddedFace::MontserratMedium, 14.0f); }
juce::Font descriptionFont() { return makeFont (EmbeddedFace::MontserratMedium, 13.0f); }

// The description wrapped to a width, as drawMultiLineText wraps it.
juce::GlyphArrangement wrapped (const juce::String& text, float width)
{
    juce::GlyphArrangement glyphs;
    const auto font = descriptionFont();
    // Putting the first baseline at the ascent puts the text's top at y 0, so the bounding box's
    // bottom is the text height and paint only has to move the glyphs down.
    glyphs.addJustifiedText (font, text, 0.0f, font.getAscent(), width, juce::Justification::left); // from y 0 down
    return glyphs;
}
} // namespace

HoverHelp::HoverHelp()
{
    // Not hit-tested, so the card is never an event's component and the pointer reaches whatever
    // lies beneath it.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    setAccessible (false);
    setOpaque (false);
    setVisible (false);
}

HoverHelp::~HoverHelp()
{
    stopTimer();
    if (auto* a = area.getComponent())
    {
        a->removeMouseListener (this);
        a->removeKeyListener (this);
    }
    // SafePointers of deleted controls read null, so only living controls are unhooked.
    for (auto& component : listenedTo)
        if (component != nullptr)
            component->removeKeyListener (this);
}

void HoverHelp::watch (juce::Component& watchedArea)
{
    area = &watchedArea;
    watchedArea.addMouseListener (this, true);
    watchedArea.addKeyListener (this);
}

void HoverHelp::add (juce::Component& control, Entry entry)
{
    entries[&control] = std::move (entry);
    // Keys the control uses itself (a knob's arrows) never reach the area: listen to them here too.
    control.addKeyListener (this);
    listenedTo.add (&control);
}

const HoverHelp::Entry* HoverHelp::entryFor (juce::Component& control) const
{
    const auto found = entries.find (&control);
    return found != entries.end() ? &found->second : nullptr;
}

juce::Component* HoverHelp::helpedControlAt (juce::Component* component) const
{
    // Walks from the component under the pointer up to, but not including, the area; the innermost
    // helped control wins.
    for (auto* c = component; c != nullptr && c != area.getComponent(); c = c->getParentComponent())
        if (entries.count (c) > 0)
            return c;
    return nullptr;
}

//==============================================================================
void HoverHelp::pointerAt (const juce::MouseEvent& e)
{
    // A held button means pressing or dragging, which must neither switch the target nor restart
    // the rest.
    if (e.mods.isAnyMouseButtonDown())
        return;

    auto* control = helpedControlAt (e.eventComponent);
    const auto position = e.getScreenPosition().toFloat();

    if (control != target.getComponent())
    {
        hide();
        target = control;
        // Coming back to the dismissed control keeps it dismissed; any other control, or none,
        // clears it.
        if (control != dismissed.getComponent())
            dismissed = nullptr;
        restStartMs = WidgetClock::now();
        restPosition = position;
        if (control != nullptr && dismissed == nullptr)
            startTimer (tickMs);
        return;
    }

    // Moving on the same control starts the rest again, until the help shows.
    if (! isVisible() && position.getDistanceFrom (restPosition) > stillPixels)
    {
        restStartMs = WidgetClock::now();
        restPosition = position;
    }
}

void HoverHelp::mouseEnter (const juce::MouseEvent& e) { pointerAt (e); }
void HoverHelp::mouseMove (const juce::MouseEvent& e) { pointerAt (e); }

void HoverHelp::mouseExit (const juce::MouseEvent& e)
{
    // Leaving the control (or the area) ends its help; entering the next control starts its own.
    if (e.eventComponent == target.getComponent() || e.eventComponent == area.getComponent())
    {
        hide();
        target = nullptr;
        dismissed = nullptr;
    }
}

void HoverHelp::mouseDown (const juce::MouseEvent&) { dismiss(); }
void HoverHelp::mouseDrag (const juce::MouseEvent&) { dismiss(); }
void HoverHelp::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) { dismiss(); }

bool HoverHelp::keyPressed (const juce::KeyPress&, juce::Component*)
{
    dismiss();
    return false; // the key still does what it does
}

void HoverHelp::dismiss()
{
    hide();
    dismissed = target;
}

void HoverHelp::hide()
{
    stopTimer();
    setVisible (false);
}

//==============================================================================
void HoverHelp::step()
{
    auto* control = target.getComponent();
    // hide stops the timer, and pointerAt restarts it only when the control under the pointer
    // changes, so after any of these the help stays away until the pointer reaches another
    // control.
    if (control == nullptr || dismissed != nullptr || (isBlocked && isBlocked()) || ! control->isShowing())
    {
        hide();
        return;
    }

    if (isVisible())
    {
        // Re-laid out only on a change, since the value's width is part of the card's width.
        const auto value = currentValue();
        if (value != shownValue)
        {
            shownValue = value;
            layOutFor (*control);
            repaint();
        }
        return;
    }

    // restStartMs + restMs may wrap like the tick itself, so the comparison is left to
    // WidgetClock::hasPassed.
    if (WidgetClock::hasPassed (restStartMs + (juce::uint32) restMs, WidgetClock::now()))
        show();
}

juce::String HoverHelp::currentValue() const
{
    if (auto* control = target.getComponent())
        if (auto* entry = entryFor (*control); entry != nullptr && entry->value)
            return entry->value();
    return {};
}

void HoverHelp::show()
{
    auto* control = target.getComponent();
    if (control == nullptr || area == nullptr)
        return;

    shownValue = currentValue();
    layOutFor (*control);
    setVisible (true);
    toFront (false);
    startTimer (tickMs); // keeps the value current and notices a dialog or list opening
}

// The card's size from its text, placed below the control (above it when there is no room), inside
// the area.
void HoverHelp::layOutFor (juce::Component& control)
{
    auto* entry = entryFor (control);
    if (entry == nullptr || area == nullptr)
        return;

    const auto headWidth = nameFont().getStringWidthFloat (entry->name)
                         + (shownValue.isEmpty() ? 0.0f : 10.0f + valueFont().getStringWidthFloat (shownValue));
    // Example: a 150 px head and a 420 px one-line description give min(280, 420) = 280, so the
    // description wraps and the card is 280 + 24 = 304 wide.
    const auto textWidth = juce::jmin (maxTextWidth,
                                       juce::jmax (headWidth, descriptionFont().getStringWidthFloat (entry->description)));
    const auto description = wrapped (entry->description, textWidth).getBoundingBox (0, -1, true);

    const auto width = (int) std::ceil (textWidth) + 2 * paddingX;
    const auto height = 2 * paddingY + (int) std::ceil (nameFont().getHeight()) + lineGap
                      + (int) std::ceil (description.getBottom());

    const auto bounds = area->getLocalArea (&control, control.getLocalBounds());
    auto y = bounds.getBottom() + gapToControl;
    // Example: in an area 400 high, with a control from y 300 to 340 and an 80 px card, 348 + 80
    // passes 394, so the card goes above at 300 − 8 − 80 = 212.
    if (y + height > area->getHeight() - marginInArea)
        y = bounds.getY() - gapToControl - height;
    y = juce::jlimit (marginInArea, juce::jmax (marginInArea, area->getHeight() - marginInArea - height), y);
    // Centred under the control and clamped the same way: a 200 px card centred at 590 in a 600 px
    // area moves to x 394.
    const auto x = juce::jlimit (marginInArea, juce::jmax (marginInArea, area->getWidth() - marginInArea - width),
                                 bounds.getCentreX() - width / 2);
    setBounds (x, y, width, height);
}

void HoverHelp::paint (juce::Graphics& g)
{
    auto* control = target.getComponent();
    auto* entry = control != nullptr ? entryFor (*control) : nullptr;
    if (entry == nullptr)
        return;

    auto style = withDenseFill (modalPanelStyle());
    style.cornerRadius = 10.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);

    const auto textArea = getLocalBounds().reduced (paddingX, paddingY);
    const auto headHeight = (int) std::ceil (nameFont().getHeight());
    const auto head = textArea.withHeight (headHeight);

    g.setColour (juce::Colours::white);
    g.setFont (nameFont());
    g.drawText (entry->name, head, juce::Justification::centredLeft, true);

    if (shownValue.isNotEmpty())
    {
        g.setColour (Palette::pink);
        g.setFont (valueFont());
        g.drawText (shownValue, head, juce::Justification::centredRight, true);
    }

    // Wrapped at the text area's width, which is the ceiling of layOutFor's textWidth, so lines
    // break where they were measured.
    auto description = wrapped (entry->description, (float) textArea.getWidth());
    description.moveRangeOfGlyphs (0, -1, (float) textArea.getX(), (float) (head.getBottom() + lineGap));
    g.setColour (Palette::offWhite.withAlpha (0.9f));
    description.draw (g);
}
} // namespace tolvar
