// The in-window dialogs: one result per dialog, key handling, layout, and teardown at any moment.
#include "widgets/ButtonDialogTestSupport.h"

#include "widgets/DialogParent.h"
#include "widgets/OrvDialog.h"
#include "widgets/PresetNameContent.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace OrvDialog;

// Records how often the dialog host reports opening and closing to its parent, so tests can check
// that each host sends each notification once.
class CountingParent : public juce::Component, public DialogParent
{
public:
    void dialogHostOpened (EmbeddedDialogHost&) override { ++opened; }
    void dialogHostClosing (EmbeddedDialogHost&) override { ++closing; }
    int opened = 0, closing = 0;
};

// The parent is held by a unique_ptr so that a test can destroy it while a dialog is open; results
// and texts collect the callback arguments in the order the answers arrive.
class DialogTest : public ::testing::Test
{
protected:
    std::unique_ptr<CountingParent> parent = std::make_unique<CountingParent>();
    std::vector<int> results;
    std::vector<juce::String> texts;

    void SetUp() override
    {
        // Every expected position below comes from this size: a 480 by 180 confirm content centres
        // at ((896 - 480) / 2, (528 - 180) / 2) = (208, 174).
        parent->setSize (896, 528);
        parent->setVisible (true);
    }
    // The content outlives its closed host until queued messages run, so pumping here lets that
    // deferred deletion finish before the fixture and its parent are destroyed.
    void TearDown() override { test::pumpMessages(); }

    // An empty cancelText gives the one-button notice checked later; the callback only appends the
    // result, so an empty results vector means no answer came.
    EmbeddedDialogHost* confirm (const juce::String& cancelText = "Cancel")
    {
        return showConfirmDialog (parent.get(), "Delete Preset", "Are you sure?", "Delete", cancelText,
                                  [this] (int r) { results.push_back (r); });
    }

    // The content comes from a factory lambda; "Default" is the initial field text, which a
    // cancelled dialog reports unchanged.
    EmbeddedDialogHost* askName()
    {
        return showTextInputDialog (
            parent.get(), [] { return std::make_unique<PresetNameContent> ("Save Preset", "Enter a name for the new preset", "Default"); },
            [this] (int r, const juce::String& text)
            {
                results.push_back (r);
                texts.push_back (text);
            });
    }

    // Casting to a reference throws std::bad_cast if the host holds some other content type, so a
    // wrong type fails the test instead of being read as the wrong object.
    static ConfirmContent& confirmContentOf (EmbeddedDialogHost& host) { return dynamic_cast<ConfirmContent&> (*host.getContent()); }
    static TextInputContent& textContentOf (EmbeddedDialogHost& host) { return dynamic_cast<TextInputContent&> (*host.getContent()); }

    // Press and release both land at (4, 4) inside the button, so JUCE treats the release as a
    // click.
    static void click (BarButton& button)
    {
        button.mouseDown (test::mouseAt (button, { 4, 4 }, test::leftMouse));
        button.mouseUp (test::mouseAt (button, { 4, 4 }, test::leftMouse));
    }
};

TEST_F (DialogTest, ConfirmationCoversTheParentAndCentresItsContent)
{
    auto* host = confirm();
    ASSERT_NE (host, nullptr);
    EXPECT_EQ (host->getParentComponent(), parent.get());
    EXPECT_EQ (host->getBounds(), parent->getLocalBounds());
    EXPECT_EQ (host->getContent()->getBounds(), juce::Rectangle<int> ((896 - 480) / 2, (528 - 180) / 2, 480, 180));
    // The host draws with the content's own lookAndFeel, not the parent's.
    EXPECT_EQ (&host->getLookAndFeel(), &confirmContentOf (*host).lookAndFeel);
    EXPECT_EQ (parent->opened, 1);
    // The buttons show the given labels in capitals: "Delete" appears as "DELETE".
    EXPECT_EQ (confirmContentOf (*host).confirmButton.getButtonText(), "DELETE");
    EXPECT_EQ (confirmContentOf (*host).cancelButton.getButtonText(), "CANCEL");
}

