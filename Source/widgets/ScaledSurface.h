#pragma once

#include "DialogParent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar
{
// The fixed-size surface of a window that can be shown larger. Children are laid out in the
// surface's own units and the surface is scaled as a whole, so every hit area and every mouse
// distance stays the same in those units, text and shapes are drawn at the final size, and
// images are drawn from their full-resolution art.
//
// Dialogs opened on the surface scale with it; their owner hears of them through the callbacks.
// Screen readers see the children, not the surface.
class ScaledSurface : public juce::Component, public OrvDialog::DialogParent
{
public:
    ScaledSurface (int width, int height);

    void setScale (float newScale);
    float getScale() const noexcept { return scale; }

    // The surface's area in its parent at the current scale.
    juce::Rectangle<int> getScaledArea() const;

    std::function<void (OrvDialog::EmbeddedDialogHost&)> onDialogOpened, onDialogClosing;

    void dialogHostOpened (OrvDialog::EmbeddedDialogHost& host) override;
    void dialogHostClosing (OrvDialog::EmbeddedDialogHost& host) override;

protected:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaledSurface)
};
} // namespace tolvar
