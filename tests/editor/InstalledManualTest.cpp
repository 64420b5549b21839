// MANUAL opens the manual installed with the plug-in, found from where the plug-in or program was
// installed, and the website's manual when none is installed.

#include "core/PluginInfo.h"
#include "editor/InstalledManual.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
struct LayoutCase
{
    const char* name;
    const char* binary;       // below the scratch folder
    const char* manualPrefix; // where a manual is installed, below the scratch folder; null: none
    const char* listedPrefix; // a prefix of the search's own list, below the scratch folder; null: none
    const char* expectedPrefix; // whose manual is found; null: none
};

const LayoutCase layouts[] {
    { "VST3 bundle below a prefix", "usr/lib/vst3/Tolvar.vst3/Contents/x86_64-linux/Tolvar.so", "usr", nullptr, "usr" },
    { "LV2 bundle below a prefix", "usr/lib/lv2/Tolvar.lv2/libTolvar.so", "usr", nullptr, "usr" },
    { "LV2 bundle in a multiarch folder", "opt/t/lib/x86_64-linux-gnu/lv2/Tolvar.lv2/libTolvar.so", "opt/t", nullptr, "opt/t" },
    { "the standalone program", "usr/local/bin/tolvar", "usr/local", nullptr, "usr/local" },
    { "user plug-in folder, manual below ~/.local", "home/.vst3/Tolvar.vst3/Contents/x86_64-linux/Tolvar.so", "home/.local", "home/.local", "home/.local" },
    { "the binary's prefix before the listed ones", "usr/lib/lv2/Tolvar.lv2/libTolvar.so", "usr", "usr/local", "usr" },
    { "a build folder, nothing installed", "build/Tolvar_artefacts/Release/VST3/Tolvar.vst3/Contents/x86_64-linux/Tolvar.so", nullptr, "usr", nullptr },
    { "a prefix without the manual", "usr/lib/vst3/Tolvar.vst3/Contents/x86_64-linux/Tolvar.so", "elsewhere", nullptr, nullptr },
};

TEST (InstalledManual, IsFoundBelowThePrefixThePluginWasInstalledIn)
{
    for (const auto& c : layouts)
    {
        SCOPED_TRACE (c.name);
        testing::ScratchFolder scratch ("tolvar-manual");
        const auto root = scratch.get();
        const auto manualIn = [&] (const char* prefix) { return root.getChildFile (prefix).getChildFile ("share/doc/tolvar/manual/index.html"); };

        const auto binary = root.getChildFile (c.binary);
        ASSERT_TRUE (binary.create());
        for (const auto* prefix : { c.manualPrefix, c.listedPrefix })
        {
            // A listed prefix holds a manual too, except where the case is about a missing one.
            if (prefix != nullptr && (prefix == c.manualPrefix || c.expectedPrefix != nullptr))
            {
                ASSERT_TRUE (manualIn (prefix).create() && manualIn (prefix).replaceWithText ("<html></html>"));
            }
        }

        ManualSearch search;
        search.binaries.add (binary);
        if (c.listedPrefix != nullptr)
            search.prefixes.add (root.getChildFile (c.listedPrefix));

        const auto found = findInstalledManual (search);
        if (c.expectedPrefix == nullptr)
        {
            EXPECT_EQ (found, juce::File());
            EXPECT_EQ (manualLink (search).toString (false), links::manual);
        }
        else
        {
            EXPECT_EQ (found, manualIn (c.expectedPrefix));
            EXPECT_EQ (manualLink (search), juce::URL (manualIn (c.expectedPrefix)));
        }
    }
}

TEST (InstalledManual, APrefixIsTheParentOfTheNearestLibOrBinFolder)
{
    EXPECT_EQ (installPrefixOf (juce::File ("/usr/lib/vst3/Tolvar.vst3/Contents/x86_64-linux/Tolvar.so")), juce::File ("/usr"));
    EXPECT_EQ (installPrefixOf (juce::File ("/home/u/.local/bin/tolvar")), juce::File ("/home/u/.local"));
    EXPECT_EQ (installPrefixOf (juce::File ("/home/u/.lv2/Tolvar.lv2/libTolvar.so")), juce::File());
    // Only whole folder names count: "library" or "binaries" are not install folders.
    EXPECT_EQ (installPrefixOf (juce::File ("/srv/library/binaries/Tolvar.so")), juce::File());
}
} // namespace
} // namespace tolvar
