#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar::OrvDialog
{

// Covers its parent with a dimming backdrop and centres one dialog content on it. The backdrop takes
// every click (nothing below is reachable, and clicking it does not close the dialog). Escape answers 0;
// Return answers 1 when the content accepts it, Ctrl+Return always. The host does not own its content.
class EmbeddedDialogHost : public juce::Component
{
public:
    using ResultCallback = std::function<void (int)>;

    static constexpr int fallbackWidth = 640;
    static constexpr int fallbackHeight = 384;

    EmbeddedDialogHost (juce::Component* content, ResultCallback resultCallback);

    void setResultCallback (ResultCallback callback) { resultCallback = std::move (callback); }
    juce::Component* getContent() const { return content.getComponent(); }

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

private:
    void deliver (int result);
    bool contentAcceptsReturn() const;

    juce::Component::SafePointer<juce::Component> content;
    ResultCallback resultCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedDialogHost)
};

} // namespace tolvar::OrvDialog
