// tolvar-artwork: draws the plug-in's nine pictures and writes them as PNG files.
// Usage: tolvar-artwork <output folder> <fonts folder> [preview.png]
// The fonts folder holds the embedded TrueType files (the build copies them to <build>/fonts). With a
// third argument it also writes a preview of the pictures put together as the editor shows them.

#include "ArtFonts.h"
#include "BackgroundArt.h"
#include "KnobArt.h"
#include "PreviewArt.h"
#include "ThumbArt.h"

#include <iostream>

namespace
{
// Deletes any old file first, since a JUCE FileOutputStream on an existing file writes after its
// end. On success it prints the file name and the picture size.
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    std::cout << file.getFileName() << "  " << image.getWidth() << " x " << image.getHeight() << "\n";
    return true;
}

bool writeAll (const juce::File& folder, const tolvar::art::ArtFonts& fonts, const juce::File& previewFile)
{
    using namespace tolvar::art;
    // Each picture is drawn once here; the preview reuses the same images.
    const std::pair<const char*, juce::Image> pictures[] = {
        { "KNOB_PURPLE_LARGE.png", drawKnob (largeKnob, purpleKnob) },
        { "KNOB_PURPLE_SMALL.png", drawKnob (smallKnob, purpleKnob) },
        { "KNOB_BLUE_LARGE.png", drawKnob (largeKnob, tealKnob) },
        { "KNOB_BLUE_SMALL.png", drawKnob (smallKnob, tealKnob) },
        { "KNOB_WHITE_SMALL.png", drawKnob (smallKnob, lightKnob) },
        { "KNOB_WHITE_LEGACY.png", drawKnob (legacyKnob, lightKnob) },
        { "SLIDER_BLUE.png", drawFaderThumb (tealKnob) },
        { "SLIDER_PURPLE.png", drawFaderThumb (purpleKnob) },
        { "BACKGROUND.png", drawBackground (fonts) },
    };

    bool ok = true;
    // ok is combined after the write, so one failed write does not skip the later ones.
    for (const auto& [name, image] : pictures)
        ok = writePng (image, folder.getChildFile (name)) && ok;

    // A default-constructed File means no preview was asked for.
    if (previewFile != juce::File())
    {
        // The preview gets the background, the four purple and blue knobs, the small white knob,
        // then the purple and blue fader thumbs. The indices follow the array above.
        const Pictures placed { pictures[8].second, pictures[0].second, pictures[1].second, pictures[2].second,
                                pictures[3].second, pictures[4].second, pictures[7].second, pictures[6].second };
        ok = writePng (drawPreview (placed), previewFile) && ok;
    }
    return ok;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 3 && argc != 4)
    {
        std::cerr << "usage: tolvar-artwork <output folder> <fonts folder> [preview.png]\n";
        return 2;
    }

    // Relative paths in the arguments are resolved from the current directory.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto outFolder = cwd.getChildFile (argv[1]);
    const auto fonts = tolvar::art::ArtFonts::loadFrom (cwd.getChildFile (argv[2]));

    if (! fonts.isComplete())
    {
        std::cerr << "the fonts are missing in " << argv[2] << " (run tools/setup.sh and configure the build)\n";
        return 1;
    }

    if (! outFolder.createDirectory())
    {
        std::cerr << "cannot create " << outFolder.getFullPathName() << "\n";
        return 1;
    }

    const auto previewFile = argc == 4 ? cwd.getChildFile (argv[3]) : juce::File();
    const bool ok = writeAll (outFolder, fonts, previewFile);
    // Deletes the objects registered with DeletedAtShutdown before returning, since no JUCE
    // application shutdown runs for this plain main.
    juce::DeletedAtShutdown::deleteAll();
    return ok ? 0 : 1;
}
