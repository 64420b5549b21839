#pragma once

#include "BarButton.h"

#include <functional>
#include <memory>
#include <vector>

namespace tolvar
{
// A row of tabs over pages that share one place, such as the editor's two side panels: one segmented
// bar, rounded at its outer ends, whose current tab is lit and takes no clicks, while a click on any
// other tab asks for that page through onSelect. Each page carries its own row, showing itself as
// current. Message thread only.
class PanelTabs : public juce::Component
{
public:
    PanelTabs (const juce::StringArray& names, int currentIndex, const juce::Font& font);

    std::function<void (int index)> onSelect;

    int getNumTabs() const noexcept { return (int) tabs.size(); }
    int getCurrent() const noexcept { return current; }
    BarButton& getTab (int index) { return *tabs[(size_t) index]; }

    void resized() override;

private:
    void styleTab (BarButton& tab, int index);

    std::vector<std::unique_ptr<BarButton>> tabs;
    const int current;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelTabs)
};
} // namespace tolvar
