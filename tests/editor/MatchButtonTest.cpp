// MATCH: what it shows for each state and gain, that a click switches the setting, that it follows
// changes made elsewhere, and that it repaints at most ten times a second and never while what it
// shows stays the same.
#include "editor/EditorTestSupport.h"

#include "editor/MatchButton.h"
#include "widgets/EmbeddedFonts.h"

namespace tolvar
{
namespace
{
const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

// Counts the paints a window really makes of the button.
struct CountingMatchButton : MatchButton
{
    using MatchButton::MatchButton;
    int paints = 0;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        ++paints;
        MatchButton::paintButton (g, highlighted, down);
    }
};

struct MatchButtonTest : ::testing::Test
{
    std::atomic<bool> setting { false };
    std::atomic<float> gainDb { 0.0f };
    CountingMatchButton button { setting, gainDb, makeFont (EmbeddedFace::MontserratMedium, 15.0f) };

    MatchButtonTest()
    {
        button.setSize (128, 28);
        button.setVisible (true);
    }
};

TEST (MatchButtonCaption, ShowsTheGainToATenthOfADecibelWhileOn)
{
    const struct
    {
        bool on;
        float gainDb;
        juce::String caption, accessible;
    } cases[] {
        { false, -6.2f, "MATCH", "Off" },
        { true, -6.24f, "MATCH " + minus + "6.2 dB", "On, -6.2 dB" },
        { true, -6.25f, "MATCH " + minus + "6.3 dB", "On, -6.3 dB" },
        { true, 3.06f, "MATCH +3.1 dB", "On, +3.1 dB" },
        { true, -0.04f, "MATCH 0.0 dB", "On, 0.0 dB" },
        { true, 0.0f, "MATCH 0.0 dB", "On, 0.0 dB" },
        { true, -23.96f, "MATCH " + minus + "24.0 dB", "On, -24.0 dB" },
    };
    for (const auto& c : cases)
    {
        std::atomic<bool> setting { c.on };
        std::atomic<float> gain { c.gainDb };
        MatchButton b (setting, gain, makeFont (EmbeddedFace::MontserratMedium, 15.0f));
        EXPECT_EQ (b.getButtonText(), c.caption) << c.gainDb;
        EXPECT_EQ (b.accessibleValue(), c.accessible) << c.gainDb;
        EXPECT_EQ (b.getToggleState(), c.on);
    }
}

TEST_F (MatchButtonTest, AClickSwitchesTheSettingAndShowsItAtOnce)
{
    gainDb = -4.0f;
    test::click (button);
    EXPECT_TRUE (setting.load());
    EXPECT_EQ (button.getButtonText(), "MATCH " + minus + "4.0 dB");
    EXPECT_TRUE (button.getToggleState());
    test::click (button);
    EXPECT_FALSE (setting.load());
    EXPECT_EQ (button.getButtonText(), "MATCH");
}

TEST_F (MatchButtonTest, FollowsTheSettingAndTheGainWhoeverChangesThem)
{
    setting = true; // a host restoring its state
    gainDb = -2.0f;
    button.refresh();
    EXPECT_EQ (button.getButtonText(), "MATCH " + minus + "2.0 dB");
    gainDb = -2.5f; // the audio thread
    button.refresh();
    EXPECT_EQ (button.getButtonText(), "MATCH " + minus + "2.5 dB");
    setting = false;
    button.refresh();
    EXPECT_EQ (button.getButtonText(), "MATCH");
    EXPECT_FALSE (button.getToggleState());
}

TEST_F (MatchButtonTest, RepaintsAtMostTenTimesASecondAndNeverWhileUnchanged)
{
    setting = true;
    gainDb = -6.0f;
    button.refresh();
    button.addToDesktop (0);
    button.setVisible (true);
    test::deliverPostedMessages (300);

    // A second of the same gain, the way the audio thread keeps publishing it.
    button.paints = 0;
    for (int i = 0; i < 100; ++i)
    {
        gainDb = -6.0f + (i % 2 == 0 ? 0.01f : -0.01f); // below what a tenth of a dB shows
        test::deliverPostedMessages (10);
    }
    EXPECT_EQ (button.paints, 0);

    // A second of a gain that changes with every block.
    for (int i = 0; i < 100; ++i)
    {
        gainDb = -6.0f - 0.1f * (float) i;
        test::deliverPostedMessages (10);
    }
    EXPECT_GE (button.paints, 3) << "it does follow";
    EXPECT_LE (button.paints, 11);
    button.removeFromDesktop();
}
} // namespace
} // namespace tolvar
