#include "editor/EditorZoom.h"

#include "widgets/WidgetClock.h"

namespace tolvar
{
namespace
{
// A host answers a resize request at once or within a few event cycles; one that has not taken the
// new size by then has refused it.
constexpr juce::uint32 hostAnswerWaitMs = 250;
// Hosts round scaled sizes: a pixel or two off is still the size that was asked for.
constexpr int sizeTolerance = 2;
} // namespace

EditorZoom::EditorZoom (juce::Component& editorToZoom, ScaledSurface& surfaceToScale, UserSettings userSettings)
    : editor (editorToZoom), surface (surfaceToScale), settings (std::move (userSettings))
{
    editor.addComponentListener (this);
}

EditorZoom::~EditorZoom()
{
    editor.removeComponentListener (this);
}

juce::Rectangle<int> EditorZoom::displayWorkArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = editor.isShowing() ? displays.getDisplayForRect (editor.getScreenBounds())
                                             : displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}

int EditorZoom::largestOffered() const
{
    const auto area = workArea ? workArea() : displayWorkArea();
    if (area.isEmpty())
        return zoom::largest; // no screen to measure: nothing to hold back
    return zoom::largestFitting (layoutSize(), hostScale, area);
}

juce::Rectangle<int> EditorZoom::expectedSize() const
{
    return zoom::scaledSize (layoutSize(), current);
}

void EditorZoom::openAtRememberedLevel()
{
    apply (juce::jmin (zoom::levelAtOrBelow (settings.zoomPercent()), largestOffered()));
}

void EditorZoom::choose (int percent)
{
    const auto level = juce::jmin (zoom::levelAtOrBelow (percent), largestOffered());
    // A settings file that cannot be written leaves this editor zoomed all the same.
    settings.setZoomPercent (level);
    apply (level);
}

void EditorZoom::step (int direction)
{
    choose (zoom::step (current, direction, largestOffered()));
}

void EditorZoom::setHostScale (float scale)
{
    hostScale = scale > 0.0f && std::isfinite (scale) ? scale : 1.0f;
}

void EditorZoom::apply (int percent)
{
    const juce::ScopedValueSetter<bool> applyingNow (applying, true);
    const bool changed = std::exchange (current, percent) != percent;
    pendingFallback = 0;

    surface.setScale (zoom::factor (percent));
    surface.setTopLeftPosition (0, 0);
    const auto size = expectedSize();
    if (editor.getWidth() != size.getWidth() || editor.getHeight() != size.getHeight())
    {
        editor.setSize (size.getWidth(), size.getHeight());
        requestedAt = WidgetClock::now();
    }

    if (changed && onLevelChanged)
        onLevelChanged();
}

void EditorZoom::editorResized()
{
    if (applying)
        return;

    const auto given = editor.getLocalBounds();
    if (given.getWidth() == expectedSize().getWidth() && given.getHeight() == expectedSize().getHeight())
        return;

    // Laid out for the current level only: take the largest level the given size holds, once the
    // host's own resize has finished.
    const auto fits = zoom::largestFitting (layoutSize(), 1.0f, given.expanded (sizeTolerance));
    pendingFallback = juce::jmin (current, fits);
}

void EditorZoom::tick (juce::uint32 nowMs)
{
    if (pendingFallback != 0)
    {
        apply (pendingFallback);
        return;
    }

    if (! requestedAt.has_value() || nowMs - *requestedAt < hostAnswerWaitMs)
        return;
    requestedAt.reset();

    // A host window that stayed smaller than the editor refused the size.
    if (auto* parent = editor.getParentComponent())
    {
        const auto available = parent->getLocalBounds().expanded (sizeTolerance);
        if (! available.contains (editor.getBoundsInParent()))
            apply (juce::jmin (current, zoom::largestFitting (layoutSize(), hostScale, available)));
    }
}

void EditorZoom::keepWithinScreen()
{
    if (current > largestOffered())
        apply (largestOffered());
}

void EditorZoom::componentParentHierarchyChanged (juce::Component&) { keepWithinScreen(); }

void EditorZoom::componentVisibilityChanged (juce::Component&) { keepWithinScreen(); }
} // namespace tolvar
