// The factory presets are embedded and installed byte for byte, so their exact bytes are checked
// here: resource identifiers, the two layouts with their line endings, and every value text.

#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <array>
#include <map>

namespace
{
// The order of the 14 values in each table row; `expectedValues` pairs them by index, so a column
// moved here must move in every row too.
constexpr std::array<const char*, 14> tableColumns { "inputGain", "outputGain", "headroom", "trafoOn", "clipMode",
                                                     "bassFrequency", "bassAmplitude", "bassDrive", "bassDriveAmount",
                                                     "tol", "mainDriveFrequency", "mainDriveQ",
                                                     "mainDriveSaturation", "mainDriveAmount" };

// `name` is the preset's file name without `.orv`. The values are exact texts compared as strings,
// so `"1"` and `"1.0"` count as different.
struct FactoryRow
{
    const char* name;
    std::array<const char*, 14> values;
};

// The value texts the factory presets carry, in the columns above.
const FactoryRow factoryTable[] = {
    { "808 Transition", { "-11.89000034332275", "-5.364418029785156e-7", "1.0", "1.0", "1.0", "109.7164840698242", "36.30999755859375", "44.5", "0.0", "60.5099983215332", "343.2660217285156", "0.0", "47.36999893188477", "1.0" } },
    { "Acoustic Guitar Less Transient-y", { "-5.364418029785156e-7", "-5.270000457763672", "0.699999988079071", "1.0", "1.0", "80.04061889648438", "10.28999996185303", "29.56999969482422", "1.0", "28.90999984741211", "3390.138916015625", "100.0", "64.97000122070312", "1.0" } },
    { "Default", { "0.0", "0.0", "0.5", "1", "0", "50.0", "0.0", "0.0", "1.0", "0.0", "2000.0", "50.0", "0.0", "1.0" } },
    { "Drum Overheads Analog Detail", { "-5.364418029785156e-7", "-5.270000457763672", "0.699999988079071", "1.0", "1.0", "64.61000061035156", "18.02000045776367", "23.47999954223633", "1.0", "12.63999938964844", "4034.409423828125", "100.0", "64.97000122070312", "1.0" } },
    { "Drum Rooms Big Low End", { "-5.364418029785156e-7", "4.769999504089355", "0.0", "1.0", "1.0", "40.94937515258789", "52.96999740600586", "78.59999847412109", "1.0", "40.5", "3999.579833984375", "50.0", "14.5", "1.0" } },
    { "Kick Drum Huge", { "-5.364418029785156e-7", "-5.364418029785156e-7", "0.5", "1.0", "0.0", "45.02375030517578", "29.6299991607666", "10.30000019073486", "1.0", "22.25", "4171.5322265625", "50.0", "24.57999992370605", "1.0" } },
    { "Kick Drum Metal Tone", { "-5.364418029785156e-7", "-1.500000476837158", "0.7999999523162842", "1.0", "0.0", "40.25749969482422", "23.60000038146973", "10.30000019073486", "1.0", "19.53999900817871", "6907.345703125", "61.97999954223633", "50.18000030517578", "1.0" } },
    { "Live Bass Crunchy", { "-5.364418029785156e-7", "-16.0", "0.699999988079071", "1.0", "1.0", "69.65400695800781", "49.84999847412109", "49.86999893188477", "1.0", "17.10000038146973", "3320.009765625", "100.0", "92.34999847412109", "1.0" } },
    { "Live Bass In Yo Face", { "-5.364418029785156e-7", "-4.330000400543213", "0.5", "1.0", "0.0", "70.22654724121094", "28.72999954223633", "29.85999870300293", "1.0", "33.31999969482422", "3045.693115234375", "63.04999923706055", "67.83000183105469", "1.0" } },
    { "Live Bass Massive Lows", { "-5.364418029785156e-7", "-10.77000045776367", "0.5", "1.0", "0.0", "69.65400695800781", "49.81999969482422", "60.03999710083008", "1.0", "37.77999877929688", "2505.83154296875", "100.0", "8.619999885559082", "1.0" } },
    { "Live Bass Push N Roll", { "-5.364418029785156e-7", "-6.850000381469727", "0.5", "1.0", "0.0", "69.65400695800781", "41.86999893188477", "25.84000015258789", "1.0", "22.10000038146973", "1755.903076171875", "100.0", "40.34000015258789", "1.0" } },
    { "Loop Beat Excitement 1", { "-5.364418029785156e-7", "-3.62000036239624", "0.5", "1.0", "1.0", "40.25", "21.97999954223633", "16.55999946594238", "1.0", "0.0", "3607.46240234375", "64.8699951171875", "35.22999954223633", "1.0" } },
    { "Loop Beat Excitement 2", { "-5.364418029785156e-7", "-5.660000324249268", "0.699999988079071", "1.0", "0.0", "40.13249969482422", "36.56999969482422", "40.0099983215332", "1.0", "39.46999740600586", "3120.001953125", "81.40000152587891", "32.88999938964844", "1.0" } },
    { "Mastering Crispy High End", { "-5.364418029785156e-7", "-2.390000581741333", "1.0", "1.0", "0.0", "40.48312377929688", "4.159999847412109", "7.539999961853027", "1.0", "2.440000057220459", "4374.73681640625", "55.72999954223633", "22.03999900817871", "1.0" } },
    { "Mastering Magic Settings", { "-5.364418029785156e-7", "-2.000000476837158", "1.0", "1.0", "0.0", "39.91249847412109", "5.299999713897705", "1.599999904632568", "1.0", "0.0", "2000.0", "74.90000152587891", "1.789999961853027", "1.0" } },
    { "Mastering Rounded Low End", { "-5.364418029785156e-7", "-2.570000410079956", "1.0", "1.0", "0.0", "40.48312377929688", "12.97999954223633", "10.22999954223633", "1.0", "5.730000019073486", "2000.0", "50.0", "9.719999313354492", "1.0" } },
    { "Mix Ear Wax Removal", { "-5.364418029785156e-7", "0.999999463558197", "0.5", "1.0", "1.0", "65.01825714111328", "45.36999893188477", "47.5", "1.0", "49.98999786376953", "1257.56201171875", "65.08000183105469", "60.12999725341797", "0.5" } },
    { "Mix Happy Days", { "-2.550000429153442", "1.769999384880066", "1.0", "1.0", "0.0", "45.27312469482422", "39.54000091552734", "42.63999938964844", "0.04999999701976776", "49.66999816894531", "14373.4580078125", "80.36000061035156", "39.93000030517578", "0.09999999403953552" } },
    { "Piano Pushing Pianos", { "-5.364418029785156e-7", "0.5299994349479675", "0.5", "0.0", "2.0", "70.07180023193359", "70.31999969482422", "61.56999969482422", "0.2999999821186066", "56.0099983215332", "4135.66796875", "60.68000030517578", "61.43000030517578", "0.699999988079071" } },
    { "Snare Big Thump", { "-5.364418029785156e-7", "-5.364418029785156e-7", "0.5", "1.0", "1.0", "186.1445007324219", "40.06999969482422", "27.39999961853027", "1.0", "0.0", "3607.0732421875", "100.0", "37.27999877929688", "1.0" } },
    { "Snare Saturated Crack", { "-5.364418029785156e-7", "-4.240000247955322", "0.5", "1.0", "1.0", "186.1445007324219", "21.61999893188477", "23.61999893188477", "1.0", "25.70999908447266", "2000.0", "100.0", "69.80999755859375", "1.0" } },
    { "Synth Bass Crunchy Mids", { "-5.364418029785156e-7", "-6.850000381469727", "0.5", "1.0", "0.0", "40.14374923706055", "37.75", "23.18999862670898", "1.0", "16.89999961853027", "2659.37744140625", "74.25", "79.52999877929688", "1.0" } },
    { "Synth Bass Massive Low End", { "-5.364418029785156e-7", "-6.850000381469727", "0.7999999523162842", "1.0", "0.0", "50.0", "49.95999908447266", "29.76000022888184", "1.0", "30.39999961853027", "2000.0", "74.25", "0.0", "1.0" } },
    { "Toms Deeper Tone", { "-5.364418029785156e-7", "-5.364418029785156e-7", "0.8199999928474426", "1.0", "1.0", "69.20986175537109", "63.28999710083008", "32.82999801635742", "1.0", "32.11999893188477", "4015.873046875", "50.0", "40.43999862670898", "1.0" } },
    { "Vox DAT Voice", { "-5.364418029785156e-7", "-5.364418029785156e-7", "0.5", "1.0", "1.0", "89.43077087402344", "34.73999786376953", "54.27999877929688", "0.699999988079071", "30.42999839782715", "9508.7568359375", "89.72000122070312", "58.09000015258789", "0.699999988079071" } },
    { "Vox Pop Push", { "-5.364418029785156e-7", "-1.550000548362732", "0.8999999761581421", "1.0", "0.0", "111.8889923095703", "6.46999979019165", "4.230000019073486", "1.0", "4.5", "2911.022705078125", "65.06999969482422", "40.20999908447266", "0.8700000047683716" } },
    { "Vox Warmer N Brighter", { "-5.364418029785156e-7", "-2.730000495910645", "1.0", "1.0", "0.0", "111.8753051757812", "42.25", "40.07999801635742", "1.0", "0.0", "4031.508056640625", "85.72999572753906", "39.20000076293945", "0.8700000047683716" } },
};

// bypassOn, wetPolarity, msDelayForPhase and globalMix are the same in every preset.
const std::map<juce::String, juce::String> fixedBareValues { { "bypassOn", "0.0" }, { "wetPolarity", "0.0" },
                                                             { "msDelayForPhase", "0.0" }, { "globalMix", "100.0" } };
// The Default preset writes `"0"` where the bare files write `"0.0"` for these two flags; its
// table row likewise holds `"1"` and `"0"` for `trafoOn` and `clipMode`.
const std::map<juce::String, juce::String> fixedDefaultValues { { "bypassOn", "0" }, { "wetPolarity", "0" },
                                                                { "msDelayForPhase", "0.0" }, { "globalMix", "100.0" } };

// Builds the resource name: spaces and dots become underscores, hyphens are dropped, and a leading
// digit gets an underscore. For example, `"808 Transition.orv"` gives `"808_Transition_orv"` and
// then `"_808_Transition_orv"`.
juce::String identifierFor (const juce::String& fileName)
{
    auto id = fileName.replaceCharacters (" .", "__").removeCharacters ("-");
    return juce::CharacterFunctions::isDigit (id[0]) ? "_" + id : id;
}

juce::String embeddedText (const juce::String& fileName)
{
    int size = 0;
    // Without a matching resource the pointer is null, and the caller gets an empty string, which
    // the tests treat as a missing file.
    const char* data = BinaryData::getNamedResource (identifierFor (fileName).toRawUTF8(), size);
    return data == nullptr ? juce::String() : juce::String::fromUTF8 (data, size);
}

struct ParamLine
{
    juce::String id, value;
};

// Parses `<indent><PARAM id="X" value="Y"/>`; nothing when the line has any other shape.
std::optional<ParamLine> parseParamLine (const juce::String& line, const juce::String& indent)
{
    // The head includes the indent, so a line indented differently from the layout under test is
    // rejected here; this is how each layout's indentation is checked.
    const juce::String head = indent + "<PARAM id=\"";
    if (! line.startsWith (head) || ! line.endsWith ("\"/>"))
        return std::nullopt;
    const auto rest = line.substring (head.length());
    const auto id = rest.upToFirstOccurrenceOf ("\" value=\"", false, false);
    // Dropping three characters removes `"/>`. For example, `  <PARAM id="tol" value="0.0"/>`
    // leaves `tol" value="0.0"/>`, which gives id `tol` and value `0.0`.
    const auto value = rest.fromFirstOccurrenceOf ("\" value=\"", false, false).dropLastCharacters (3);
    // `id == rest` means the separator was absent, since the whole remainder came back. Any extra
    // attribute or markup would land in the value, and its quote, bracket or space rejects the
    // line.
    if (id.isEmpty() || id == rest || value.containsAnyOf ("\"<> "))
        return std::nullopt;
    return ParamLine { id, value };
}

// The values a preset must carry: the table row plus the fixed four.
std::map<juce::String, juce::String> expectedValues (const FactoryRow& row, bool isDefault)
{
    // Copies the fixed four and then adds the 14 table columns; none of the names overlap, so the
    // map holds 18 entries.
    auto values = isDefault ? fixedDefaultValues : fixedBareValues;
    for (size_t i = 0; i < tableColumns.size(); ++i)
        values[tableColumns[i]] = row.values[i];
    return values;
}

void expectParamLines (const juce::StringArray& lines, const juce::String& indent, const FactoryRow& row, bool isDefault)
{
    // Exactly 18 lines, together with the duplicate check and the map comparison, means each
    // parameter appears once and nothing else does.
    ASSERT_EQ (lines.size(), 18);
    std::map<juce::String, juce::String> found;
    for (const auto& line : lines)
    {
        const auto param = parseParamLine (line, indent);
        ASSERT_TRUE (param.has_value()) << "malformed line: " << line;
        // `emplace` reports false when the id was already seen, which flags a repeated parameter
        // even if both values match.
        EXPECT_TRUE (found.emplace (param->id, param->value).second) << "duplicate " << param->id;
    }
    EXPECT_EQ (found, expectedValues (row, isDefault));
    // Of the line order, only the last position is fixed; the other 17 may come in any order.
    EXPECT_TRUE (lines[17].contains ("\"msDelayForPhase\"")) << "msDelayForPhase closes every factory file";
}

const FactoryRow& defaultRow()
{
    for (const auto& row : factoryTable)
        if (juce::String (row.name) == "Default")
            return row;
    // Reached only if the table lost its Default row; the exception fails the test that asked for
    // the row.
    throw std::logic_error ("the table has no Default row");
}

// Copies every row except Default, which has its own layout and its own test.
std::vector<FactoryRow> bareRows()
{
    std::vector<FactoryRow> rows;
    for (const auto& row : factoryTable)
        if (juce::String (row.name) != "Default")
            rows.push_back (row);
    return rows;
}

class FactoryPresetBytes : public ::testing::TestWithParam<FactoryRow>
{
};

TEST_P (FactoryPresetBytes, BareLayoutWithCrLfAndLoneLfBeforeTheEndTag)
{
    const auto& row = GetParam();
    const auto text = embeddedText (juce::String (row.name) + ".orv");
    ASSERT_TRUE (text.isNotEmpty()) << row.name;

    // The XML declaration, an empty line and the opening root tag, each ended by CR LF.
    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TolvarParams>\r\n";
    // A lone LF ends the last PARAM line, followed by an empty CR LF line and the end tag with its
    // CR LF.
    const juce::String tail = "\n\r\n</TolvarParams>\r\n";
    ASSERT_TRUE (text.startsWith (head));
    ASSERT_TRUE (text.endsWith (tail));
    // Without this check, a CR before the tail would make the last PARAM line end in CR LF and
    // still pass `endsWith (tail)`.
    ASSERT_FALSE (text.endsWith ("\r" + tail)) << "the last PARAM must end with a lone LF";

    // The tail takes the last line's LF, so the body ends without a line break and splits into
    // exactly the PARAM lines.
    const auto body = text.substring (head.length(), text.length() - tail.length());
    // After every CR LF pair is removed, any remaining CR or LF is a lone break inside the body.
    EXPECT_FALSE (body.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every other line break is CR LF";
    const auto lines = juce::StringArray::fromLines (body);
    expectParamLines (lines, "  ", row, false);

    // Every value is what writing the stored float through juce::var gives back.
    for (const auto& line : lines)
    {
        const auto value = parseParamLine (line, "  ")->value;
        // The text, parsed, narrowed to float and written back through `juce::var`, must come out
        // unchanged. For example, `"1.0"` becomes `1.0f` and then `"1.0"` again; a text with more
        // or fewer digits than `var` produces fails.
        EXPECT_EQ (juce::var ((double) (float) value.getDoubleValue()).toString(), value);
    }
}

TEST (FactoryDefaultBytes, WrappedWithLfOnlyAndDeeperIndentation)
{
    const auto& row = defaultRow();

    const auto text = embeddedText ("Default.orv");
    ASSERT_TRUE (text.isNotEmpty());
    // The Default file uses LF alone and has no XML declaration, unlike the bare files.
    EXPECT_FALSE (text.containsChar ('\r'));
    EXPECT_FALSE (text.contains ("<?xml"));

    ASSERT_TRUE (text.endsWithChar ('\n'));
    // The final newline is dropped first, so the count below covers only the text lines.
    const auto lines = juce::StringArray::fromLines (text.dropLastCharacters (1));
    // 24 lines are three opening tags, 18 PARAM lines and three closing tags.
    ASSERT_EQ (lines.size(), 24);
    EXPECT_EQ (lines[0], "<TolvarPreset isDefault=\"true\" pluginVersion=\"0.2.0\">");
    EXPECT_EQ (lines[1], "    <STATE>");
    EXPECT_EQ (lines[2], "        <TolvarParams isStateA=\"1\">");
    EXPECT_EQ (lines[21], "        </TolvarParams>");
    EXPECT_EQ (lines[22], "    </STATE>");
    EXPECT_EQ (lines[23], "</TolvarPreset>");
    expectParamLines (juce::StringArray (lines.strings.getRawDataPointer() + 3, 18), "            ", row, true);
}

TEST (FactoryPresetXml, EveryPresetParsesWithEveryParameter)
{
    for (const auto& row : factoryTable)
    {
        SCOPED_TRACE (row.name);
        const auto xml = juce::parseXML (embeddedText (juce::String (row.name) + ".orv"));
        ASSERT_NE (xml, nullptr);

        // The two layouts differ here: Default nests `TolvarParams` inside `TolvarPreset`/`STATE`,
        // while a bare file has `TolvarParams` as its root. A `TolvarPreset` without `STATE`
        // leaves `params` null.
        auto* state = xml->hasTagName ("TolvarPreset") ? xml->getChildByName ("STATE") : nullptr;
        auto* params = state != nullptr ? state->getChildByName ("TolvarParams") : xml.get();
        ASSERT_NE (params, nullptr);
        EXPECT_EQ (params->getTagName(), "TolvarParams");
        // Both layouts must hold 18 parameter elements, matching the line count checked byte for
        // byte above.
        EXPECT_EQ (params->getNumChildElements(), 18);
    }
}

// Test names keep only ASCII letters and digits because gtest accepts no spaces or hyphens in
// them. For example, `"808 Transition"` becomes `808Transition`.
INSTANTIATE_TEST_SUITE_P (AllFactoryPresets, FactoryPresetBytes, ::testing::ValuesIn (bareRows()),
                          [] (const auto& row) {
                              return juce::String (row.param.name).retainCharacters (
                                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString();
                          });

TEST (EmbeddedResources, LookupByIdentifierOnly)
{
    int size = -1;
    // Resources are found by generated identifier only; the original file name on its own finds
    // nothing.
    EXPECT_NE (BinaryData::getNamedResource ("Default_orv", size), nullptr);
    EXPECT_EQ (juce::String::fromUTF8 (BinaryData::getNamedResource ("Default_orv", size), size), embeddedText ("Default.orv"));
    EXPECT_EQ (BinaryData::getNamedResource ("Default.orv", size), nullptr);
    // These two identifiers check the leading-digit rule and the hyphen removal of `identifierFor`
    // against the real generated names.
    EXPECT_NE (BinaryData::getNamedResource ("_808_Transition_orv", size), nullptr);
    EXPECT_NE (BinaryData::getNamedResource ("Acoustic_Guitar_Less_Transienty_orv", size), nullptr);
}

TEST (EmbeddedResources, EveryListedResourceHasBytesAndTheFactoryFilesAreAllThere)
{
    juce::StringArray presetFiles;
    // `namedResourceList` and `originalFilenames` are read with the same index, so each file name
    // belongs to the identifier at the same position.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        EXPECT_NE (BinaryData::getNamedResource (BinaryData::namedResourceList[i], size), nullptr);
        EXPECT_GT (size, 0) << BinaryData::namedResourceList[i];
        // Only originals ending in `.orv` are gathered; other resources need just a non-null
        // pointer and a positive size.
        if (juce::String (BinaryData::originalFilenames[i]).endsWith (".orv"))
            presetFiles.add (BinaryData::originalFilenames[i]);
    }

    juce::StringArray expected;
    for (const auto& row : factoryTable)
        expected.add (juce::String (row.name) + ".orv");
    // Both lists are sorted the same way, so equality means no factory preset is missing from the
    // resources and no extra preset was embedded.
    presetFiles.sort (false);
    expected.sort (false);
    EXPECT_EQ (presetFiles, expected);
}
} // namespace
