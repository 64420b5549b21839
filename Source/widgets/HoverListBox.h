#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar::OrvDialog
{

// A list box that knows the row under the mouse, so its model can light that row. It listens to the
// mouse over its rows (they are children of its viewport) as well as over itself.
class HoverListBox : public juce::ListBox
{
public:
    explicit HoverListBox (const juce::String& name = {}, juce::ListBoxModel* listModel = nullptr);
    ~HoverListBox() override;

    int getHoverRow() const noexcept { return hoverRow; }

    // Run when the mouse leaves the list box.
    std::function<void()> onMouseExit;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override { mouseMove (e); }
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;

private:
    int rowAt (juce::Point<int> position) const;
    void setHoverRow (int row);
    void repaintRowIfAny (int row);
    juce::Component* rowsContainer() const;

    int hoverRow = -1;
    bool listeningToRows = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverListBox)
};

} // namespace tolvar::OrvDialog
