// The editor at every zoom: its size, what scales with it, the zoom control and keys, what the
// screen and the host allow, and the level remembered for new editors.

#include "editor/EditorTestSupport.h"

#include "editor/ZoomLevels.h"
#include "state/UserSettings.h"

namespace tolvar
{
namespace
{
// The editor is not in a window here; tests that need keys or a pointer call showInWindow
// themselves.
class EditorZoomFixture : public test::EditorFixture
{
protected:
    EditorZoom& zoom() { return editor->getZoom(); }

    // A screen as large as the level needs, and no larger.
    void screenFor (int level)
    {
        // The 896 by 528 layout scaled to the level, for example 1568 by 924 at 175 %.
        const auto size = zoom::scaledSize ({ 896, 528 }, level);
        // The zoom asks workArea for the screen, so the largest level offered is the one passed
        // here; screenFor (175) caps the keys at 175 %.
        zoom().workArea = [size] { return size; };
    }

    // At the origin so it compares directly with scaledSize.
    juce::Rectangle<int> windowSize() const { return { editor->getWidth(), editor->getHeight() }; }

    // Where a component ends up in the window, through every scale on the way.
    juce::Rectangle<int> inWindow (juce::Component& c) { return editor->getLocalArea (&c, c.getLocalBounds()); }

    // In float so fractional positions at levels such as 125 % are compared exactly rather than
    // rounded.
    juce::Rectangle<float> exactlyInWindow (juce::Component& c)
    {
        return editor->getLocalArea (&c, c.getLocalBounds().toFloat());
    }

    juce::String shownLevel() { return find<BarButton> ("ZOOM LEVEL").getButtonText(); }

    bool pressInWindow (int keyCode, juce::ModifierKeys mods, juce::juce_wchar text = 0)
    {
        return editor->getPeer()->handleKeyPress (juce::KeyPress (keyCode, mods, text));
    }

    // Moves the system pointer and the peer's pointer together, then presses and releases there
    // and lets posted messages arrive.
    void clickInWindow (juce::Point<float> p)
    {
        auto* peer = editor->getPeer();
        juce::Desktop::setMousePosition (editor->localPointToGlobal (p).roundToInt());
        test::movePointer (*peer, p);
        test::movePointer (*peer, p, test::leftMouse);
        test::movePointer (*peer, p);
        settle();
    }

    static constexpr auto ctrl = juce::ModifierKeys::commandModifier;
};

TEST_F (EditorZoomFixture, EachLevelSizesTheWindowAndScalesTheSurface)
{
    screenFor (200);
    for (auto level : zoom::levels)
    {
        SCOPED_TRACE (level);
        zoom().choose (level);
        EXPECT_EQ (zoom().level(), level);
        EXPECT_EQ (windowSize(), zoom::scaledSize ({ 896, 528 }, level));
        // The surface keeps its own 896 by 528 bounds at every level, while mapped into the window
        // it fills the window, so the zoom is a transform and not a new layout.
        EXPECT_EQ (editor->getSurface().getBounds(), juce::Rectangle<int> (0, 0, 896, 528)) << "laid out in its own units";
        EXPECT_EQ (inWindow (editor->getSurface()), juce::Rectangle<int> ({}, windowSize().getBottomRight()));
        EXPECT_EQ (shownLevel(), "ZOOM " + juce::String (level) + "%");
    }
    EXPECT_FALSE (editor->isResizable()) << "only the offered sizes, never dragged";
}

TEST_F (EditorZoomFixture, KeysStepWithinTheOfferedLevelsWhateverShortcutsSays)
{
    showInWindow();
    screenFor (175);
    // The zoom keys are checked with the shortcuts setting off; they still act.
    processor.settings.uiShortcutsEnabled = false;

    struct KeyCase
    {
        int keyCode;
        juce::ModifierKeys mods;
        juce::juce_wchar text;
        int expected;
    };
    // Cases run in order and each expected level follows from the one before; with a 175 % screen,
    // Ctrl+= at 175 stays at 175 and Ctrl+0 returns to 100.
    const KeyCase cases[] {
        { '-', ctrl, '-', 100 },                                       // nothing below 100 %
        { '=', ctrl, '=', 125 },
        { '+', ctrl | juce::ModifierKeys::shiftModifier, '+', 150 },
        { juce::KeyPress::numberPadAdd, ctrl, '+', 175 },
        { '=', ctrl, '=', 175 },                                       // nothing above what the screen holds
        { '-', ctrl, '-', 150 },
        { juce::KeyPress::numberPadSubtract, ctrl, '-', 125 },
        { '0', ctrl, '0', 100 },
        { '=', {}, '=', 100 },                                         // without Ctrl it is no zoom key
        { '=', ctrl | juce::ModifierKeys::altModifier, '=', 100 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::charToString (c.text) + " " + juce::String (c.mods.getRawFlags()));
        pressInWindow (c.keyCode, c.mods, c.text);
        EXPECT_EQ (zoom().level(), c.expected);
        EXPECT_EQ (windowSize(), zoom::scaledSize ({ 896, 528 }, c.expected));
    }
}

TEST_F (EditorZoomFixture, KeysWhileTypingANameBelongToTheField)
{
    showInWindow();
    screenFor (200);
    editor->promptSavePreset();
    auto* field = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    ASSERT_NE (field, nullptr);

    // The name field keeps both the key and the focus, so the level stays at 100.
    pressInWindow ('=', ctrl, '=');
    EXPECT_EQ (zoom().level(), 100);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), field);
}

