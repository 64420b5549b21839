#pragma once

#include "OrvDialogLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar::OrvDialog
{

// Base of every dialog content: owns the dialogs' look-and-feel (the host borrows it while the dialog is
// open) and paints the card panel behind the content's controls.
class OrvModalContent : public juce::Component
{
public:
    static constexpr float cornerRadius = 12.0f;

    OrvModalContent();
    ~OrvModalContent() override;

    void paint (juce::Graphics& g) override;

    // Whether a plain Return in the host confirms this dialog (Ctrl+Return always does).
    virtual bool acceptsReturnKey() const { return true; }

    OrvDialogLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvModalContent)
};

} // namespace tolvar::OrvDialog
