/*
 * Tests for preset files: takeSnapshot turns the processor's parameters into a params tree,
 * writePresetFile writes such a tree to a stream, and applyPresetFile reads a file back into the
 * parameters, judged against a presets root. The fixture puts every parameter at its default
 * before each test, so each expected value is measured from a known start. Parameterised cases
 * send small hand-written files through the same apply path. Other tests cover a wrapped root, a
 * file with no usable PARAM, and files that must be refused with nothing changed.
 */
#include "StateTestHelpers.h"

#include "core/ParameterIds.h"
#include "state/PresetFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

// Each test gets a fresh processor and temp folder; files written under "Presets/" fall inside
// presetsRoot and files under "Elsewhere/" fall outside it, which decides whether a wrapped root
// is accepted.
class PresetFileTest : public ::testing::Test
{
protected:
    TolvarAudioProcessor processor;
    TempFolder temp;
    juce::File presetsRoot = temp.dir.getChildFile ("Presets");

    // Resetting here is why a case expects 0 for outputGain or tol when its own value is refused.
    void SetUp() override { setAllToDefaults (processor); }

    // Returns applyPresetFile's result, so a test can check both whether the file was taken and
    // what it changed.
    bool apply (const juce::File& file) { return applyPresetFile (file, presetsRoot, processor.parameters); }
};

TEST_F (PresetFileTest, SnapshotHoldsEveryParameterWithItsRealValueAsVarText)
{
    // 49.82f has no exact float form; written as double text it becomes "49.81999969482422", while
    // whole values keep a ".0" suffix.
    setRealValue (processor, ids::bassFrequency, 49.82f);
    setRealValue (processor, ids::globalMix, 100.0f);
    const auto snapshot = takeSnapshot (processor.parameters);

    EXPECT_TRUE (snapshot.hasType (tags::params));
    // One child per parameter, none left out.
    EXPECT_EQ (snapshot.getNumChildren(), ids::numParameters);
    for (auto* paramId : ids::all)
        EXPECT_TRUE (snapshot.getChildWithProperty (tags::id, juce::String (paramId)).hasProperty (tags::value)) << paramId;

    auto text = [&] (const char* paramId) { return snapshot.getChildWithProperty (tags::id, juce::String (paramId))[tags::value].toString(); };
    EXPECT_EQ (text (ids::bassFrequency), "49.81999969482422");
    EXPECT_EQ (text (ids::globalMix), "100.0");
    EXPECT_EQ (text (ids::bypassOn), "0.0");
}

TEST_F (PresetFileTest, WrittenFileHasTheBareLayoutAndReadsBackToTheSameValues)
{
    setRealValue (processor, ids::outputGain, -11.89f);
    setRealValue (processor, ids::clipMode, 2.0f);
    juce::MemoryOutputStream out;
    ASSERT_TRUE (writePresetFile (takeSnapshot (processor.parameters), out));

    const auto text = out.toString();
    // Fixes the exact layout: CRLF line ends, a blank line after the declaration, two-space
    // indent, and bassAmplitude as the first PARAM.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TolvarParams>\r\n  <PARAM id=\"bassAmplitude\""));
    // The gain text is built the way the writer builds it, so the check does not depend on how
    // -11.89 was stored after setting.
    const auto gainText = juce::var ((double) realValue (processor, ids::outputGain)).toString();
    EXPECT_TRUE (gainText.startsWith ("-11.8")) << gainText;
    EXPECT_TRUE (text.contains ("\r\n  <PARAM id=\"outputGain\" value=\"" + gainText + "\"/>\r\n"));

    TolvarAudioProcessor other;
    // Outside the presets root, yet a bare TolvarParams root is still applied.
    const auto file = temp.write ("Elsewhere/Tidy.orv", text);
    ASSERT_TRUE (applyPresetFile (file, presetsRoot, other.parameters));
    for (auto* paramId : ids::all)
        EXPECT_EQ (realValue (other, paramId), realValue (processor, paramId)) << paramId;
}