TEST_F (EditorZoomFixture, TheLinksPanelRowStepsByMouseAndShowsWhatIsOffered)
{
    // A 150 % screen, so two steps up reach the largest level and disable ZOOM IN.
    screenFor (150);
    test::click (find ("LINKS"));
    auto& zoomIn = button ("ZOOM IN");
    auto& zoomOut = button ("ZOOM OUT");
    EXPECT_FALSE (zoomOut.isEnabled()) << "at 100 %";
    EXPECT_TRUE (zoomIn.isEnabled());

    test::click (zoomIn);
    EXPECT_EQ (zoom().level(), 125);
    EXPECT_EQ (shownLevel(), "ZOOM 125%");
    test::click (zoomIn);
    EXPECT_EQ (zoom().level(), 150);
    EXPECT_FALSE (zoomIn.isEnabled()) << "the screen holds no more";
    EXPECT_TRUE (zoomOut.isEnabled());
    EXPECT_TRUE (find ("LINKS PANEL").isVisible()) << "the panel stays open for the next step";

    test::click (zoomOut);
    EXPECT_EQ (zoom().level(), 125);
}

// At 150 % every control and caption is where the layout puts it, one and a half times as far
// from the window's corner and one and a half times as large.
TEST_F (EditorZoomFixture, EverythingScalesTogetherAtOneAndAHalf)
{
    screenFor (200);
    for (auto* panel : { "LINKS PANEL", "ADVANCED PANEL", "TUNING PANEL" })
        find (panel).setVisible (true);

    // Each titled component and each Label on the surface, with its exact place in the window at
    // 100 %.
    std::vector<std::pair<juce::Component*, juce::Rectangle<float>>> atOne;
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c) {
        for (auto* child : c.getChildren())
        {
            if (child->getTitle().isNotEmpty() || dynamic_cast<juce::Label*> (child) != nullptr)
                atOne.emplace_back (child, exactlyInWindow (*child));
            collect (*child);
        }
    };
    collect (editor->getSurface());
    // More than 60 gathered, so the comparison covers most of the surface and not a few controls.
    ASSERT_GT (atOne.size(), 60u);

    zoom().choose (150);
    for (const auto& [component, bounds] : atOne)
    {
        SCOPED_TRACE (component->getTitle() + " " + component->getName() + " " + bounds.toString());
        // Multiplying the rectangle scales both its position from the window's corner and its
        // size.
        const auto expected = bounds * 1.5f;
        const auto actual = exactlyInWindow (*component);
        EXPECT_FLOAT_EQ (actual.getX(), expected.getX());
        EXPECT_FLOAT_EQ (actual.getY(), expected.getY());
        EXPECT_FLOAT_EQ (actual.getWidth(), expected.getWidth());
        EXPECT_FLOAT_EQ (actual.getHeight(), expected.getHeight());
    }
}