TEST_F (DialogTest, EscapeThenCancelClickDeliversOneZero)
{
    auto* host = confirm();
    juce::Component::SafePointer<juce::Component> content (host->getContent());
    auto& cancel = confirmContentOf (*host).cancelButton;

    // Escape is consumed and answers 0 at once. The host leaves the parent and sends its closing
    // notice right away, but the content lives on until the message loop runs.
    EXPECT_TRUE (host->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    click (cancel); // the content still exists until the closing event has been handled
    EXPECT_EQ (results, std::vector<int> { 0 });
    EXPECT_EQ (parent->getNumChildComponents(), 0);
    EXPECT_EQ (parent->closing, 1);

    ASSERT_NE (content, nullptr);
    test::pumpMessages();
    // Only after pumping has the deferred deletion of the content happened.
    EXPECT_EQ (content, nullptr);
}

TEST_F (DialogTest, ButtonsAndKeysDeliverTheirResults)
{
    // Each case performs one way of answering and gives the single result expected from it.
    struct Case
    {
        const char* name;
        std::function<void (EmbeddedDialogHost&)> act;
        int expected;
    };
    const Case cases[] {
        { "confirm click", [] (EmbeddedDialogHost& h) { click (confirmContentOf (h).confirmButton); }, 1 },
        { "cancel click", [] (EmbeddedDialogHost& h) { click (confirmContentOf (h).cancelButton); }, 0 },
        { "Return", [] (EmbeddedDialogHost& h) { h.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }, 1 },
        { "Ctrl+Return", [] (EmbeddedDialogHost& h) { h.keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0)); }, 1 },
        { "Escape", [] (EmbeddedDialogHost& h) { h.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); }, 0 },
    };

    for (const auto& c : cases)
    {
        results.clear();
        auto* host = confirm();
        auto& content = confirmContentOf (*host);
        c.act (*host);
        click (content.confirmButton); // the content outlives the closing event: later clicks are ignored
        click (content.cancelButton);
        // However the dialog was closed, exactly one answer arrives.
        EXPECT_EQ (results, std::vector<int> { c.expected }) << c.name;
        EXPECT_EQ (parent->getNumChildComponents(), 0) << c.name;
        // Frees each case's content before the next dialog opens.
        test::pumpMessages();
    }
}

TEST_F (DialogTest, OtherKeysAreNotUsed)
{
    auto* host = confirm();
    // A plain character key is not consumed, so it can reach other handlers, and it does not
    // answer.
    EXPECT_FALSE (host->keyPressed (juce::KeyPress ('b', {}, 'b')));
    EXPECT_TRUE (results.empty());
}

// Content that opts out of plain Return, as a content with a multi-line field might.
class NoReturnContent : public OrvModalContent
{
public:
    bool acceptsReturnKey() const override { return false; }
};

