// The zoom levels and the user's settings file that remembers the chosen one.

#include "editor/ZoomLevels.h"
#include "state/UserSettings.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// The unscaled editor layout, the window size at 100 %.
const juce::Rectangle<int> layoutSize { 896, 528 };

TEST (ZoomLevels, EveryLevelGivesAWholeWindowSize)
{
    // Each level scales both sides to whole pixels: 896 × 1.25 = 1120 and 528 × 1.25 = 660; 896 ×
    // 1.75 = 1568 and 528 × 1.75 = 924.
    const std::pair<int, juce::Rectangle<int>> expected[] { { 100, { 896, 528 } }, { 125, { 1120, 660 } },
                                                            { 150, { 1344, 792 } }, { 175, { 1568, 924 } },
                                                            { 200, { 1792, 1056 } } };
    for (const auto& [level, size] : expected)
        EXPECT_EQ (zoom::scaledSize (layoutSize, level), size) << level;
}

struct StepCase
{
    // current is a zoom percent, direction is +1 or -1, ceiling is the largest level allowed, and
    // expected is the result.
    int current, direction, ceiling, expected;
};

TEST (ZoomLevels, StepsStayBetweenTheSmallestAndTheCeiling)
{
    // Worked cases: 137 is no level, so it snaps to 125, then steps to 150 or 100; with the
    // ceiling at 150, 200 is first brought down to 150 and then steps to 125; a ceiling of 90 lies
    // below 100 %, which stays.
    const StepCase cases[] {
        { 100, +1, 200, 125 }, { 175, +1, 200, 200 }, { 200, +1, 200, 200 }, // no step above the largest
        { 125, -1, 200, 100 }, { 100, -1, 200, 100 },                         // no step below 100 %
        { 150, +1, 150, 150 }, { 125, +1, 150, 150 },                         // the screen's ceiling holds
        { 200, -1, 150, 125 },                                                // above the ceiling: down from it
        { 100, +1, 90, 100 },  { 137, +1, 200, 150 }, { 137, -1, 200, 100 },  // odd values snap first
    };
    for (const auto& c : cases)
        EXPECT_EQ (zoom::step (c.current, c.direction, c.ceiling), c.expected)
            << c.current << " " << c.direction << " under " << c.ceiling;
}

TEST (ZoomLevels, TheLargestLevelThatFitsTheAreaAtTheHostsScale)
{
    struct Case
    {
        juce::Rectangle<int> area;
        float hostScale;
        int expected;
    };
    // Traced: 1920 × 1040 cannot hold 200 % (1792 × 1056) but holds 175 % (1568 × 924); 1280 ×
    // 1024 is too narrow for 150 % (1344), so 125; at host scale 2, 150 % needs 2688 wide, more
    // than 2560, while 125 % needs 2240 × 1320 and fits.
    const Case cases[] {
        { { 0, 0, 1920, 1080 }, 1.0f, 200 },
        { { 0, 0, 1920, 1040 }, 1.0f, 175 },  // a full-HD screen less a task bar
        { { 0, 0, 1280, 1024 }, 1.0f, 125 },
        { { 0, 0, 1344, 792 }, 1.0f, 150 },   // exactly the size
        { { 0, 0, 1343, 792 }, 1.0f, 125 },
        { { 0, 0, 800, 500 }, 1.0f, 100 },    // 100 % is always offered
        { { 0, 0, 3840, 2160 }, 2.0f, 200 },
        { { 0, 0, 2560, 1440 }, 2.0f, 125 },  // the host's own scale multiplies
        { { 0, 0, 1920, 1200 }, 0.0f, 200 },  // a nonsense scale counts as 1
    };
    for (const auto& c : cases)
        EXPECT_EQ (zoom::largestFitting (layoutSize, c.hostScale, c.area), c.expected) << c.area.toString() << " x" << c.hostScale;
}

//==============================================================================
class UserSettingsFile : public ::testing::Test
{
protected:
    // The temporary file only supplies a unique unused path; SetUp creates a folder there.
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();
    juce::File file = folder.getChildFile ("Settings.xml");

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override
    {
        // Read-only flags are cleared throughout first, so that deleteRecursively can remove
        // whatever a test made read-only.
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
    }
};

TEST_F (UserSettingsFile, RemembersTheZoomAcrossReaders)
{
    // Each UserSettings is a fresh reader over the same file, so a zoom read back can only have
    // come from disk.
    EXPECT_TRUE (UserSettings (file).setZoomPercent (175));
    EXPECT_EQ (UserSettings (file).zoomPercent(), 175);
    EXPECT_TRUE (UserSettings (file).setZoomPercent (100));
    EXPECT_EQ (UserSettings (file).zoomPercent(), 100);
    // Only Settings.xml may remain in the folder after two writes.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1)
        << "no temporary file left behind";
}

