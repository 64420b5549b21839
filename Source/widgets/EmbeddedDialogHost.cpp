#include "EmbeddedDialogHost.h"

#include "OrvModalContent.h"

namespace tolvar::OrvDialog
{

EmbeddedDialogHost::EmbeddedDialogHost (juce::Component* dialogContent, ResultCallback callback)
    : content (dialogContent), resultCallback (std::move (callback))
{
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
    // A click on the backdrop leaves the focus where it is: in the name field while typing.
    setMouseClickGrabsKeyboardFocus (false);

    if (dialogContent != nullptr)
        addAndMakeVisible (dialogContent);
}

void EmbeddedDialogHost::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x80000000));
}

void EmbeddedDialogHost::resized()
{
    if (content == nullptr)
        return;

    const int w = content->getWidth() > 0 ? content->getWidth() : fallbackWidth;
    const int h = content->getHeight() > 0 ? content->getHeight() : fallbackHeight;
    content->setBounds ((getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
}

bool EmbeddedDialogHost::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        deliver (0);
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey) && content != nullptr
        && (contentAcceptsReturn() || key.getModifiers().isCtrlDown()))
    {
        deliver (1);
        return true;
    }

    return false;
}

bool EmbeddedDialogHost::contentAcceptsReturn() const
{
    if (auto* modal = dynamic_cast<const OrvModalContent*> (content.getComponent()))
        return modal->acceptsReturnKey();

    return false;
}

void EmbeddedDialogHost::deliver (int result)
{
    // The callback usually deletes this host: run a copy so the callable outlives the call, and touch no
    // member afterwards.
    if (auto callback = resultCallback)
        callback (result);
}

} // namespace tolvar::OrvDialog