TEST_F (DialogTest, ContentThatRefusesReturnStillTakesCtrlReturn)
{
    auto* host = showEmbeddedDialog<NoReturnContent> (
        parent.get(), [] { return std::make_unique<NoReturnContent>(); }, {},
        [this] (NoReturnContent&, int r) { results.push_back (r); });

    // Return is left unused and answers nothing, while Ctrl+Return still confirms with 1.
    EXPECT_FALSE (host->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (host->keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_EQ (results, std::vector<int> { 1 });
}

TEST_F (DialogTest, ZeroSizedContentIsShownAt640By384Centred)
{
    auto* host = showEmbeddedDialog<juce::Component> (parent.get(), [] { return std::make_unique<juce::Component>(); }, {}, {});
    ASSERT_NE (host, nullptr);
    // Content with zero size is given 640 by 384 and centred: (896 - 640) / 2 = 128, (528 - 384) /
    // 2 = 72.
    EXPECT_EQ (host->getContent()->getBounds(), juce::Rectangle<int> (128, 72, 640, 384));
}

TEST_F (DialogTest, NullParentOrContentShowsNothingAndNeverAnswers)
{
    bool answered = false;
    // A null parent returns no host, and the callback is never called.
    EXPECT_EQ (showConfirmDialog (nullptr, "t", "m", "OK", "", [&] (int) { answered = true; }), nullptr);
    // A factory that returns an empty pointer behaves the same way: no host is added and no answer
    // comes.
    EXPECT_EQ (showEmbeddedDialog<ConfirmContent> (parent.get(), [] { return std::unique_ptr<ConfirmContent>(); }, {},
                                                   [&] (ConfirmContent&, int) { answered = true; }),
               nullptr);
    EXPECT_EQ (parent->getNumChildComponents(), 0);
    EXPECT_FALSE (answered);
}

// The host covers the whole parent, so the button under it is never hit, and clicking the backdrop
// neither answers nor closes the dialog.
TEST_F (DialogTest, ClicksOnTheBackdropReachNothingAndDoNotClose)
{
    juce::TextButton below;
    int belowClicks = 0;
    below.onClick = [&] { ++belowClicks; };
    parent->addAndMakeVisible (below);
    below.setBounds (0, 0, 100, 100);

    auto* host = confirm();
    // Hit-testing at a point inside the lower button finds the host, which lies above it.
    EXPECT_EQ (parent->getComponentAt (50, 50), host);
    host->mouseDown (test::mouseAt (*host, { 50, 50 }, test::leftMouse));
    host->mouseUp (test::mouseAt (*host, { 50, 50 }, test::leftMouse));
    EXPECT_TRUE (results.empty());
    EXPECT_EQ (host->getParentComponent(), parent.get());
    EXPECT_EQ (belowClicks, 0);
    EXPECT_GT (test::renderComponent (*host).getPixelAt (10, 10).getAlpha(), 100); // the dimmed backdrop
    // Detaches the local button before it is destroyed at the end of the test.
    parent->removeChildComponent (&below);
}

TEST_F (DialogTest, OneButtonNoticeCentresItsConfirmButton)
{
    auto* host = confirm ("");
    auto& content = confirmContentOf (*host);
    EXPECT_FALSE (content.cancelButton.isVisible());
    // With no cancel button, the confirm button is centred alone: (480 - 128) / 2 = 176, in the
    // same row at y 126.
    EXPECT_EQ (content.confirmButton.getBounds(), juce::Rectangle<int> ((480 - 128) / 2, 126, 128, 32));
}

TEST_F (DialogTest, SeveralDialogsAnswerIndependently)
{
    auto* first = confirm();
    auto* second = confirm();
    // Each call adds its own host, so two stay open side by side.
    EXPECT_EQ (parent->getNumChildComponents(), 2);
    second->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    first->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Answers arrive in the order the dialogs were closed, each from its own host: the second
    // one's Escape gives 0 before the first one's Return gives 1.
    EXPECT_EQ (results, (std::vector<int> { 0, 1 }));
}

//==============================================================================
TEST_F (DialogTest, ReturnInTheNameFieldDeliversOneAndTheTypedName)
{
    auto* host = askName();
    auto& content = textContentOf (*host);
    EXPECT_FALSE (content.textField.isReadOnly());
    // askName passes no button label, so "SAVE" comes from PresetNameContent.
    EXPECT_EQ (content.confirmButton.getButtonText(), "SAVE");

    content.textField.setText ("My Bass", false);
    // Return typed in the field confirms and reports the field's text.
    content.textField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    content.textField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); // still alive, but closed
    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_EQ (texts, std::vector<juce::String> { "My Bass" });
}

TEST_F (DialogTest, CancelledNameDialogStillReportsTheText)
{
    auto* host = askName();
    click (textContentOf (*host).cancelButton);
    EXPECT_EQ (results, std::vector<int> { 0 });
    // Cancelling still passes the text; here it is the untouched "Default".
    EXPECT_EQ (texts, std::vector<juce::String> { "Default" });
}

TEST_F (DialogTest, KeysTypedInARealWindowReachTheFieldAndEscapeCancels)
{
    // Putting the parent on the desktop gives it a peer, so key presses travel the real focus path
    // to the field, which takes focus when the dialog opens.
    parent->addToDesktop (0);
    parent->setVisible (true);
    auto* host = askName();
    auto& field = textContentOf (*host).textField;
    auto* peer = parent->getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (field.hasKeyboardFocus (false));

    field.selectAll();
    // With all text selected, typing 'b' replaces "Default" and gives no answer.
    peer->handleKeyPress (juce::KeyPress ('b', {}, 'b'));
    EXPECT_EQ (field.getText(), "b");
    EXPECT_TRUE (results.empty());

    // Escape cancels from the field, as it does in every other dialog; the answer carries the text.
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (results, std::vector<int> { 0 });
    EXPECT_EQ (texts, std::vector<juce::String> { "b" });
}

TEST_F (DialogTest, CtrlReturnInARealWindowConfirmsFromTheField)
{
    parent->addToDesktop (0);
    parent->setVisible (true);
    askName();
    // A peer must exist here, as the previous test asserts for the same setup.
    parent->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ (results, std::vector<int> { 1 });
}

//==============================================================================
struct LayoutCase
{
    // The name is printed with failures to tell the cases apart.
    const char* name;
    // Builds the content at its own default size, because no setSize is called, so the expected
    // bounds are that default layout.
    std::function<std::unique_ptr<juce::Component>()> make;
    // Pairs of a part name, as read by boundsOf, and the bounds that part should have.
    std::vector<std::pair<const char*, juce::Rectangle<int>>> expected;
};

// Looks up a child's bounds by name. ConfirmContent is tried first, and anything else is treated
// as TextInputContent, where any unlisted name gives the cancel button.
juce::Rectangle<int> boundsOf (juce::Component& content, const juce::String& part)
{
    if (auto* c = dynamic_cast<ConfirmContent*> (&content))
    {
        if (part == "caption") return c->captionLabel.getBounds();
        if (part == "message") return c->messageLabel.getBounds();
        if (part == "confirm") return c->confirmButton.getBounds();
        if (part == "cancel") return c->cancelButton.getBounds();
    }
    auto& t = dynamic_cast<TextInputContent&> (content);
    if (part == "caption") return t.captionLabel.getBounds();
    if (part == "message") return t.messageLabel.getBounds();
    if (part == "field") return t.textField.getBounds();
    if (part == "confirm") return t.confirmButton.getBounds();
    return t.cancelButton.getBounds();
}

TEST (DialogLayout, ContentsPlaceTheirPartsWhereTheDialogsExpectThem)
{
    const LayoutCase cases[] {
        { "confirm", [] { return std::make_unique<ConfirmContent> ("Delete Preset", "m", "OK", "CANCEL"); },
          { { "message", { 14, 46, 452, 68 } }, { "confirm", { 102, 126, 128, 32 } }, { "cancel", { 250, 126, 128, 32 } } } },
        { "textInput", [] { return std::make_unique<TextInputContent> ("t", "m", "x"); },
          { { "message", { 12, 54, 616, 28 } }, { "field", { 24, 94, 592, 212 } }, { "confirm", { 182, 330, 128, 32 } },
            { "cancel", { 330, 330, 128, 32 } } } },
        { "presetName", [] { return std::make_unique<PresetNameContent> ("Save Preset", "m", "x"); },
          { { "message", { 12, 65, 616, 16 } }, { "field", { 24, 95, 592, 32 } }, { "confirm", { 182, 170, 128, 32 } },
            { "cancel", { 330, 170, 128, 32 } } } },
    };

    for (const auto& c : cases)
    {
        auto content = c.make();
        for (const auto& [part, rect] : c.expected)
            EXPECT_EQ (boundsOf (*content, part), rect) << c.name << " " << part;

        const auto caption = boundsOf (*content, "caption");
        // Each of the three contents puts its caption at the same top-left spot, and the caption
        // is more than 40 px wide.
        EXPECT_EQ (caption.getPosition(), juce::Point<int> (12, 6)) << c.name;
        EXPECT_GT (caption.getWidth(), 40) << c.name;
    }
}

TEST (DialogLayout, TinyContentsKeepNonNegativeSizes)
{
    PresetNameContent content ("t", "m", "x");
    // Shrinking far below the layout's needs must not give any child a negative width or height,
    // and jmin checks both at once.
    content.setSize (10, 10);
    for (auto* child : content.getChildren())
        EXPECT_GE (juce::jmin (child->getWidth(), child->getHeight()), 0);
}

//==============================================================================
TEST_F (DialogTest, DeletingTheParentWhileOpenClosesSilently)
{
    auto* host = confirm();
    juce::Component::SafePointer<juce::Component> content (host->getContent());
    juce::Component::SafePointer<juce::Component> hostRef (host);
    // Destroying the parent destroys the host at once, while the content goes only after the pump,
    // and no answer is ever sent.
    parent.reset();

    EXPECT_EQ (hostRef, nullptr);
    test::pumpMessages();
    EXPECT_EQ (content, nullptr);
    EXPECT_TRUE (results.empty());
}

TEST_F (DialogTest, DeletingTheHostWhileOpenIgnoresLaterClicks)
{
    auto* host = confirm();
    juce::Component::SafePointer<juce::Component> content (host->getContent());
    auto& confirmButton = confirmContentOf (*host).confirmButton;
    // Deleting the host directly takes it off the parent, but its content survives until the pump,
    // so its buttons can still be clicked and must answer nothing.
    delete host;

    EXPECT_EQ (parent->getNumChildComponents(), 0);
    ASSERT_NE (content, nullptr);
    click (confirmButton);
    EXPECT_TRUE (results.empty());
    test::pumpMessages();
    EXPECT_EQ (content, nullptr);
}

} // namespace
} // namespace tolvar
