/*
 * Runs one in-window dialog and delivers at most one answer. open() creates the session and shows
 * it. The host's callback holds a shared pointer to the session, which keeps the session alive for
 * as long as the host exists. Either finish() or the deletion of the parent or the host sets
 * closed once; the host then goes away and the content is freed after the current event.
 */
#include "DialogSession.h"

#include "DialogParent.h"

namespace tolvar::OrvDialog
{

std::shared_ptr<DialogSession> DialogSession::open (juce::Component& parent, std::unique_ptr<juce::Component> content,
                                                    ResultHandler onResult)
{
    // The constructor is private, so make_shared cannot be used. A shared_ptr must own the session
    // before show(), because makeFinish() calls shared_from_this().
    std::shared_ptr<DialogSession> session (new DialogSession (parent, std::move (content), std::move (onResult)));
    session->show();
    return session;
}

DialogSession::DialogSession (juce::Component& parentComponent, std::unique_ptr<juce::Component> dialogContent,
                              ResultHandler resultHandler)
    : parent (&parentComponent), content (std::move (dialogContent)), onResult (std::move (resultHandler))
{
}

DialogSession::~DialogSession()
{
    if (auto* h = host.getComponent())
        h->removeComponentListener (this);

    if (auto* p = parent.getComponent())
        p->removeComponentListener (this);
}

void DialogSession::show()
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* newHost = new EmbeddedDialogHost (content.get(), makeFinish());
    host = newHost;

    newHost->setVisible (true);
    parent->addChildComponent (newHost);
    // The host covers the whole parent, so its backdrop takes every click.
    newHost->setBounds (parent->getLocalBounds());
    newHost->toFront (true);
    // The host takes focus so that Escape and Return reach its keyPressed().
    newHost->grabKeyboardFocus();

    newHost->addComponentListener (this);
    parent->addComponentListener (this);

    if (auto* dialogParent = dynamic_cast<DialogParent*> (parent.getComponent()))
        dialogParent->dialogHostOpened (*newHost);
}

DialogSession::Finish DialogSession::makeFinish()
{
    // This captures an owning pointer: the session lives as long as any copy of this callback,
    // including the host's copy.
    return [self = shared_from_this()] (int result) { self->finish (result); };
}

void DialogSession::finish (int result)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (closed.exchange (true))
        return;

    // Deleting the host destroys its callback, which may hold the last reference to the session.
    const auto keepAlive = shared_from_this();

    // The handler reads the content before anything is taken down.
    if (onResult && content != nullptr)
        onResult (*content, result);

    closeHost();
    releaseContentAfterCurrentEvent();
}

void DialogSession::closeHost()
{
    auto* h = host.getComponent();

    if (h == nullptr)
        return;

    h->removeComponentListener (this);
    h->setLookAndFeel (nullptr);

    if (auto* p = parent.getComponent())
    {
        if (auto* dialogParent = dynamic_cast<DialogParent*> (p))
            dialogParent->dialogHostClosing (*h);

        p->removeChildComponent (h);
    }

    delete h;
}

void DialogSession::releaseContentAfterCurrentEvent()
{
    if (content == nullptr)
        return;

    // The content may own the button or text field whose event is still running; it goes once that event
    // has been handled. Should the message never be delivered, dropping it deletes the content all the same.
    auto owner = std::make_shared<std::unique_ptr<juce::Component>> (std::move (content));
    juce::MessageManager::callAsync ([owner] { owner->reset(); });
}

void DialogSession::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);

    if (closed.exchange (true))
        return;

    const auto keepAlive = shared_from_this();

    // When the parent is going away, the host, its child, is deleted here. No result is delivered,
    // and the parent is not sent dialogHostClosing.
    if (&component == parent.getComponent())
    {
        if (auto* h = host.getComponent())
        {
            h->removeComponentListener (this);
            delete h;
        }
    }
    else if (auto* p = parent.getComponent())
    {
        p->removeComponentListener (this);
    }

    releaseContentAfterCurrentEvent();
}

} // namespace tolvar::OrvDialog
