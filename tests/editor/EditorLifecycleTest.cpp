// Opening and closing the editor: closing it in the middle of anything leaves nothing behind and
// delivers nothing late, and one editor closing never disturbs another.

#include "editor/EditorTestSupport.h"

namespace tolvar
{
namespace
{
class EditorLifecycle : public test::EditorFixture
{
};

TEST_F (EditorLifecycle, ClosingDuringFadesFlashesAndAnInlineEditIsClean)
{
    auto& knob = find<InteractiveSlider> ("FREQ LOW");
    const auto before = test::valueOf (processor, ids::bassFrequency);

    test::click (button ("ADVANCED"));                 // a panel fading in
    test::click (find ("LINKS"));                      // another one, and the click-away layer
    test::click (button ("BYP"));                      // a flash and the bypass dimming rising
    editor->pickUpParameterChanges();
    editor->flashPresetDisplay();
    knob.mouseDoubleClick (test::mouseEventOn (knob, { 100, 100 }, test::leftButton, { 100, 100 }, 2));
    ASSERT_TRUE (knob.isEditing());
    if (auto* field = knob.getInlineLabel()->getCurrentTextEditor())
        field->setText ("150", false);

    editor.reset();
    settle (400); // anything the editor had scheduled comes due now

    EXPECT_FLOAT_EQ (test::valueOf (processor, ids::bassFrequency), before) << "an unconfirmed entry is not applied";
    processor.parameters.getParameter (ids::bypassOn)->setValueNotifyingHost (0.0f);
    processor.parameters.getParameter (ids::bassDrive)->setValueNotifyingHost (0.3f);
    settle(); // nothing listens any more
}

TEST_F (EditorLifecycle, ClosingWithCalloutsOpenLeavesNoneBehind)
{
    editor->showPresetCallout();
    juce::Component::SafePointer<juce::CallOutBox> list (editor->getPresetCallout());
    ASSERT_NE (list, nullptr);

    editor.reset();
    settle (100);
    EXPECT_EQ (list, nullptr);

    openEditor();
    editor->showStateMenu (1, button ("SLOT B"));
    juce::Component::SafePointer<juce::CallOutBox> menu (editor->getStateMenuCallout());
    ASSERT_NE (menu, nullptr);
    editor.reset();
    settle (100);
    EXPECT_EQ (menu, nullptr);
}

TEST_F (EditorLifecycle, ClosingWithADialogOpenDeliversNoAnswer)
{
    editor->promptSavePreset();
    ASSERT_NE (editor->getOpenDialog(), nullptr);
    const auto presetsBefore = processor.library.scanPresetKeys();

    editor.reset();
    settle();
    EXPECT_EQ (processor.library.scanPresetKeys(), presetsBefore);
}

TEST_F (EditorLifecycle, OneEditorClosingLeavesAnotherEditorsFadesRunning)
{
    TolvarAudioProcessor otherProcessor;
    auto other = std::make_unique<TolvarAudioProcessorEditor> (otherProcessor);
    other->setVisible (true);

    test::click (test::titled<BarButton> (*other, "ADVANCED"));
    auto& panel = test::titled (*other, "ADVANCED PANEL");
    ASSERT_LT (panel.getAlpha(), 1.0f);

    editor.reset();
    settle (300);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_FLOAT_EQ (panel.getAlpha(), 1.0f);
}

TEST_F (EditorLifecycle, OpensAndClosesManyTimesOnOneProcessor)
{
    for (int i = 0; i < 20; ++i)
    {
        openEditor();
        test::click (button ("SLOT B"));
        editor->flashSlot (0);
        editor.reset();
    }
    settle();
    openEditor();
    EXPECT_FALSE (processor.isStateA());
    EXPECT_TRUE (button ("SLOT B").isActive());
}
} // namespace
} // namespace tolvar
