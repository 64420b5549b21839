// Renders the bar buttons, hit-box button, card panels and dialogs in their main states into
// <build>/widget-pictures/*.png, for looking at. Each picture is also checked for not being blank.
#include "widgets/ButtonDialogTestSupport.h"

#include "widgets/BarButton.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/HitboxButton.h"
#include "widgets/InfoPanel.h"
#include "widgets/OrvDialog.h"
#include "widgets/OrvaneHitboxLNF.h"
#include "widgets/Palette.h"
#include "widgets/PanelPainter.h"
#include "widgets/PresetNameContent.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// The ASSERT returns only from save, so a failed write skips the blank check while the calling
// test goes on. A blank picture is reported under its name.
void save (const juce::Image& image, const juce::String& name)
{
    ASSERT_TRUE (test::savePicture (image, "widget-pictures", name));
    EXPECT_FALSE (test::isBlank (image)) << name;
}

// A stand-in for the editor's background art: a dark gradient with a few shapes, so translucency shows.
class Backdrop : public juce::Component
{
public:
    // A top-to-bottom gradient over the full height, then an ellipse half the height across,
    // placed 10% in and 20% down, then a faint vertical line every 48 pixels.
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2a30), 0, 0, juce::Colour (0xff141416), 0,
                                                 (float) getHeight(), false));
        g.fillAll();
        g.setColour (Palette::purple.withAlpha (0.6f));
        g.fillEllipse (getWidth() * 0.1f, getHeight() * 0.2f, getHeight() * 0.5f, getHeight() * 0.5f);
        g.setColour (Palette::offWhite.withAlpha (0.3f));
        for (int x = 0; x < getWidth(); x += 48)
            g.drawVerticalLine (x, 0.0f, (float) getHeight());
    }
};

// Paints the component and its children into an image at scale 1, over its local bounds.
juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

// Starts the hover animation towards the given state, then runs the button's animation for 200 ms
// of the stepped clock; the half-way picture uses 75 ms instead.
void settleHover (BarButton& button, test::SteppedClock& clock, bool hovered)
{
    button.animateHover (hovered);
    test::runAnimationFor (button, clock, 200);
}

TEST (WidgetPictures, BarButtonsAndHitbox)
{
    test::SteppedClock clock;
    Backdrop board;
    board.setSize (720, 330);
    OrvaneHitboxLNF hitboxLook;
    // Owns every component put on the board. Being declared after the board and the look-and-feel,
    // these components are destroyed before both.
    std::vector<std::unique_ptr<juce::Component>> parts;

    // Adds the component to the board, places it and stores it. A reference is returned because
    // the unique pointer has moved into the vector.
    auto add = [&] (std::unique_ptr<juce::Component> c, juce::Rectangle<int> r) -> juce::Component&
    {
        board.addAndMakeVisible (*c);
        c->setBounds (r);
        parts.push_back (std::move (c));
        return *parts.back();
    };
    auto label = [&] (const juce::String& text, int y)
    {
        auto l = std::make_unique<juce::Label> (text, text);
        l->setFont (makeFont (EmbeddedFace::MontserratBold, 14.0f));
        l->setColour (juce::Label::textColourId, Palette::offWhite);
        add (std::move (l), { 10, y, 90, 32 });
    };
    // Places a 132 by 32 bar button in column col, with columns 150 pixels apart from x 110, then
    // lets setUp put it into the state to be pictured.
    auto bar = [&] (const juce::String& text, int col, int y, std::function<void (BarButton&)> setUp) -> BarButton&
    {
        auto b = std::make_unique<BarButton> (text, makeFont (EmbeddedFace::MontserratMedium, 15.0f));
        auto& ref = static_cast<BarButton&> (add (std::move (b), { 110 + col * 150, y, 132, 32 }));
        setUp (ref);
        return ref;
    };

    label ("filled", 20);
    bar ("IDLE", 0, 20, [] (BarButton& b) { b.setFilledStyle(); });
    bar ("HOVER", 1, 20, [&] (BarButton& b) { b.setFilledStyle(); b.setAlwaysUseHoverColour(); settleHover (b, clock, true); });
    // The hover animation is stopped after 75 ms to show a half-way frame.
    bar ("HALF", 2, 20, [&] (BarButton& b) { b.setFilledStyle(); b.setAlwaysUseHoverColour(); b.animateHover (true); test::runAnimationFor (b, clock, 75); });
    bar ("DISABLED", 3, 20, [] (BarButton& b) { b.setFilledStyle(); b.setEnabled (false); });

    label ("custom", 70);
    bar ("TRAFO", 0, 70, [] (BarButton& b) { b.setFilledStyle(); b.setCustomColours (Palette::purple, juce::Colours::white); });
    // The hover colour is given through the hoverARGB property as a 64-bit ARGB value.
    bar ("GREEN HOVER", 1, 70, [&] (BarButton& b) { b.setFilledStyle(); b.getProperties().set ("hoverARGB", (juce::int64) 0xff2e8b57); settleHover (b, clock, true); });
    bar ("OUTLINE", 2, 70, [] (BarButton& b) { b.setFilledStyle(); b.setCustomColours (Palette::offWhite, Palette::ink); b.setDrawOutline (true); });
    bar ("PRESSED", 3, 70, [&] (BarButton& b) { b.setFilledStyle(); b.setAlwaysUseHoverColour(); b.setState (juce::Button::buttonDown); settleHover (b, clock, true); });

    label ("shaded", 120);
    bar ("A", 0, 120, [] (BarButton& b) { b.setShadedStyle(); });
    bar ("B", 1, 120, [&] (BarButton& b) { b.setShadedStyle(); settleHover (b, clock, true); });
    bar ("ACTIVE", 2, 120, [] (BarButton& b) { b.setShadedStyle(); b.setActive (true); });
    bar ("BYP", 3, 120, [&] (BarButton& b) { b.setShadedStyle(); b.setEnabled (false); settleHover (b, clock, true); });

    label ("plain", 170);
    bar ("PLAIN", 0, 170, [] (BarButton&) {});
    bar ("HOVER RING", 1, 170, [&] (BarButton& b) { settleHover (b, clock, true); });
    bar ("TOGGLED", 2, 170, [] (BarButton& b) { b.setToggleState (true, juce::dontSendNotification); });
    bar ("SQUARE", 3, 170, [&] (BarButton& b) { b.setCornerRadius (0.0f); settleHover (b, clock, true); });

    label ("menu", 220);
    bar ("Copy A to B", 0, 220, [] (BarButton& b) { b.setShadedStyle(); b.setRoundedCorners (true, true, false, false); b.setTextJustification (juce::Justification::centredLeft); b.setTextInset (16); b.setActive (true); });
    bar ("Factory/Default *", 1, 220, [] (BarButton& b) { b.setShadedStyle(); b.setActive (true); b.setTextInset (24); b.getProperties().set ("isPresetDisplay", true); });
    bar ("A very long preset name", 2, 220, [] (BarButton& b) { b.setShadedStyle(); b.setActive (true); });

    label ("hit-box", 270);
    // Two hit-box buttons: the second is hovered by a mouse enter at (5, 5) and animated for 200
    // ms, while the first stays idle.
    for (int i = 0; i < 2; ++i)
    {
        auto& h = static_cast<HitboxButton&> (add (std::make_unique<HitboxButton>(), { 110 + i * 150, 266, 128, 40 }));
        h.setLookAndFeel (&hitboxLook);
        if (i == 1)
        {
            h.mouseEnter (test::mouseAt (h, { 5, 5 }));
            test::runAnimationFor (h, clock, 200);
        }
    }

    save (snapshot (board), "bar-buttons");

    // Each part's look-and-feel is cleared, so no component still refers to hitboxLook when it is
    // destroyed.
    for (auto& p : parts)
        p->setLookAndFeel (nullptr);
}