// Clicks land by the window's pixels: the scaled centre of each top-bar button acts on it.
TEST_F (EditorZoomFixture, ClicksAtTheScaledCentresReachTheTopBarButtons)
{
    showInWindow();
    screenFor (200);
    const auto bypassed = [this] { return test::valueOf (processor, ids::bypassOn) > 0.5f; };

    for (auto level : { 100, 125, 200 })
    {
        SCOPED_TRACE (level);
        zoom().choose (level);
        // Recomputed after each choose, since the centres move with the level.
        const auto centreOf = [this] (const char* title) { return inWindow (find (title)).getCentre().toFloat(); };

        const auto before = presetText();
        clickInWindow (centreOf ("NEXT PRESET"));
        // NEXT PRESET changes the shown name and PREVIOUS PRESET brings the same name back.
        EXPECT_NE (presetText(), before);
        clickInWindow (centreOf ("PREVIOUS PRESET"));
        EXPECT_EQ (presetText(), before);

        clickInWindow (centreOf ("SLOT B"));
        EXPECT_FALSE (processor.isStateA());
        clickInWindow (centreOf ("SLOT A"));
        EXPECT_TRUE (processor.isStateA());

        clickInWindow (centreOf ("ADVANCED"));
        EXPECT_TRUE (find ("ADVANCED PANEL").isVisible());
        // The second click closes the panel; the wait lets its posted messages arrive before the
        // bypass clicks.
        clickInWindow (centreOf ("ADVANCED"));
        settle (200);

        const auto wasBypassed = bypassed();
        clickInWindow (centreOf ("BYP"));
        EXPECT_NE (bypassed(), wasBypassed);
        clickInWindow (centreOf ("BYP"));

        clickInWindow (centreOf ("PRESET"));
        EXPECT_TRUE (editor->isPresetListOpen());
        // The list is closed and time moved on before the next level is chosen.
        editor->closePresetCallout();
        clock.advance (500);
        settle (50);
    }
}

// Mouse distances are in layout units at every zoom: a fader covers its range in 425 of them.
TEST_F (EditorZoomFixture, AFaderCoversItsRangeIn425LayoutUnitsAtDoubleSize)
{
    showInWindow();
    screenFor (200);
    zoom().choose (200);
    auto& fader = find<juce::Slider> ("LOW DRIVE");
    test::setReal (processor, ids::bassDrive, 0.0f);
    settle();

    auto* peer = editor->getPeer();
    const auto start = inWindow (fader).getCentre().toFloat();
    test::movePointer (*peer, start);
    test::movePointer (*peer, start, test::leftMouse);
    // Ten moves of 85 window pixels with the button held, 850 in all, which at 200 % are 425
    // layout units.
    for (int step = 1; step <= 10; ++step)
        test::movePointer (*peer, start + juce::Point<float> (85.0f * (float) step, 0.0f), test::leftMouse);
    // From 0 the expected drive is 100 * 850 / (2 * 425) = 100, within 0.5.
    EXPECT_NEAR (test::realValueOf (processor, ids::bassDrive), 100.0f * 850.0f / (2.0f * 425.0f), 0.5f);
    // A last move without the button releases the drag.
    test::movePointer (*peer, start + juce::Point<float> (850.0f, 0.0f));
}

