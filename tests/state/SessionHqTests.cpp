// The HQ setting in the host state: the root's hq attribute, written only when HQ is on, so that
// every state saved with HQ off is the state it was before the setting existed; a state without
// the attribute loads with HQ off. A restore on the message thread reports the latency at once.
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

TEST (SessionHq, FollowsTheFlagReadingAndIsOffWithoutTheAttribute)
{
    const struct
    {
        const char* attribute;
        bool before, after;
    } cases[] { { "hq=\"1\"", false, true }, { "hq=\"0\"", true, false }, { "", true, false },
                { "", false, false },        { "hq=\" 12x\"", false, true }, { "hq=\"on\"", true, false } };

    for (const auto& c : cases)
    {
        TolvarAudioProcessor p;
        p.settings.hq = c.before;
        restoreState (p, xmlBlob (juce::String ("<TolvarState ") + c.attribute + "/>"));
        EXPECT_EQ (p.settings.hq.load(), c.after) << "[" << c.attribute << "] from " << c.before;
        EXPECT_EQ (p.getLatencySamples(), p.getSignalChain().latencySamples (c.after)) << c.attribute;
    }
}

TEST (SessionHq, RoundTripWithHqOn)
{
    TolvarAudioProcessor saved;
    saved.settings.hq = true;
    setRealValue (saved, ids::tol, 33.0f);
    const auto blob = saveState (saved);
    EXPECT_EQ (blobXml (blob)->getStringAttribute ("hq"), "1");

    TolvarAudioProcessor restored;
    restoreState (restored, blob);
    EXPECT_TRUE (restored.settings.hq.load());
    EXPECT_FLOAT_EQ (realValue (restored, ids::tol), 33.0f);
    EXPECT_GT (restored.getLatencySamples(), 0);
    EXPECT_EQ (saveState (restored), blob) << "saved again byte for byte";
}

// The committed blob was written before HQ existed (and before bypass was saved).
TEST (SessionHq, StateSavedWithoutTheAttributeLoadsWithHqOffAndSavesAsBefore)
{
    const auto oldBlob = committedStateBlob ("session-saved-without-bypass.bin");
    const auto oldXml = blobXml (oldBlob);
    ASSERT_NE (oldXml, nullptr);
    ASSERT_FALSE (oldXml->hasAttribute ("hq"));

    TolvarAudioProcessor p;
    p.settings.hq = true;
    restoreState (p, oldBlob);
    EXPECT_FALSE (p.settings.hq.load());
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_FALSE (blobXml (saveState (p))->hasAttribute ("hq"));
}
} // namespace
} // namespace tolvar
