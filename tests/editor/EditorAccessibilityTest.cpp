// What assistive technology finds in the editor: every control's name, role and value, and the
// keyboard focus moving through the controls in layout order.

#include "editor/EditorTestSupport.h"

namespace tolvar
{
namespace
{
// JUCE gives accessibility handlers only to components in a window.
class EditorAccessibility : public test::WindowedEditorFixture
{
protected:
    // Throws instead of returning null so that a control without a handler fails the test with its
    // title in the message, rather than crashing on the dereference in the caller.
    juce::AccessibilityHandler& handlerOf (const juce::String& title)
    {
        auto* handler = find (title).getAccessibilityHandler();
        if (handler == nullptr)
            throw std::runtime_error (("no accessibility handler for " + title).toStdString());
        return *handler;
    }

    juce::String valueOf (const juce::String& title)
    {
        auto* value = handlerOf (title).getValueInterface();
        return value != nullptr ? value->getCurrentValueAsString() : juce::String ("<none>");
    }
};

// One row of expected results: the title a screen reader announces, its role, and the text its
// value interface reports in a freshly opened editor.
struct AccessibleControl
{
    const char* title;
    juce::AccessibilityRole role;
    const char* value;
};

TEST_F (EditorAccessibility, EveryControlHasItsNameRoleAndValue)
{
    using Role = juce::AccessibilityRole;
    // The values are the defaults of a new processor, for example "0.00ms" for DELAY and "OFF" for
    // the limiter, so any change to a parameter's default or its text formatting shows up here.
    const AccessibleControl controls[] {
        { "FREQ LOW", Role::slider, "50 Hz" },      { "FREQ HI", Role::slider, "2000 Hz" },
        { "RESO", Role::slider, "0%" },             { "GRIT", Role::slider, "0%" },
        { "LOW MIX", Role::slider, "100%" },        { "HI MIX", Role::slider, "100%" },
        { "WIDTH", Role::slider, "50%" },           { "OUT", Role::slider, "0.0 dB" },
        { "LOW DRIVE", Role::slider, "0%" },        { "HI DRIVE", Role::slider, "0%" },
        { "INPUT", Role::slider, "0.0 dB" },        { "HEADROOM", Role::slider, "50%" },
        { "GLOBAL MIX", Role::slider, "100%" },     { "GRIT LIMIT", Role::slider, "180 Hz" },
        { "GRIT BIAS", Role::slider, "0.18" },      { "DELAY", Role::slider, "0.00ms" },
        { "BYP", Role::toggleButton, "Off" },       { "TRAFO", Role::toggleButton, "On" },
        { "POLARITY", Role::toggleButton, "Off" },  { "ADVANCED", Role::toggleButton, "Off" },
        { "LIMITER MODE", Role::button, "OFF" },    { "PRESET", Role::button, "Default" },
        { "SLOT A", Role::button, "A" },            { "SLOT B", Role::button, "B" },
        { "PREVIOUS PRESET", Role::button, "<" },   { "NEXT PRESET", Role::button, ">" },
        { "RESO ORDER", Role::button, "RESO AFTER" }, { "V3", Role::button, "V3 OFF" },
        { "HQ", Role::button, "HQ OFF" },          { "MATCH", Role::toggleButton, "Off" },
        { "TUNING TAB", Role::button, "TUNING" },  { "ADVANCED TAB", Role::button, "ADVANCED" },
        { "MANUAL", Role::button, "MANUAL" },       { "SHORTCUTS", Role::button, "SHORTCUTS" },
    };

    for (const auto& c : controls)
    {
        // Tags every failure inside the loop with the control's title, since one test covers all
        // the controls.
        SCOPED_TRACE (c.title);
        auto& handler = handlerOf (c.title);
        EXPECT_EQ (handler.getTitle(), c.title);
        EXPECT_EQ (handler.getRole(), c.role);
        EXPECT_EQ (valueOf (c.title), c.value);
    }
}

TEST_F (EditorAccessibility, ValuesFollowTheSettings)
{
    // The host-side changes only reach the controls after pickUpParameterChanges, which this
    // sequence calls before reading any value.
    test::setReal (processor, ids::mainDriveFrequency, 440.0f);
    test::setReal (processor, ids::bassDrive, 37.6f);
    // The limiter has three modes; normalised 0.5 lands on the middle one, which reads as "SAFE",
    // while 37.6 on LOW DRIVE is shown rounded to "38%".
    processor.parameters.getParameter (ids::clipMode)->setValueNotifyingHost (0.5f);
    processor.parameters.getParameter (ids::bypassOn)->setValueNotifyingHost (1.0f);
    editor->pickUpParameterChanges();

    EXPECT_EQ (valueOf ("FREQ HI"), "440 Hz");
    EXPECT_EQ (valueOf ("LOW DRIVE"), "38%");
    EXPECT_EQ (valueOf ("LIMITER MODE"), "SAFE");
    EXPECT_EQ (valueOf ("BYP"), "On");
    EXPECT_TRUE (handlerOf ("BYP").getCurrentState().isChecked());

    // MATCH is driven by a processor setting and a meter rather than a host parameter, so its
    // refresh is called directly; -3.04 dB is reported to one decimal as "-3.0 dB".
    processor.settings.match = true;
    processor.meters.matchGainDb = -3.04f;
    find<MatchButton> ("MATCH").refresh();
    EXPECT_EQ (valueOf ("MATCH"), "On, -3.0 dB");
    EXPECT_TRUE (handlerOf ("MATCH").getCurrentState().isChecked());
}

TEST_F (EditorAccessibility, PressingAButtonActsAsAClick)
{
    // Both invocations must report success; their effects are only checked after settle, because
    // the click is delivered through the message loop.
    ASSERT_TRUE (handlerOf ("LIMITER MODE").getActions().invoke (juce::AccessibilityActionType::press));
    ASSERT_TRUE (handlerOf ("MATCH").getActions().invoke (juce::AccessibilityActionType::toggle));
    settle(); // a press is delivered as a posted click
    EXPECT_EQ (editor->limiterModeIndex(), 1);
    EXPECT_TRUE (processor.settings.match.load());
}

TEST_F (EditorAccessibility, KeyboardFocusMovesThroughTheControlsInLayoutOrder)
{
    test::click (button ("ADVANCED")); // the panel's controls join the order while it is open
    settle (200);

    auto traverser = editor->createKeyboardFocusTraverser();
    juce::StringArray titles;
    // The cap of 40 ends the walk even if the traverser cycles back on itself instead of returning
    // null.
    for (auto* c = traverser->getDefaultComponent (editor.get()); c != nullptr && titles.size() < 40;
         c = traverser->getNextComponent (c))
        titles.add (c->getTitle());

    // The preset arrows and the tuning controls are absent from the keyboard order, while the
    // arrows do appear among the children a screen reader sees in the next test.
    const juce::StringArray expected { "PRESET", "SLOT A", "SLOT B", "ADVANCED", "BYP",
                                       "RESO", "GRIT", "LOW MIX", "FREQ LOW", "LOW DRIVE", "OUT", "MATCH",
                                       "FREQ HI", "HI DRIVE", "WIDTH", "HI MIX",
                                       "TUNING TAB", "LIMITER MODE", "TRAFO", "POLARITY", "INPUT", "HEADROOM",
                                       "GLOBAL MIX" };
    EXPECT_EQ (titles.joinIntoString ("|"), expected.joinIntoString ("|"));
}

TEST_F (EditorAccessibility, ScreenReadersMeetTheControlsInLayoutOrder)
{
    juce::StringArray titles;
    for (auto* child : editor->getAccessibilityHandler()->getChildren())
        titles.add (child->getTitle());

    const juce::StringArray expected { "PREVIOUS PRESET", "PRESET", "NEXT PRESET", "SLOT A", "SLOT B", "ADVANCED", "BYP",
                                       "RESO", "GRIT", "LOW MIX", "FREQ LOW", "LOW DRIVE", "OUT", "MATCH",
                                       "FREQ HI", "HI DRIVE", "WIDTH", "HI MIX" };
    // Only the first expected.size() children are compared; later children in any order pass.
    // StringArray's operator[] yields an empty string when out of range, so too few children fail
    // as mismatches.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (titles[i], expected[i]) << i;
}

TEST_F (EditorAccessibility, OverlaysAndCaptionsAreNotReadOut)
{
    auto* rootHandler = editor->getAccessibilityHandler();
    ASSERT_NE (rootHandler, nullptr);
    auto& root = *rootHandler;
    // std::function is needed because the lambda calls itself; the walk covers the whole handler
    // tree below the editor and flags any static text without a title.
    std::function<void (const juce::AccessibilityHandler&)> visit = [&] (const juce::AccessibilityHandler& h) {
        EXPECT_FALSE (h.getTitle().isEmpty() && h.getRole() == juce::AccessibilityRole::staticText) << "unnamed text";
        for (auto* child : h.getChildren())
            visit (*child);
    };
    visit (root);
    // Labels placed directly on the surface must not be accessible at all, not just unnamed.
    for (auto* child : editor->getSurface().getChildren())
    {
        if (dynamic_cast<juce::Label*> (child) != nullptr)
        {
            EXPECT_FALSE (child->isAccessible()) << child->getTitle();
        }
    }
}
} // namespace
} // namespace tolvar
