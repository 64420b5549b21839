// Renders the whole editor in its main states into <build>/editor-pictures/*.png, for looking at.
// Each picture is also checked for what must be visible in it.

#include "editor/EditorTestSupport.h"

#include "assets/RenderHelpers.h"
#include "widgets/EphemeralOverlay.h"

namespace tolvar
{
namespace
{
juce::Image save (juce::Component& editor, const juce::String& name, float scale = 1.0f)
{
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
    EXPECT_TRUE (test::savePicture (image, "editor-pictures", name));
    EXPECT_FALSE (test::isBlank (image)) << name;
    return image;
}

// The mean brightness of a region, 0..1.
float brightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x, ++count)
            sum += image.getPixelAt (x, y).getPerceivedBrightness();
    return count > 0 ? (float) (sum / count) : 0.0f;
}

// Runs the visible overlays' fades to their end, the way their 16 ms timers would.
void settleOverlays (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* overlay = dynamic_cast<EphemeralOverlay*> (child))
            for (int i = 0; i < 60 && overlay->isTimerRunning(); ++i)
                overlay->step();
        settleOverlays (*child);
    }
}

class EditorPictures : public test::EditorFixture
{
protected:
    // Panel fades run on the editor's animator in real time.
    void finishFades() { settle (260); }
};

TEST_F (EditorPictures, MainStates)
{
    const auto plain = save (*editor, "default");
    const auto plainAt2x = save (*editor, "default-2x", 2.0f);
    EXPECT_EQ (plainAt2x.getWidth(), 1792);

    // The background art shows through where no control is.
    EXPECT_GT (brightness (plain, { 300, 470, 40, 30 }), 0.02f);

    test::click (button ("ADVANCED"));
    finishFades();
    settleOverlays (*editor);
    const auto advanced = save (*editor, "advanced-panel");
    EXPECT_NE (brightness (advanced, layout::advancedPanel), brightness (plain, layout::advancedPanel));

    editor->handleCommandMessage (commands::cmdToggleTuningPanel);
    finishFades();
    save (*editor, "tuning-panel");
    editor->handleCommandMessage (commands::cmdToggleTuningPanel);
    finishFades();

    test::click (find ("LINKS"));
    finishFades();
    save (*editor, "links-panel");
    test::click (find ("LINKS"));
    finishFades();
}

TEST_F (EditorPictures, BypassedAndSlotBWithAnEditedPreset)
{
    test::click (button ("BYP"));
    editor->pickUpParameterChanges();
    settleOverlays (*editor);
    const auto bypassed = save (*editor, "bypassed");
    test::click (button ("BYP"));
    editor->pickUpParameterChanges();
    settleOverlays (*editor);
    const auto active = save (*editor, "bypass-off");
    EXPECT_LT (brightness (bypassed, { 0, 100, 896, 400 }), brightness (active, { 0, 100, 896, 400 }) * 0.5f);

    test::click (button ("SLOT B"));
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    clock.advance (1000);
    settle (300);
    test::setReal (processor, ids::bassDrive, 63.0f);
    processor.processNotedParameterChanges();
    settle();
    EXPECT_EQ (presetText(), " Kick Drum Huge * ");
    save (*editor, "slot-b-edited");
}
} // namespace
} // namespace tolvar
