#pragma once

#include "editor/ZoomLevels.h"
#include "state/UserSettings.h"
#include "widgets/ScaledSurface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace tolvar
{
// The editor's zoom. A level sets the editor's size (which the host's window follows) and the scale
// of the surface that carries everything drawn, so the layout stays in its own units at every level.
//
// Only levels that fit the work area of the screen the editor is on are offered. The user's choice
// is remembered for editors opened later, never for those already open. A host that gives the
// window another size than asked for (or keeps the old one) gets the largest level that fits what
// it allows, so nothing is ever drawn cut off.
class EditorZoom : private juce::ComponentListener
{
public:
    EditorZoom (juce::Component& editor, ScaledSurface& surface, UserSettings settings);
    ~EditorZoom() override;

    int level() const noexcept { return current; }
    int largestOffered() const;

    // The remembered level, or the largest offered when that is smaller.
    void openAtRememberedLevel();

    // The user's choice, applied and remembered; never above the largest offered.
    void choose (int percent);
    void step (int direction);
    void reset() { choose (zoom::smallest); }

    // The host's own scale for the editor, which multiplies with the zoom.
    void setHostScale (float scale);

    // Called when the editor's size changed; a size the zoom did not set came from the host.
    void editorResized();

    // Called by the editor's regular tick: follows up on sizes the host did not take.
    void tick (juce::uint32 nowMs);

    // Where the editor may be shown, in desktop coordinates; by default the work area of the
    // display the editor is on (or the main one before it is shown). Tests replace it.
    std::function<juce::Rectangle<int>()> workArea;

    // After every change of level.
    std::function<void()> onLevelChanged;

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentVisibilityChanged (juce::Component&) override;

    void apply (int percent);
    juce::Rectangle<int> layoutSize() const { return surface.getLocalBounds(); }
    juce::Rectangle<int> expectedSize() const;
    juce::Rectangle<int> displayWorkArea() const;
    void keepWithinScreen();

    juce::Component& editor;
    ScaledSurface& surface;
    UserSettings settings;
    int current = zoom::smallest;
    float hostScale = 1.0f;
    bool applying = false;
    // A level to fall back to at the next tick (the host set a size of its own).
    int pendingFallback = 0;
    // When the last request went to the host, while its answer is still to be checked.
    std::optional<juce::uint32> requestedAt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorZoom)
};
} // namespace tolvar
