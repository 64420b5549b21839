// Applies arbitrary preset files to the live settings, inside and outside the presets root.
#include "FuzzSeeds.h"
#include "StateOnlyProcessor.h"

#include "state/PresetFile.h"

#include <unistd.h>

using namespace tolvar;

namespace
{
// There is one processor for the whole run, so each input is applied on top of whatever earlier
// inputs left in its parameters.
fuzzing::StateOnlyProcessor& processor()
{
    static fuzzing::StateOnlyProcessor p;
    return p;
}

struct Folders
{
    // The folder name carries the process id, so fuzzer processes running at once write into
    // separate folders. The destructor of the static Folders object removes the folder at exit.
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tolvar-fuzz-" + juce::String ((int) getpid()));
    // One target lies under the Presets folder that LLVMFuzzerTestOneInput passes as the presets
    // root, and the other lies outside it.
    juce::File inside = root.getChildFile ("Presets/Factory/Fuzz.orv");
    juce::File outside = root.getChildFile ("Elsewhere/Fuzz.orv");

    Folders()
    {
        inside.getParentDirectory().createDirectory();
        outside.getParentDirectory().createDirectory();
    }
    ~Folders() { root.deleteRecursively(); }
};

Folders& folders()
{
    static Folders f;
    return f;
}

// Every seed starts with the byte that picks the target file: 0x01 means the file inside the root
// and a zero byte means the one outside. preset_bare is written from the current parameters,
// preset_wrapped carries nan, 1e39 and -inf values, and preset_no_param has an infinite value and
// a PARAM without a value.
void writeSeeds()
{
    juce::MemoryOutputStream bare;
    writePresetFile (takeSnapshot (processor().parameters), bare);
    fuzzing::writeSeed ("preset_bare", "\x01" + bare.toString());
    fuzzing::writeSeed ("preset_wrapped", juce::String ("\x01<TolvarPreset isDefault=\"true\" pluginVersion=\"0.2.0\"><STATE><TolvarParams isStateA=\"1\">"
                                                        "<PARAM id=\"tol\" value=\"nan\"/><PARAM id=\"bassDrive\" value=\"1e39\"/><PARAM id=\"inputGain\" value=\"-inf\"/>"
                                                        "</TolvarParams></STATE></TolvarPreset>"));
    const juce::String noParam ("<TolvarParams><PARAM id=\"tol\" value=\"inf\"/><PARAM id=\"headroom\"/></TolvarParams>");
    // A leading zero byte would end a C string, so it cannot be joined to the text the way "\x01"
    // is above. The block is made one byte long and the text is appended after it.
    juce::MemoryBlock outsideRoot ("\0", 1);
    outsideRoot.append (noParam.toRawUTF8(), noParam.getNumBytesAsUTF8());
    fuzzing::writeSeed ("preset_no_param", outsideRoot);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    auto& f = folders();
    // Only the lowest bit of the first byte decides the target. For example, 0x03 sends the rest
    // to the inside file and 0x02 to the outside one, and the byte itself is not written.
    const auto& file = (data[0] & 1) != 0 ? f.inside : f.outside;
    // If the write fails, the input is skipped rather than applying whatever file an earlier input
    // left there.
    if (! file.replaceWithData (data + 1, size - 1))
        return 0;

    auto& p = processor();
    applyPresetFile (file, f.root.getChildFile ("Presets"), p.parameters);
    fuzzing::requireFiniteParameters (p);
    return 0;
}
