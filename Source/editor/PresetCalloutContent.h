#pragma once

#include "editor/PresetRows.h"
#include "widgets/HoverListBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

namespace tolvar::OrvDialog
{
// The preset list shown in a call-out below the preset name: collapsible folder sections, a tick
// at the current preset, and the save and delete actions. At most ten rows show at once; the list
// scrolls one row per step. Section states live in a map the editor keeps for as long as it lives.
// It takes the keyboard: Up and Down move through the presets and actions, Return loads or runs the
// selected one, Escape closes the list.
class PresetCalloutContent : public juce::Component, public juce::ListBoxModel
{
public:
    static constexpr int rowHeight = 28;
    static constexpr int maxVisibleRows = 10;
    static constexpr int inset = 4;

    struct Actions
    {
        std::function<void (const juce::String& key)> load;
        std::function<void()> save, remove, dismiss;
    };

    PresetCalloutContent (PresetRows rows, std::map<juce::String, bool>& sectionExpanded, Actions actions,
                          bool canDelete, juce::Point<int> anchor, int width);
    ~PresetCalloutContent() override;

    static int heightFor (int visibleRowCount);

    const PresetRows& getVisibleRows() const noexcept { return shown; }
    HoverListBox& getListBox() noexcept { return list; }
    bool canDeletePreset() const noexcept { return canDelete; }

    // Clicks a row as the mouse would (tests and keyboard users).
    void clickRow (int row);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    int getNumRows() override { return (int) shown.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override { clickRow (row); }
    juce::String getNameForRow (int row) override;

private:
    void rowsChanged();
    bool isSelectable (int row) const;
    void moveSelection (int direction);
    void selectCurrentRow();
    void resizeWithCallout();
    int currentRowIndex() const;

    const PresetRows allRows;
    PresetRows shown;
    std::map<juce::String, bool>& sectionExpanded;
    Actions actions;
    const bool canDelete;
    const juce::Point<int> anchor;
    const int width;
    juce::String lastToggledSection;
    bool scrollToCurrentOnLayout = true;
    HoverListBox list { "PresetList", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCalloutContent)
};
} // namespace tolvar::OrvDialog