TEST_F (PresetFileTest, FailingStreamIsReported)
{
    // Every write fails, so writePresetFile must report false rather than claim success.
    struct RefusingStream : juce::OutputStream
    {
        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return 0; }
        bool write (const void*, size_t) override { return false; }
    } refusing;

    EXPECT_FALSE (writePresetFile (takeSnapshot (processor.parameters), refusing));
    // An invalid tree is refused as well.
    EXPECT_FALSE (writePresetFile (juce::ValueTree(), refusing));
}

struct ValueCase
{
    const char* name;
    juce::String params;           // PARAM elements of the file
    const char* paramId;           // the parameter to look at
    float expected;                // its real value after loading (all start at their defaults)
};

// Inherits the fixture, so every case starts from defaults in its own temp folder.
class PresetValueTest : public PresetFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P (PresetValueTest, AppliesWhatIsUsableAndKeepsTheRest)
{
    // Headroom is moved off its default to catch a load that resets values the file does not name.
    setRealValue (processor, ids::headroom, 0.25f); // a value no case mentions
    const auto& c = GetParam();
    // The return value is not checked here; only the resulting values are.
    apply (temp.write ("Elsewhere/Case.orv", bareFile (c.params)));

    EXPECT_FLOAT_EQ (realValue (processor, c.paramId), c.expected) << c.name;
    EXPECT_FLOAT_EQ (realValue (processor, ids::headroom), 0.25f) << c.name;
    // No input, even nan or overflow, may leave a non-finite value behind.
    for (auto* paramId : ids::all)
        EXPECT_TRUE (std::isfinite (realValue (processor, paramId))) << c.name << " " << paramId;
}

// For example "step snapping" expects 1.234 to become 1.23, and in the nan, inf and 1e300 cases
// outputGain must stay at its default 0; names have spaces replaced by underscores to form valid
// test names.
INSTANTIATE_TEST_SUITE_P (Files, PresetValueTest, ::testing::Values (
    ValueCase { "messy order and whitespace", paramXml ("tol", " 12.5 ") + paramXml (" bassDrive ", "40") + paramXml ("inputGain", "3"), ids::bassDrive, 40.0f },
    ValueCase { "unknown id ignored", paramXml ("noSuchThing", "7") + paramXml ("tol", "12.5"), ids::tol, 12.5f },
    ValueCase { "above range clamps", paramXml ("globalMix", "150"), ids::globalMix, 100.0f },
    ValueCase { "text reads as zero then clamps", paramXml ("bassFrequency", "abc"), ids::bassFrequency, 10.0f },
    ValueCase { "step snapping", paramXml ("inputGain", "1.234"), ids::inputGain, 1.23f },
    ValueCase { "exponent notation", paramXml ("bassDrive", "2.5e1"), ids::bassDrive, 25.0f },
    ValueCase { "later duplicate wins", paramXml ("tol", "10") + paramXml ("tol", "20"), ids::tol, 20.0f },
    ValueCase { "nan keeps the value", paramXml ("outputGain", "nan") + paramXml ("tol", "5"), ids::outputGain, 0.0f },
    ValueCase { "inf keeps the value", paramXml ("outputGain", "-inf") + paramXml ("tol", "5"), ids::outputGain, 0.0f },
    ValueCase { "float overflow keeps the value", paramXml ("outputGain", "1e300"), ids::outputGain, 0.0f },
    ValueCase { "empty value skipped", paramXml ("tol", "  ") + paramXml ("bassDrive", "3"), ids::tol, 0.0f }),
    [] (const auto& testInfo) { return juce::String (testInfo.param.name).replaceCharacter (' ', '_').toStdString(); });

