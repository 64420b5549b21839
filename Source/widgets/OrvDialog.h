#pragma once

#include "ConfirmContent.h"
#include "DialogSession.h"
#include "TextInputContent.h"

#include <functional>
#include <memory>

namespace tolvar::OrvDialog
{

template <typename ContentType>
using MakeContent = std::function<std::unique_ptr<ContentType>()>;

template <typename ContentType>
using WireUp = std::function<void (ContentType& content, EmbeddedDialogHost& host, const DialogSession::Finish& finish)>;

template <typename ContentType>
using OnResult = std::function<void (ContentType& content, int result)>;

// Shows a dialog inside parent and delivers exactly one result through onResult: 1 confirmed, 0
// cancelled. wireUp connects the content's controls to finish. A null parent or content shows nothing and
// never answers. Answers the host (null when nothing was shown); it lives until the dialog closes.
template <typename ContentType>
EmbeddedDialogHost* showEmbeddedDialog (juce::Component* parent, const MakeContent<ContentType>& makeContent,
                                        const WireUp<ContentType>& wireUp, const OnResult<ContentType>& onResult)
{
    if (parent == nullptr || ! makeContent)
        return nullptr;

    auto content = makeContent();

    if (content == nullptr)
        return nullptr;

    auto& typedContent = *content;
    DialogSession::ResultHandler handler;

    if (onResult)
        handler = [onResult] (juce::Component& c, int result) { onResult (static_cast<ContentType&> (c), result); };

    auto session = DialogSession::open (*parent, std::move (content), std::move (handler));
    auto* host = session->getHost();

    if (wireUp && host != nullptr)
        wireUp (typedContent, *host, session->makeFinish());

    return host;
}

// A question or notice. An empty confirmText reads "OK"; an empty cancelText shows the confirm button
// alone.
EmbeddedDialogHost* showConfirmDialog (juce::Component* parent, const juce::String& title, const juce::String& message,
                                       const juce::String& confirmText, const juce::String& cancelText,
                                       std::function<void (int result)> onResult);

// A text entry (in practice the save-name dialog); onResult receives the result and the field's text.
EmbeddedDialogHost* showTextInputDialog (juce::Component* parent, const MakeContent<TextInputContent>& makeContent,
                                         std::function<void (int result, const juce::String& text)> onResult);

} // namespace tolvar::OrvDialog