TEST_F (UserSettingsFile, AnythingUnusableMeansTheDefault)
{
    // Every case must read as the 100 % default: no root, a foreign root, a missing, non-numeric,
    // negative, fractional or truncated zoom, and a zoom reachable only through a DOCTYPE entity.
    const std::pair<const char*, const char*> contents[] {
        { "empty", "" },
        { "not XML", "\x01\x02 zoom=150" },
        { "another root", "<Preset zoom=\"150\"/>" },
        { "no zoom", "<TolvarSettings/>" },
        { "a word", "<TolvarSettings zoom=\"large\"/>" },
        { "negative", "<TolvarSettings zoom=\"-150\"/>" },
        { "a fraction", "<TolvarSettings zoom=\"1.5\"/>" },
        { "cut off", "<TolvarSettings zoom=\"15" },
        { "a hostile entity", "<!DOCTYPE x [<!ENTITY a \"150\">]><TolvarSettings zoom=\"&a;\"/>" },
    };
    for (const auto& [what, text] : contents)
    {
        ASSERT_TRUE (file.replaceWithText (text)) << what;
        EXPECT_EQ (UserSettings (file).zoomPercent(), 100) << what;
    }

    file.deleteFile();
    EXPECT_EQ (UserSettings (file).zoomPercent(), 100) << "missing";

    // A directory at the settings path reads as the default, and setting the zoom fails and leaves
    // the directory in place.
    ASSERT_TRUE (file.createDirectory());
    EXPECT_EQ (UserSettings (file).zoomPercent(), 100) << "a folder in its place";
    EXPECT_FALSE (UserSettings (file).setZoomPercent (150)) << "a folder is never replaced";
    EXPECT_TRUE (file.isDirectory());
    file.deleteRecursively();

    // A one-mebibyte zero-filled file also reads as the default.
    juce::MemoryBlock huge (1 << 20, true);
    ASSERT_TRUE (file.replaceWithData (huge.getData(), huge.getSize()));
    EXPECT_EQ (UserSettings (file).zoomPercent(), 100) << "far too large to be ours";

    // A default-constructed juce::File as the path reads 100 and any write fails.
    EXPECT_EQ (UserSettings (juce::File()).zoomPercent(), 100) << "no folder for settings at all";
    EXPECT_FALSE (UserSettings (juce::File()).setZoomPercent (150));
}

TEST_F (UserSettingsFile, ADamagedFileIsReplacedWholeByTheNextChoice)
{
    // A truncated file does not stop a write: it is replaced whole and then reads back.
    ASSERT_TRUE (file.replaceWithText ("<TolvarSettings zoom=\"15"));
    EXPECT_TRUE (UserSettings (file).setZoomPercent (150));
    EXPECT_EQ (UserSettings (file).zoomPercent(), 150);
}

TEST_F (UserSettingsFile, KeepsWhatANewerVersionWroteBesideTheZoom)
{
    // The unknown theme attribute must survive a rewrite of the zoom.
    ASSERT_TRUE (file.replaceWithText ("<TolvarSettings zoom=\"125\" theme=\"dark\"/>"));
    EXPECT_TRUE (UserSettings (file).setZoomPercent (200));
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("theme"), "dark");
    EXPECT_EQ (xml->getIntAttribute ("zoom"), 200);
}

// A file standing where the folder should be: no one, root included, can write below it.
TEST_F (UserSettingsFile, AFolderThatCannotBeMadeLeavesEverythingAsItWasAndSaysSo)
{
    // A plain file where the settings folder should be: the write fails, reading gives the
    // default, and the file's text stays as it was.
    const auto blocker = folder.getChildFile ("Orvane");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    const auto unreachable = blocker.getChildFile ("Settings.xml");
    EXPECT_FALSE (UserSettings (unreachable).setZoomPercent (200));
    EXPECT_EQ (UserSettings (unreachable).zoomPercent(), 100);
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");
}

TEST (UserSettingsPlace, LivesBesideThePresetsFolder)
{
    // The previous value is put back right after defaultFile() and before the check, so a failing
    // expectation does not leave the override for later tests.
    const auto previous = juce::SystemStats::getEnvironmentVariable ("TOLVAR_PRESETS_ROOT", {});
    const auto presets = juce::File::getCurrentWorkingDirectory().getChildFile ("somewhere/Presets");
    ASSERT_EQ (setenv ("TOLVAR_PRESETS_ROOT", presets.getFullPathName().toRawUTF8(), 1), 0);
    const auto place = UserSettings::defaultFile();
    setenv ("TOLVAR_PRESETS_ROOT", previous.toRawUTF8(), 1);
    EXPECT_EQ (place, presets.getSiblingFile ("Settings.xml"));
}
} // namespace
} // namespace tolvar