TEST (WidgetPictures, CardPanels)
{
    Backdrop board;
    board.setSize (700, 260);
    InfoPanel info;
    board.addAndMakeVisible (info);
    info.setBounds (30, 30, 300, 200);

    // A card drawn in the accent panel style over slate, with its corner radius set to 12.
    struct AccentCard : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            auto style = accentPanelStyle (Palette::slate);
            style.cornerRadius = 12.0f;
            drawPanel (g, getLocalBounds().toFloat(), style);
        }
    } accent;
    board.addAndMakeVisible (accent);
    accent.setBounds (370, 30, 300, 200);

    save (snapshot (board), "card-panels");
}

class DialogPictures : public ::testing::Test
{
protected:
    Backdrop editor;
    test::SteppedClock clock;

    void SetUp() override { editor.setSize (896, 528); }
    // Closes every dialog host on the editor with an Escape key press until no children remain.
    // The message queue is then pumped so that whatever the closing posted runs before the next
    // test.
    void TearDown() override
    {
        while (editor.getNumChildComponents() > 0)
            if (auto* host = dynamic_cast<OrvDialog::EmbeddedDialogHost*> (editor.getChildComponent (0)))
                host->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        test::pumpMessages();
    }
};

TEST_F (DialogPictures, ConfirmationWithHoveredConfirmButton)
{
    // A two-button confirmation. Its confirm button's hover is settled before the snapshot.
    auto* host = OrvDialog::showConfirmDialog (&editor, "Overwrite Preset", "\"My Bass\" already exists. Overwrite it?",
                                               "OVERWRITE", "CANCEL", [] (int) {});
    auto& content = dynamic_cast<OrvDialog::ConfirmContent&> (*host->getContent());
    settleHover (content.confirmButton, clock, true);
    save (snapshot (editor), "dialog-confirm");
}

TEST_F (DialogPictures, OneButtonNotice)
{
    // The cancel text is empty for this one-button notice.
    OrvDialog::showConfirmDialog (&editor, "Delete Preset",
                                  "Are you sure you want to permanently delete\n\"My Bass\"?", "Delete", "", [] (int) {});
    save (snapshot (editor), "dialog-notice");
}

TEST_F (DialogPictures, SaveNameDialogWithFocusedField)
{
    // Unlike the other dialog pictures, the editor is put on the desktop and made visible before
    // the dialog opens, for the focused text field.
    editor.addToDesktop (0);
    editor.setVisible (true);
    // The dialog's content comes from a factory, here preset-name content with a title, a prompt
    // and the starting name "Default 2".
    auto* host = OrvDialog::showTextInputDialog (
        &editor, [] { return std::make_unique<OrvDialog::PresetNameContent> ("Save Preset", "Enter a name for the new preset", "Default 2"); },
        [] (int, const juce::String&) {});
    auto& content = dynamic_cast<OrvDialog::TextInputContent&> (*host->getContent());
    // Selecting the whole field makes the selection highlight show in the picture.
    content.textField.selectAll();
    save (snapshot (editor), "dialog-save-name");
}
} // namespace
} // namespace tolvar