TEST_F (PresetFileTest, ForeignRootIsAcceptedOnlyInsideThePresetsRoot)
{
    const juce::String wrapped = "<TolvarPreset isDefault=\"true\" pluginVersion=\"0.2.0\">\n  <STATE>\n    <TolvarParams isStateA=\"1\">\n      "
                                 + paramXml ("bassDrive", "33") + "\n    </TolvarParams>\n  </STATE>\n</TolvarPreset>\n";

    // Outside the root the wrapper is refused and bassDrive stays at its default 0.
    EXPECT_FALSE (apply (temp.write ("Elsewhere/Default.orv", wrapped)));
    EXPECT_FLOAT_EQ (realValue (processor, ids::bassDrive), 0.0f);

    // Inside the root the nested PARAM is found and applied.
    EXPECT_TRUE (apply (temp.write ("Presets/Factory/Default.orv", wrapped)));
    EXPECT_FLOAT_EQ (realValue (processor, ids::bassDrive), 33.0f);
    // The values applied one by one: the wrapper's attributes never reach the live tree.
    EXPECT_FALSE (processor.parameters.state.hasProperty ("isDefault"));

    EXPECT_TRUE (apply (temp.write ("Presets/Factory/Default.orv", wrapped)));
    EXPECT_FALSE (processor.parameters.state.hasProperty ("isDefault")) << "a reload with equal values must not replace the tree";
    EXPECT_FALSE (processor.parameters.state.getChildWithName ("STATE").isValid());
}

TEST_F (PresetFileTest, TreeWithoutUsablePARAMReplacesTheStateAndKeepsUndescribedValues)
{
    setRealValue (processor, ids::tol, 42.0f);
    // The PARAM has no value and OTHER is not a PARAM, so no value is usable and the file's root
    // tree replaces the state instead.
    EXPECT_TRUE (apply (temp.write ("Elsewhere/Empty.orv", bareFile ("<PARAM id=\"tol\"/><OTHER/>").replace ("<TolvarParams>", "<TolvarParams isStateA=\"0\" marker=\"x\">"))));

    // The file's own attributes arrive, isStateA is expected to be dropped, and tol keeps 42
    // because the file gave it no value.
    EXPECT_EQ (processor.parameters.state["marker"].toString(), "x");
    EXPECT_FALSE (processor.parameters.state.hasProperty (tags::isStateA));
    EXPECT_FLOAT_EQ (realValue (processor, ids::tol), 42.0f);

    // Later snapshots still carry every value, including those the file did not describe.
    const auto snapshot = takeSnapshot (processor.parameters);
    // The snapshot still reports 42 for tol, written as "42.0".
    EXPECT_EQ (snapshot.getChildWithProperty (tags::id, "tol")[tags::value].toString(), "42.0");
}

TEST_F (PresetFileTest, UnusableFilesChangeNothing)
{
    setRealValue (processor, ids::tol, 42.0f);
    const auto before = takeSnapshot (processor.parameters);

    juce::String deep;
    // 5000 opening tags with no closing ones.
    for (int i = 0; i < 5000; ++i)
        deep << "<TolvarParams>";

    const juce::String entityBomb = "<?xml version=\"1.0\"?><!DOCTYPE TolvarParams [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                                    "<TolvarParams><PARAM id=\"tol\" value=\"&b;\"/></TolvarParams>";

    juce::String huge = bareFile (paramXml ("tol", "1"));
    // Padding of maxPresetFileBytes spaces puts the file over the size limit whatever the rest
    // holds.
    huge << juce::String::repeatedString (" ", (int) maxPresetFileBytes);

    // Each file must be refused and leave the snapshot equivalent to the one taken before.
    const std::pair<const char*, juce::File> files[] = {
        { "missing", temp.dir.getChildFile ("nothing.orv") },
        { "folder", temp.dir },
        { "no path", juce::File() },
        { "empty", temp.write ("empty.orv", {}) },
        { "not xml", temp.write ("garbage.orv", "PARAM id=tol value=1") },
        { "deep nesting", temp.write ("deep.orv", deep) },
        { "entity expansion", temp.write ("entity.orv", entityBomb) },
        { "oversized", temp.write ("huge.orv", huge) },
    };

    for (const auto& [name, file] : files)
    {
        EXPECT_FALSE (apply (file)) << name;
        EXPECT_TRUE (takeSnapshot (processor.parameters).isEquivalentTo (before)) << name;
    }
}
} // namespace
} // namespace tolvar