TEST_F (EditorZoomFixture, TheChoiceIsRememberedForNewEditorsOnly)
{
    screenFor (200);
    // Opened before the choice, so it shows the stored value's effect only on editors made
    // afterwards.
    auto other = std::make_unique<TolvarAudioProcessorEditor> (processor);
    zoom().choose (175);
    EXPECT_EQ (UserSettings().zoomPercent(), 175);
    EXPECT_EQ (other->getWidth(), 896) << "an editor already open keeps its size";
    other.reset();

    editor.reset();
    openEditor();
    EXPECT_EQ (zoom().level(), 175);
    // 896 x 1.75 by 528 x 1.75, the remembered 175 %.
    EXPECT_EQ (windowSize(), juce::Rectangle<int> (1568, 924));
}

TEST_F (EditorZoomFixture, ADamagedSettingsFileOpensAt100)
{
    editor.reset();
    // The settings file holds text that is no complete settings document; reading it must fall
    // back to 100 %.
    ASSERT_TRUE (UserSettings::defaultFile().replaceWithText ("<TolvarSettings zoom=\"\x01"));
    openEditor();
    EXPECT_EQ (zoom().level(), 100);
    EXPECT_EQ (windowSize(), juce::Rectangle<int> (896, 528));
}

TEST_F (EditorZoomFixture, NeverLargerThanTheScreenItIsShownOn)
{
    screenFor (200);
    zoom().choose (200);
    screenFor (125);
    // Hiding and showing again makes the editor check the screen, now holding only 125 %.
    editor->setVisible (false);
    editor->setVisible (true);
    EXPECT_EQ (zoom().level(), 125) << "shown on a smaller screen";
    EXPECT_EQ (UserSettings().zoomPercent(), 200) << "the user's choice stays for larger screens";
}

// A host whose window stays smaller than asked, or that sets a size of its own, gets the largest
// level that fits it; nothing is drawn cut off.
TEST_F (EditorZoomFixture, AHostThatRefusesTheSizeGetsTheLevelThatFits)
{
    screenFor (200);
    juce::Component hostWindow;
    hostWindow.setSize (1200, 720);
    // The host's 1200 by 720 window can hold 125 % (1120 by 660) but not 150 % (1344 by 792).
    hostWindow.addAndMakeVisible (*editor);

    zoom().choose (150);
    EXPECT_EQ (windowSize(), juce::Rectangle<int> (1344, 792));
    zoom().tick (clock.ms);
    EXPECT_EQ (zoom().level(), 150) << "the host has a moment to answer";
    // After 300 ms the tick sees the host still smaller than asked and drops to 125 %, the largest
    // level that fits.
    clock.advance (300);
    zoom().tick (clock.ms);
    EXPECT_EQ (zoom().level(), 125);
    EXPECT_TRUE (hostWindow.getLocalBounds().contains (editor->getBoundsInParent()));
    EXPECT_EQ (shownLevel(), "ZOOM 125%");

    // A size the host sets itself: the largest level it holds, at the next tick.
    editor->setSize (1000, 600);
    // At 1000 by 600 even 125 % (1120 wide) does not fit, so the tick falls to 100 %.
    zoom().tick (clock.ms);
    EXPECT_EQ (zoom().level(), 100);
    EXPECT_EQ (windowSize(), juce::Rectangle<int> (896, 528));
    // Removed before the local host window is destroyed, since the editor outlives it.
    hostWindow.removeChildComponent (editor.get());
}

TEST_F (EditorZoomFixture, TheHostsScaleMultipliesWithTheZoom)
{
    screenFor (200);
    editor->setScaleFactor (2.0f);
    zoom().workArea = [] { return juce::Rectangle<int> (0, 0, 2560, 1440); };
    // Host scale 2 on a 2560 by 1440 screen: 125 % needs 2240 by 1320 and fits, 150 % needs 2688
    // wide and does not.
    EXPECT_EQ (zoom().largestOffered(), 125);
    zoom().choose (200);
    // Choosing 200 is clamped to the largest offered level.
    EXPECT_EQ (zoom().level(), 125);

    juce::Component hostWindow;
    hostWindow.addAndMakeVisible (*editor);
    EXPECT_EQ (editor->getBoundsInParent().getWidth(), 2240) << "896 x 1.25 x 2";
    hostWindow.removeChildComponent (editor.get());
}
} // namespace
} // namespace tolvar
