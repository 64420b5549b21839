#pragma once

#include "core/TolvarAudioProcessor.h"
#include "editor/OrvStateMenu.h"
#include "editor/TolvarAudioProcessorEditor.h"
#include "state/UserSettings.h"
#include "widgets/ButtonDialogTestSupport.h"
#include "widgets/ControlTestSupport.h"
#include "widgets/EphemeralOverlay.h"

#include <gtest/gtest.h>

namespace tolvar::test
{
// Every component below root (root included) whose accessible title is the given text, in tree order.
inline juce::Array<juce::Component*> componentsTitled (juce::Component& root, const juce::String& title)
{
    juce::Array<juce::Component*> found;
    if (root.getTitle() == title)
        found.add (&root);
    for (auto* child : root.getChildren())
        found.addArray (componentsTitled (*child, title));
    return found;
}

template <typename ComponentType = juce::Component>
ComponentType& titled (juce::Component& root, const juce::String& title)
{
    const auto found = componentsTitled (root, title);
    if (found.size() != 1)
        throw std::runtime_error (("expected one component titled " + title + ", found " + juce::String (found.size())).toStdString());
    auto* typed = dynamic_cast<ComponentType*> (found.getFirst());
    if (typed == nullptr)
        throw std::runtime_error (("component titled " + title + " has another type").toStdString());
    return *typed;
}

// A left click as the mouse makes it: enter, press, release over the middle of the component.
inline void click (juce::Component& component, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    component.mouseEnter (mouseEventOn (component, centre, {}, centre));
    component.mouseDown (mouseEventOn (component, centre, mods, centre));
    component.mouseUp (mouseEventOn (component, centre, mods, centre));
}

// A drag as the mouse makes it, in four movements, with the keys that mods holds (Shift, say).
inline void drag (juce::Component& c, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {})
{
    const auto held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    c.mouseEnter (mouseEventOn (c, from, mods, from));
    c.mouseDown (mouseEventOn (c, from, held, from));
    for (int step = 1; step <= 4; ++step)
    {
        const auto p = from + (to - from) * ((float) step / 4.0f);
        c.mouseDrag (mouseEventOn (c, p, held, from, 1, true));
    }
    c.mouseUp (mouseEventOn (c, to, held, from, 1, true));
}

// The white flash over buttons, wherever it currently lives, when it is showing.
inline EphemeralOverlay* visibleFlashIn (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* overlay = dynamic_cast<EphemeralOverlay*> (child);
            overlay != nullptr && overlay->getComponentID() == "buttonFlashOverlay" && overlay->isVisible())
            return overlay;
        if (auto* found = visibleFlashIn (*child))
            return found;
    }
    return nullptr;
}

inline float valueOf (TolvarAudioProcessor& processor, const char* id)
{
    return processor.parameters.getParameter (id)->getValue();
}

inline float realValueOf (TolvarAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    return p->convertFrom0to1 (p->getValue());
}

inline void setReal (TolvarAudioProcessor& processor, const char* id, float real)
{
    auto* p = processor.parameters.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (real));
}

// A prepared processor with its editor open, and a library holding the factory presets only (the
// user's folder is emptied and the remembered zoom forgotten before and after each test). The clock only moves when the test moves it.
struct EditorFixture : ::testing::Test
{
    ManualClock clock;
    TolvarAudioProcessor processor;
    std::unique_ptr<TolvarAudioProcessorEditor> editor;

    void SetUp() override
    {
        removeUserPresets();
        forgetZoom();
        processor.prepareToPlay (48000.0, 512);
        openEditor();
    }

    void TearDown() override
    {
        editor.reset();
        removeUserPresets();
        forgetZoom();
    }

    // Every test opens its editor at 100 %, whatever an earlier test chose.
    static void forgetZoom() { UserSettings::defaultFile().deleteFile(); }

    juce::File userFolder() const { return processor.library.presetsRoot().getChildFile ("User"); }
    juce::File userFile (const juce::String& name) const { return userFolder().getChildFile (name + ".orv"); }

    void removeUserPresets() const
    {
        userFolder().setReadOnly (false, true);
        userFolder().deleteRecursively();
    }

    // Puts the editor in a window of its own, in front and with the keyboard focus, as a host does.
    void showInWindow()
    {
        editor->addToDesktop (0);
        editor->toFront (true);
        editor->grabKeyboardFocus();
        settle();
    }

    void openEditor()
    {
        editor = std::make_unique<TolvarAudioProcessorEditor> (processor);
        editor->launchLink = [this] (const juce::URL& url) { launchedLinks.add (url.toString (false)); };
        editor->manualSearch = {}; // no manual installed, whatever this machine has
        editor->setVisible (true);
    }

    // Lets the processor's change messages and other posted callbacks arrive.
    void settle (int milliseconds = 40) { deliverPostedMessages (milliseconds); }

    template <typename ComponentType = juce::Component>
    ComponentType& find (const juce::String& title) { return titled<ComponentType> (*editor, title); }

    BarButton& button (const juce::String& title) { return find<BarButton> (title); }

    // The one component of that type lying directly on the editor's surface.
    template <typename Type>
    Type& onSurface()
    {
        for (auto* child : editor->getSurface().getChildren())
            if (auto* typed = dynamic_cast<Type*> (child))
                return *typed;
        throw std::runtime_error ("not on the surface");
    }

    // The real pointer of the editor's window (showInWindow first): moved to a point of the editor,
    // with the buttons held that mods says. JUCE also asks the window system where the pointer is.
    void pointAt (juce::Point<float> p, juce::ModifierKeys mods = {})
    {
        juce::Desktop::setMousePosition (editor->localPointToGlobal (p).roundToInt());
        movePointer (*editor->getPeer(), p, mods);
    }

    void clickAt (juce::Point<float> p)
    {
        pointAt (p);
        pointAt (p, leftMouse);
        pointAt (p);
    }

    juce::String presetText() { return button ("PRESET").getButtonText(); }

    juce::StringArray launchedLinks;
};
// The same with the editor in a window from the start, as keyboard, pointer and call-out tests
// need it (call-outs and hover help check that they are showing).
struct WindowedEditorFixture : EditorFixture
{
    void SetUp() override
    {
        EditorFixture::SetUp();
        showInWindow();
    }

    // The A/B state menu of a slot, opened as a right-click on its button opens it.
    OrvStateMenu& openStateMenu (int slot)
    {
        editor->showStateMenu (slot, button (slot == 0 ? "SLOT A" : "SLOT B"));
        auto* callout = editor->getStateMenuCallout();
        if (callout == nullptr)
            throw std::runtime_error ("the state menu did not open");
        return *dynamic_cast<OrvStateMenu*> (callout->getChildComponent (0));
    }
};
} // namespace tolvar::test
