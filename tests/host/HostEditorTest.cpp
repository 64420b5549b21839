// The plug-in's editor as a host opens it: at its fixed size, as often as the user likes, in two
// instances at once, before and after playback starts.

#include "HostedPlugin.h"
#include "HostedWindow.h"

namespace tolvar::hosttest
{
namespace
{
class HostedEditor : public HostedPlugin
{
protected:
    static void playSomeBlocks (juce::AudioPluginInstance& plugin)
    {
        plugin.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int i = 0; i < 4; ++i)
        {
            buffer.clear();
            buffer.setSample (0, 0, 0.5f);
            plugin.processBlock (buffer, midi);
        }
    }

    // Drives the virtual display's pointer and keyboard as the user would.
    static bool runXdotool (const juce::StringArray& arguments)
    {
        juce::ChildProcess xdotool;
        juce::StringArray command { "xdotool" };
        command.addArray (arguments);
        return xdotool.start (command) && xdotool.waitForProcessToFinish (10'000) && xdotool.getExitCode() == 0;
    }

    // The plug-in's own view inside the host's window: the embedding component JUCE's hosts add.
    static juce::Component* embeddedView (juce::Component& window)
    {
        for (auto* child : window.getChildren())
            if (child->isVisible() && ! child->getBounds().isEmpty())
                return child;
        return nullptr;
    }
};

TEST_P (HostedEditor, OpensAtItsFixedSizeAndStaysThere)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    auto editor = openWindow (*plugin);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 896);
    EXPECT_EQ (editor->getHeight(), 528);
    EXPECT_FALSE (editor->isResizable());

    // A VST3 host that tries to resize the window anyway leaves the plug-in's view at its size.
    // (JUCE's LV2 host says what the plug-in's UI allows through isResizable, checked above.)
    if (juce::String (GetParam().name) == "VST3")
    {
        editor->setSize (1000, 700);
        settleWindow();
        auto* view = embeddedView (*editor);
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (view->getWidth(), 896);
        EXPECT_EQ (view->getHeight(), 528);
    }
    closeWindow (editor);
}

TEST_P (HostedEditor, OpensAndClosesFiftyTimesBeforeAndDuringPlayback)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    for (int i = 0; i < 50; ++i)
    {
        SCOPED_TRACE (i);
        if (i == 25)
            playSomeBlocks (*plugin); // the second half opens it with playback prepared and running
        auto editor = openWindow (*plugin);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 896);
        if (i >= 25)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            buffer.clear();
            plugin->processBlock (buffer, midi);
        }
        closeWindow (editor);
    }

    // The plug-in still answers and processes after all of it.
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    EXPECT_GT (state.getSize(), 0u);
    EXPECT_GT (renderPeak (*plugin, 0.5f), 0.0f);
}

TEST_P (HostedEditor, TwoInstancesShowTheirEditorsAtOnce)
{
    auto first = load();
    auto second = load();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    playSomeBlocks (*second);

    auto firstEditor = openWindow (*first);
    auto secondEditor = openWindow (*second);
    ASSERT_NE (firstEditor, nullptr);
    ASSERT_NE (secondEditor, nullptr);
    EXPECT_EQ (secondEditor->getWidth(), 896);

    // Closing one leaves the other working.
    closeWindow (firstEditor);
    pump (300);
    EXPECT_TRUE (secondEditor->isShowing());
    closeWindow (secondEditor);
}

// The user zooms with the mouse inside the host's plug-in window: the window follows (VST3 through
// the view's resize request, LV2 through the UI's), and the next editor opens at the same level.
TEST_P (HostedEditor, ZoomResizesTheHostWindowAndIsRememberedForTheNextEditor)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    ASSERT_TRUE (screen.getWidth() >= 1344 && screen.getHeight() >= 792) << "needs a screen that holds 150 %";
    userSettingsFile().deleteFile();

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    auto editor = openWindow (*plugin);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 896);

    // The logo opens the links panel; its "+" zooms in one level at a time. The button is held a
    // moment, as a hand does: JUCE's LV2 host loses a release that follows its press at once.
    const auto clickAt = [&editor] (juce::Point<float> whereInLayout, float zoom) {
        const auto spot = editor->getScreenPosition() + (whereInLayout * zoom).roundToInt();
        auto clicked = runXdotool ({ "mousemove", juce::String (spot.x), juce::String (spot.y) });
        pump (200);
        clicked = runXdotool ({ "mousedown", "1" }) && clicked;
        pump (200);
        clicked = runXdotool ({ "mouseup", "1" }) && clicked;
        pump (300);
        return clicked;
    };
    const auto waitForWidth = [&editor] (int width) {
        for (int i = 0; i < 60 && editor->getWidth() != width; ++i)
            pump (50);
        return editor->getWidth();
    };
    const juce::Point<float> logo (96.0f, 32.0f), zoomIn (198.0f, 112.0f);
    ASSERT_TRUE (clickAt (logo, 1.0f));
    ASSERT_TRUE (clickAt (zoomIn, 1.0f));
    ASSERT_EQ (waitForWidth (1120), 1120) << "125 %";
    ASSERT_TRUE (clickAt (zoomIn, 1.25f));
    waitForWidth (1344);
    EXPECT_EQ (editor->getWidth(), 1344);
    EXPECT_EQ (editor->getHeight(), 792);
    if (auto* view = embeddedView (*editor))
        EXPECT_EQ (view->getWidth(), 1344) << "the plug-in's own view";
    closeWindow (editor);

    editor = openWindow (*plugin);
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1344);
    EXPECT_EQ (editor->getHeight(), 792);
    closeWindow (editor);
    userSettingsFile().deleteFile();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditor, bothFormats(), formatName);
} // namespace
} // namespace tolvar::hosttest
