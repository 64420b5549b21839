// The short notice of a command: placed by its centre, fades in, stays, fades out and hides.

#include "ControlTestSupport.h"
#include "widgets/CommandNotice.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
TEST (CommandNotice, FadesInStaysAndFadesOut)
{
    test::ManualClock clock;
    juce::Component parent;
    parent.setSize (400, 200);
    CommandNotice notice;
    parent.addChildComponent (notice);

    // The third argument places the notice's centre, here mid-width of the parent at y 40; the
    // notice starts fully transparent.
    notice.show ("LIMITER", "SAFE", { 200, 40 });
    EXPECT_TRUE (notice.isShowingNotice());
    EXPECT_EQ (notice.getBounds().getCentre(), juce::Point<int> (200, 40));
    EXPECT_EQ (notice.getNoticeValue(), "SAFE");
    EXPECT_EQ (notice.getAlpha(), 0.0f);

    // Alpha 0.5 halfway through each fade expects linear fades, and the hold keeps alpha at 1 up
    // to its last millisecond.
    const std::pair<int, float> timeline[] {
        { CommandNotice::fadeInMs / 2, 0.5f },
        { CommandNotice::fadeInMs, 1.0f },
        { CommandNotice::fadeInMs + CommandNotice::holdMs, 1.0f },
        { CommandNotice::fadeInMs + CommandNotice::holdMs + CommandNotice::fadeOutMs / 2, 0.5f },
    };
    const auto start = clock.ms;
    for (auto [at, alpha] : timeline)
    {
        clock.ms = start + (juce::uint32) at;
        notice.step();
        EXPECT_NEAR (notice.getAlpha(), alpha, 0.01f) << at;
        EXPECT_TRUE (notice.isShowingNotice());
    }

    // Exactly at fade-in plus hold plus fade-out the notice must hide and its timer stop.
    clock.ms = start + (juce::uint32) (CommandNotice::fadeInMs + CommandNotice::holdMs + CommandNotice::fadeOutMs);
    notice.step();
    EXPECT_FALSE (notice.isShowingNotice());
    EXPECT_FALSE (notice.isTimerRunning());
}

TEST (CommandNotice, ANewNoticeStartsOverAndFitsItsText)
{
    test::ManualClock clock;
    CommandNotice notice;
    notice.show ("LIMITER", "OFF", { 100, 50 });
    const auto shortWidth = notice.getWidth();
    // 100 ms past the hold puts the notice into its fade-out, so the next show must restart from
    // alpha 0 rather than carry on.
    clock.advance (CommandNotice::fadeInMs + CommandNotice::holdMs + 100);
    notice.step();
    ASSERT_LT (notice.getAlpha(), 1.0f);

    notice.show ("LIMITER", "AGGRO", { 100, 50 });
    // "AGGRO" is longer than "OFF", so the notice must widen to fit the new value.
    EXPECT_GT (notice.getWidth(), shortWidth);
    EXPECT_EQ (notice.getAlpha(), 0.0f);
    clock.advance (CommandNotice::fadeInMs);
    notice.step();
    EXPECT_EQ (notice.getAlpha(), 1.0f);
}
} // namespace
} // namespace tolvar
