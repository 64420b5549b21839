// The plug-in's bypass in the host state: written as the root's bypassOn attribute and restored
// from it. A state without the attribute, as every state saved before it existed, leaves the
// bypass as it is and otherwise loads exactly as before.
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

struct BypassCase
{
    const char* attribute;
    bool bypassBefore, bypassAfter;
};

std::ostream& operator<< (std::ostream& os, const BypassCase& c) { return os << "[" << c.attribute << "] from " << c.bypassBefore; }

class BypassReading : public ::testing::TestWithParam<BypassCase> {};

TEST_P (BypassReading, FollowsTheFlagReadingAndKeepsBypassWithoutTheAttribute)
{
    const auto& c = GetParam();
    TolvarAudioProcessor p;
    setRealValue (p, ids::bypassOn, c.bypassBefore ? 1.0f : 0.0f);
    restoreState (p, xmlBlob (juce::String ("<TolvarState ") + c.attribute + "/>"));
    EXPECT_FLOAT_EQ (realValue (p, ids::bypassOn), c.bypassAfter ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Values, BypassReading, ::testing::Values (
    BypassCase { "bypassOn=\"1\"", false, true }, BypassCase { "bypassOn=\"0\"", true, false },
    BypassCase { "", true, true }, BypassCase { "", false, false },
    BypassCase { "bypassOn=\" 12x\"", false, true }, BypassCase { "bypassOn=\"on\"", true, false }));

// The committed blob was written before bypass was saved: slot B active and holding other
// settings than slot A, records for both, bassResoPostDrive off.
TEST (SessionBypass, StateSavedWithoutBypassLoadsAsBeforeAndKeepsBypass)
{
    const auto oldBlob = committedStateBlob ("session-saved-without-bypass.bin");
    const auto oldXml = blobXml (oldBlob);
    ASSERT_NE (oldXml, nullptr);
    ASSERT_FALSE (oldXml->hasAttribute ("bypassOn"));

    for (const bool bypass : { true, false })
    {
        TolvarAudioProcessor p;
        setRealValue (p, ids::bypassOn, bypass ? 1.0f : 0.0f);
        restoreState (p, oldBlob);

        EXPECT_FLOAT_EQ (realValue (p, ids::bypassOn), bypass ? 1.0f : 0.0f);
        EXPECT_FALSE (p.isStateA());
        EXPECT_FLOAT_EQ (realValue (p, ids::tol), 12.5f);
        EXPECT_FLOAT_EQ (realValue (p, ids::bassDrive), 40.0f);
        EXPECT_FALSE (p.settings.bassResoPostDrive.load());

        // Saved again, it is the same state with the bypass added.
        auto expected = std::make_unique<juce::XmlElement> (*oldXml);
        expected->setAttribute ("bypassOn", bypass ? "1" : "0");
        EXPECT_EQ (blobXml (saveState (p))->toString(), expected->toString()) << "bypass " << bypass;
    }
}
} // namespace
} // namespace tolvar
