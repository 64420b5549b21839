/*
 * Scales a fixed-size component with one affine transform and passes dialog open and close
 * notifications on to optional callbacks. Only the transform changes; the component's own size
 * stays what the constructor set.
 */
#include "ScaledSurface.h"

namespace tolvar
{
ScaledSurface::ScaledSurface (int width, int height)
{
    setSize (width, height);
    setOpaque (false);
}

void ScaledSurface::setScale (float newScale)
{
    // Rejects zero, negatives, NaN and infinity, keeping the previous scale. The NaN case is
    // caught because !(NaN > 0) is true.
    if (! (newScale > 0.0f) || ! std::isfinite (newScale))
        return;
    scale = newScale;
    // A scale near 1 installs the identity instead of scale(1), so an unscaled surface carries no
    // transform at all.
    setTransform (juce::approximatelyEqual (scale, 1.0f) ? juce::AffineTransform() : juce::AffineTransform::scale (scale));
}

juce::Rectangle<int> ScaledSurface::getScaledArea() const
{
    // getBoundsInParent includes the transform: at scale 2, a 400 x 300 surface at the origin
    // reports 800 x 600.
    return getBoundsInParent();
}

void ScaledSurface::dialogHostOpened (OrvDialog::EmbeddedDialogHost& host)
{
    if (onDialogOpened)
        onDialogOpened (host);
}

void ScaledSurface::dialogHostClosing (OrvDialog::EmbeddedDialogHost& host)
{
    if (onDialogClosing)
        onDialogClosing (host);
}

std::unique_ptr<juce::AccessibilityHandler> ScaledSurface::createAccessibilityHandler()
{
    // The ignored role keeps this node out of the accessibility tree, while its children are still
    // exposed.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);
}
} // namespace tolvar
