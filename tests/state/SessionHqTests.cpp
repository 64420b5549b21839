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

struct HqCase
{
    const char* attribute;
    bool hqBefore, hqAfter;
};

std::ostream& operator<< (std::ostream& os, const HqCase& c) { return os << "[" << c.attribute << "] from " << c.hqBefore; }

class HqReading : public ::testing::TestWithParam<HqCase> {};

TEST_P (HqReading, FollowsTheFlagReadingAndIsOffWithoutTheAttribute)
{
    const auto& c = GetParam();
    TolvarAudioProcessor p;
    p.settings.hq = c.hqBefore;
    restoreState (p, xmlBlob (juce::String ("<TolvarState ") + c.attribute + "/>"));
    EXPECT_EQ (p.settings.hq.load(), c.hqAfter);
    EXPECT_EQ (p.getLatencySamples(), p.getSignalChain().latencySamples (c.hqAfter));
}

INSTANTIATE_TEST_SUITE_P (Values, HqReading, ::testing::Values (
    HqCase { "hq=\"1\"", false, true }, HqCase { "hq=\"0\"", true, false },
    HqCase { "", true, false }, HqCase { "", false, false },
    HqCase { "hq=\" 12x\"", false, true }, HqCase { "hq=\"on\"", true, false }));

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
    juce::MemoryBlock oldBlob;
    ASSERT_TRUE (juce::File (TOLVAR_TEST_DATA_DIR).getChildFile ("state/session-saved-without-bypass.bin").loadFileAsData (oldBlob));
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
