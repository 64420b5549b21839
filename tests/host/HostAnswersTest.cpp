// What hosts see besides the state: one program with a name, and in VST3 one Bypass that is the
// host's bypass switch.

#include "HostedPlugin.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
using namespace tolvar::hosttest;
namespace Vst = Steinberg::Vst;

using HostAnswers = HostedPlugin;

TEST_P (HostAnswers, OfferOneProgramNamedAfterTheProduct)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    if (GetParam().valuesTravelWithBlocks)
    {
        // The LV2 bundle lists the program as a preset.
        EXPECT_EQ (plugin->getNumPrograms(), 1);
        EXPECT_EQ (plugin->getProgramName (0), "Tolvar");
        return;
    }

    // JUCE's VST3 host lists no programs without a program parameter; validators and DAWs read
    // the program list itself.
    auto* component = vst3ComponentOf (*plugin);
    ASSERT_NE (component, nullptr);
    Steinberg::FUnknownPtr<Vst::IUnitInfo> units (component);
    ASSERT_TRUE (units);
    ASSERT_EQ (units->getProgramListCount(), 1);
    Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultOk);
    EXPECT_EQ (list.programCount, 1);
    Vst::String128 name {};
    ASSERT_EQ (units->getProgramName (list.id, 0, name), Steinberg::kResultOk);
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (name))), "Tolvar");
}

TEST_P (HostAnswers, ShowOneBypassThatIsTheHostsSwitchInVst3)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    auto* own = findPluginParameter (*plugin, "bypassOn");
    ASSERT_NE (own, nullptr);
    const auto& params = plugin->getParameters();

    if (GetParam().valuesTravelWithBlocks)
    {
        // LV2 keeps it an ordinary parameter; the host's switch is its own enable port.
        EXPECT_NE (plugin->getBypassParameter(), own);
        EXPECT_EQ (params.size(), 19);
        return;
    }

    EXPECT_EQ (plugin->getBypassParameter(), own);
    ASSERT_EQ (params.size(), 18) << "no second bypass from the wrapper";
    int bypassCount = 0;
    for (auto* param : params)
        bypassCount += param->getName (100) == "Bypass" ? 1 : 0;
    EXPECT_EQ (bypassCount, 1);

    // The parameters keep their order and their IDs, so saved automation still finds them.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ (params[i], findPluginParameter (*plugin, pluginParameterIds[i])) << pluginParameterIds[i];

    // The host's switch fades the wet path out, as the plug-in's own button does.
    own->setValue (1.0f);
    EXPECT_LT (std::abs (renderPeak (*plugin, 0.25f) - 0.25f), 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostAnswers, bothFormats(), formatName);

} // namespace
