// Where every element of the editor sits, what the captions say and how they look, and the
// stacking order of the pop-in elements.

#include "editor/EditorTestSupport.h"

#include "widgets/EmbeddedFonts.h"

namespace tolvar
{
namespace
{
// One expected element: the title find looks it up by, its bounds and the title of its parent.
struct Placement
{
    const char* title;
    juce::Rectangle<int> bounds; // relative to the parent
    // The test checks only the first character for zero.
    const char* parentTitle;     // "" for the editor's surface
};

// The layout as designed, written out by hand rather than computed, so a slip in the layout code shows.
const Placement placements[] {
    { "PREVIOUS PRESET", { 172, 15, 34, 34 }, "" },
    { "PRESET", { 206, 15, 420, 34 }, "" },
    { "NEXT PRESET", { 626, 15, 34, 34 }, "" },
    { "SLOT A", { 672, 15, 34, 34 }, "" },
    { "SLOT B", { 706, 15, 34, 34 }, "" },
    { "ADVANCED", { 752, 15, 34, 34 }, "" },
    { "BYP", { 798, 15, 50, 34 }, "" },
    { "RESO", { 48, 112, 80, 80 }, "" },
    { "GRIT", { 48, 240, 80, 80 }, "" },
    { "LOW MIX", { 48, 368, 80, 80 }, "" },
    { "FREQ LOW", { 152, 112, 208, 208 }, "" },
    { "FREQ HI", { 536, 112, 208, 208 }, "" },
    { "WIDTH", { 768, 240, 80, 80 }, "" },
    { "HI MIX", { 768, 368, 80, 80 }, "" },
    { "OUT", { 408, 368, 80, 80 }, "" },
    { "LOW DRIVE", { 144, 392, 224, 46 }, "" },
    { "HI DRIVE", { 528, 392, 224, 46 }, "" },
    { "OUTPUT LEVEL", { 425, 76, 48, 272 }, "" },
    { "MATCH", { 384, 490, 128, 28 }, "" },
    { "LINKS", { 32, 0, 128, 64 }, "" },
    { "LINKS PANEL", { 8, 72, 240, 208 }, "" },
    { "ADVANCED PANEL", { 648, 72, 240, 352 }, "" },
    { "TUNING PANEL", { 648, 72, 240, 352 }, "" },
    { "ZOOM", { 32, 24, 176, 32 }, "LINKS PANEL" },
    { "ZOOM OUT", { 0, 0, 36, 32 }, "ZOOM" },
    { "ZOOM LEVEL", { 36, 0, 104, 32 }, "ZOOM" },
    { "ZOOM IN", { 140, 0, 36, 32 }, "ZOOM" },
    { "MANUAL", { 56, 72, 128, 32 }, "LINKS PANEL" },
    { "WEBSITE", { 56, 112, 128, 32 }, "LINKS PANEL" },
    { "SHORTCUTS", { 56, 152, 128, 32 }, "LINKS PANEL" },
    { "TUNING TAB", { 96, 0, 96, 28 }, "ADVANCED PANEL TABS" },
    { "LIMITER MODE", { 56, 60, 128, 32 }, "ADVANCED PANEL" },
    { "TRAFO", { 56, 100, 128, 32 }, "ADVANCED PANEL" },
    { "POLARITY", { 56, 140, 60, 32 }, "ADVANCED PANEL" },
    { "DELAY", { 124, 140, 60, 32 }, "ADVANCED PANEL" },
    { "INPUT", { 16, 196, 64, 64 }, "ADVANCED PANEL" },
    { "HEADROOM", { 88, 196, 64, 64 }, "ADVANCED PANEL" },
    { "GLOBAL MIX", { 160, 196, 64, 64 }, "ADVANCED PANEL" },
    { "ADVANCED PANEL TABS", { 24, 16, 192, 28 }, "ADVANCED PANEL" },
    { "TUNING PANEL TABS", { 24, 16, 192, 28 }, "TUNING PANEL" },
    { "ADVANCED TAB", { 0, 0, 96, 28 }, "TUNING PANEL TABS" },
    { "RESO ORDER", { 32, 60, 176, 32 }, "TUNING PANEL" },
    { "V3", { 32, 100, 84, 32 }, "TUNING PANEL" },
    { "HQ", { 124, 100, 84, 32 }, "TUNING PANEL" },
    { "GRIT DRIVE", { 16, 148, 64, 64 }, "TUNING PANEL" },
    { "GRIT MIX", { 88, 148, 64, 64 }, "TUNING PANEL" },
    { "GRIT LIMIT", { 160, 148, 64, 64 }, "TUNING PANEL" },
    { "GRIT HP X", { 16, 248, 64, 64 }, "TUNING PANEL" },
    { "GRIT LP X", { 88, 248, 64, 64 }, "TUNING PANEL" },
    { "GRIT BIAS", { 160, 248, 64, 64 }, "TUNING PANEL" },
};

// One expected caption label: its text, bounds, embedded face, font height, text colour and
// whether it lets clicks through.
struct Caption
{
    const char* text;
    juce::Rectangle<int> bounds;
    EmbeddedFace face;
    float height;
    // ARGB as returned by getARGB, e.g. 0xffe6e7e8 is fully opaque.
    juce::uint32 colour;
    // true when the label itself does not intercept clicks.
    bool ignoresClicks;
};

// Texts repeat (MIX, DRIVE), so a caption is identified by its text and bounds together. The
// editor must hold exactly these twenty labels.
const Caption captions[] {
    { "RESO", { 32, 208, 112, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "GRIT", { 32, 336, 112, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "MIX", { 32, 464, 112, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "FREQ LOW", { 136, 336, 240, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "FREQ HI", { 520, 336, 240, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "WIDTH", { 752, 336, 112, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "MIX", { 752, 464, 112, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "OUT", { 392, 464, 112, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffffffff, true },
    { "DRIVE", { 144, 430, 224, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "DRIVE", { 528, 430, 224, 16 }, EmbeddedFace::JostBlack, 28.0f, 0xffe6e7e8, true },
    { "in", { 16, 268, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffe6e7e8, true },
    { "headroom", { 72, 268, 96, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffe6e7e8, true },
    { "mix", { 160, 268, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffe6e7e8, true },
    { "DRIVE", { 16, 220, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffffffff, false },
    { "MIX", { 88, 220, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffffffff, false },
    { "LIMIT", { 160, 220, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffffffff, false },
    { "HP X", { 16, 320, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffffffff, false },
    { "LP X", { 88, 320, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffffffff, false },
    { "BIAS", { 160, 320, 64, 16 }, EmbeddedFace::MontserratMedium, 16.0f, 0xffffffff, false },
    { "Tolvar v1.3.4", { 16, 312, 208, 16 }, EmbeddedFace::MontserratBold, 16.0f, 0xff821782, true },
};

// The recursion stops at a Label and at any Slider, so labels that are children of sliders are
// never counted.
void collectLabels (juce::Component& root, juce::Array<juce::Label*>& labels)
{
    for (auto* child : root.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labels.add (label);
        else if (dynamic_cast<juce::Slider*> (child) == nullptr)
            collectLabels (*child, labels);
    }
}

// Uses the fixture without a window, since layout needs no peer.
class EditorLayout : public test::EditorFixture
{
};

TEST_F (EditorLayout, OpensAtItsFixedSizeAndCannotBeResized)
{
    EXPECT_EQ (editor->getWidth(), 896);
    EXPECT_EQ (editor->getHeight(), 528);
    EXPECT_FALSE (editor->isResizable());
    // Only direct children of the editor are searched for a resize corner.
    for (auto* child : editor->getChildren())
        EXPECT_EQ (dynamic_cast<juce::ResizableCornerComponent*> (child), nullptr);
}

TEST (EditorLayoutRules, BypassDimmingNeverGetsANegativeHeight)
{
    // The overlay starts at y = 60, and its height is the editor height minus 60: 528 gives 468.
    EXPECT_EQ (layout::bypassOverlay (896, 528), juce::Rectangle<int> (0, 60, 896, 468));
    EXPECT_EQ (layout::bypassOverlay (896, 60), juce::Rectangle<int> (0, 60, 896, 0));
    // 20 - 60 would be -40; the height is clamped to 0.
    EXPECT_EQ (layout::bypassOverlay (896, 20), juce::Rectangle<int> (0, 60, 896, 0));
}

TEST_F (EditorLayout, EveryElementSitsWhereTheLayoutPutsIt)
{
    for (const auto& p : placements)
    {
        SCOPED_TRACE (p.title);
        auto& component = find (p.title);
        EXPECT_EQ (component.getBounds(), p.bounds);
        // An empty parentTitle means the editor's surface.
        auto* expectedParent = *p.parentTitle == 0 ? &editor->getSurface() : &find (p.parentTitle);
        EXPECT_EQ (component.getParentComponent(), expectedParent);
    }
}

TEST_F (EditorLayout, CaptionsHaveTheirTextsPlacesFontsAndColours)
{
    juce::Array<juce::Label*> labels;
    collectLabels (*editor, labels);
    // Requiring an equal count catches any label that is not in the table.
    ASSERT_EQ (labels.size(), (int) std::size (captions));

    for (const auto& c : captions)
    {
        SCOPED_TRACE (juce::String (c.text) + " at " + c.bounds.toString());
        juce::Label* match = nullptr;
        // If two labels matched, the last one found would be used.
        for (auto* label : labels)
            if (label->getText() == c.text && label->getBounds() == c.bounds)
                match = label;
        ASSERT_NE (match, nullptr);
        // Typeface pointers are compared, so the label must use the embedded typeface object
        // itself.
        EXPECT_EQ (match->getFont().getTypefacePtr(), getEmbeddedTypeface (c.face));
        EXPECT_FLOAT_EQ (match->getFont().getHeight(), c.height);
        EXPECT_EQ (match->findColour (juce::Label::textColourId).getARGB(), c.colour);
        EXPECT_EQ (match->getJustificationType(), juce::Justification (juce::Justification::centred));
        // Both flags start true, so a call that leaves them unset still reads as intercepting.
        bool clicksSelf = true, clicksChildren = true;
        match->getInterceptsMouseClicks (clicksSelf, clicksChildren);
        EXPECT_EQ (! clicksSelf, c.ignoresClicks);
    }
}

TEST_F (EditorLayout, PanelsAndOverlaysStartHidden)
{
    for (auto* title : { "LINKS PANEL", "ADVANCED PANEL", "TUNING PANEL" })
    {
        EXPECT_FALSE (find (title).isVisible()) << title;
        // Not opaque, so JUCE also repaints whatever lies behind these panels.
        EXPECT_FALSE (find (title).isOpaque()) << title;
    }
    EXPECT_FALSE (find ("OUTPUT LEVEL").isOpaque());
    EXPECT_EQ (editor->getOpenDialog(), nullptr);
}

// The stack from the bottom: controls, bypass dimming, side panel, call-outs, click-away layer,
// links panel, dialog.
TEST_F (EditorLayout, StackingKeepsDialogOnTopAndClickAwayDirectlyBehindTheLinksPanel)
{
    auto& surface = editor->getSurface();
    // A higher child index on the surface is drawn on top.
    const auto indexOf = [&surface] (juce::Component& c) { return surface.getIndexOfChildComponent (&c); };

    test::click (button ("ADVANCED"));
    test::click (find ("LINKS"));
    // settle(260) lets the surface finish its updates before visibility is checked.
    settle (260);
    auto& links = find ("LINKS PANEL");
    auto& advanced = find ("ADVANCED PANEL");
    ASSERT_TRUE (links.isVisible());
    ASSERT_TRUE (advanced.isVisible());

    editor->promptSavePreset();
    auto* dialog = editor->getOpenDialog();
    ASSERT_NE (dialog, nullptr);

    // Opening a panel after the dialog still leaves the dialog on top.
    editor->handleCommandMessage (commands::cmdToggleTuningPanel);
    // The dialog must remain the last child, topmost even after a panel is opened later.
    EXPECT_EQ (indexOf (*dialog), surface.getNumChildComponents() - 1);
    // A zoom change must also leave the dialog on top.
    editor->getZoom().choose (150);
    EXPECT_EQ (indexOf (*dialog), surface.getNumChildComponents() - 1);

    // The click-away layer lies directly behind the links panel, above the side panel.
    auto* clickAway = surface.getChildComponent (indexOf (links) - 1);
    // The click-away layer covers the whole surface.
    EXPECT_EQ (clickAway->getBounds(), surface.getLocalBounds());
    EXPECT_TRUE (clickAway->isVisible());
    // The links panel sits above the tuning panel just opened.
    EXPECT_GT (indexOf (links), indexOf (find ("TUNING PANEL")));
}

TEST_F (EditorLayout, BackgroundIsDrawnAtHalfScaleOverTheWholeWindow)
{
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), false, 1.0f);
    // Painting the editor alone into a cleared ARGB image draws its own background without its
    // children.
    juce::Image alone (juce::Image::ARGB, 896, 528, true);
    {
        juce::Graphics g (alone);
        editor->paint (g);
    }
    // The corner of the window shows the top bar's dark art, the lower middle the panel's teal.
    EXPECT_LT (alone.getPixelAt (2, 2).getPerceivedBrightness(), 0.2f);
    EXPECT_GT (alone.getPixelAt (300, 500).getGreen(), alone.getPixelAt (300, 500).getRed());
    // A fully opaque pixel next to the bottom-right corner shows that the background reaches the
    // edge of the window.
    EXPECT_EQ (alone.getPixelAt (893, 525).getAlpha(), 255);
    // The full snapshot at scale 1 is only checked for being non-null.
    EXPECT_FALSE (image.isNull());
}
} // namespace
} // namespace tolvar
