// After the host restores a state, the host hears every parameter's value, changed or not, and
// every parameter holds the exact form of its restored value.
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

#include <map>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { reported[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    std::map<int, float> reported;
};

TEST (HostedValues, ARestoreReportsEveryParameterToTheHost)
{
    TolvarAudioProcessor source;
    setRealValue (source, ids::tol, 30.0f);
    const auto blob = saveState (source);

    TolvarAudioProcessor target; // differs from the state in "tol" alone
    HostRecorder host;
    target.addListener (&host);
    restoreState (target, blob);
    target.removeListener (&host);

    ASSERT_EQ (host.reported.size(), 18u);
    for (auto* parameter : target.getParameters())
        EXPECT_EQ (host.reported[parameter->getParameterIndex()], parameter->getValue()) << parameter->getName (100);
}

TEST (HostedValues, RawHostValuesBecomeTheExactRestoredSetting)
{
    TolvarAudioProcessor p;
    setAllToDefaults (p); // Trafo on, Phase Flip off
    const auto blob = saveState (p);

    // A host may leave a switch at any value in its half of the range.
    auto* trafo = p.parameters.getParameter (ids::trafoOn);
    auto* polarity = p.parameters.getParameter (ids::wetPolarity);
    trafo->setValueNotifyingHost (0.58f);
    polarity->setValueNotifyingHost (0.3f);
    ASSERT_EQ (trafo->getValue(), 0.58f);

    restoreState (p, blob);
    EXPECT_EQ (trafo->getValue(), 1.0f);
    EXPECT_EQ (polarity->getValue(), 0.0f);
}

TEST (HostedValues, AnUnusableBlobReportsNothing)
{
    TolvarAudioProcessor p;
    HostRecorder host;
    p.addListener (&host);
    restoreState (p, juce::MemoryBlock ("garbage", 7));
    p.removeListener (&host);
    EXPECT_TRUE (host.reported.empty());
}
} // namespace
} // namespace tolvar
