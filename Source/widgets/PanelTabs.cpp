#include "PanelTabs.h"

#include "Palette.h"

namespace tolvar
{
PanelTabs::PanelTabs (const juce::StringArray& names, int currentIndex, const juce::Font& font)
    : current (currentIndex)
{
    setOpaque (false);
    for (int i = 0; i < names.size(); ++i)
    {
        auto tab = std::make_unique<BarButton> (names[i], font);
        styleTab (*tab, i);
        addAndMakeVisible (*tab);
        tabs.push_back (std::move (tab));
    }
}

void PanelTabs::styleTab (BarButton& tab, int index)
{
    tab.setFilledStyle();
    tab.setDrawOutline (false);
    tab.setCornerRadius (12.0f);

    if (index == current)
    {
        // The page being shown: lit like a toggle that is on, and not a button to press.
        tab.setCustomColours (Palette::purple, juce::Colours::white);
        tab.setInterceptsMouseClicks (false, false);
        tab.setAccessible (false);
        tab.setWantsKeyboardFocus (false);
    }
    else
    {
        tab.setCustomColours (Palette::graphite, Palette::offWhite);
        tab.getProperties().set ("hoverARGB", (juce::int64) Palette::slate.getARGB());
        tab.onClick = [this, index] {
            if (onSelect)
                onSelect (index);
        };
    }
}

void PanelTabs::resized()
{
    const auto count = getNumTabs();
    if (count == 0)
        return;

    // Whole pixels, the remainder going to the last tab; only the row's outer corners are round.
    const int width = getWidth() / count;
    for (int i = 0; i < count; ++i)
    {
        const bool first = i == 0, last = i + 1 == count;
        auto& tab = *tabs[(size_t) i];
        tab.setRoundedCorners (first, last, first, last);
        tab.setBounds (i * width, 0, last ? getWidth() - i * width : width, getHeight());
    }
}
} // namespace tolvar
