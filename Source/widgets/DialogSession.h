#pragma once

#include "EmbeddedDialogHost.h"

#include <atomic>
#include <functional>
#include <memory>

namespace tolvar::OrvDialog
{

// One open in-window dialog: its host on the parent, the content it owns, and the one result it delivers.
// finish() is the only way to answer; the first call wins and every later call (a second key, a click
// after Escape) is ignored. If the parent or the host is deleted while the dialog is open, the dialog
// goes away without an answer, because whoever would receive it is being torn down.
class DialogSession : public std::enable_shared_from_this<DialogSession>, private juce::ComponentListener
{
public:
    using ResultHandler = std::function<void (juce::Component& content, int result)>;
    using Finish = std::function<void (int result)>;

    // Shows content on parent (both required) and answers the open session.
    static std::shared_ptr<DialogSession> open (juce::Component& parent, std::unique_ptr<juce::Component> content,
                                                ResultHandler onResult);
    ~DialogSession() override;

    void finish (int result);

    // A finish function that keeps the session alive for as long as it is held.
    Finish makeFinish();

    EmbeddedDialogHost* getHost() const { return host.getComponent(); }

private:
    DialogSession (juce::Component& parent, std::unique_ptr<juce::Component> content, ResultHandler onResult);

    void show();
    void closeHost();
    void releaseContentAfterCurrentEvent();
    void componentBeingDeleted (juce::Component& component) override;

    std::atomic<bool> closed { false };
    juce::Component::SafePointer<juce::Component> parent;
    std::unique_ptr<juce::Component> content;
    juce::Component::SafePointer<EmbeddedDialogHost> host;
    ResultHandler onResult;
};

} // namespace tolvar::OrvDialog
