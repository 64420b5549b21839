#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace tolvar::render
{
enum class SampleFormat
{
    int16,
    int24,
    float32
};

// "16", "24" or "32f", as --bits takes them.
std::optional<SampleFormat> parseSampleFormat (const std::string& text);

// "16-bit", "24-bit", "32-bit float".
std::string describe (SampleFormat format);

// A file format the renderer writes: the container and the sample format in it.
struct OutputFormat
{
    enum class Container
    {
        wav,
        aiff,
        flac
    };

    Container container = Container::wav;
    SampleFormat sample = SampleFormat::float32;

    int sndfileFormat() const;
    int integerBits() const; // 16 or 24; 0 for float samples
    std::string name() const; // e.g. "FLAC 24-bit"
};

// The container from a file extension (".wav", ".aif", ".aiff", ".flac", in any case), the
// sample format from --bits or else the container's default: 32-bit float for WAV and AIFF,
// 24-bit for FLAC. Without a format, the problem says why none fits.
struct FormatChoice
{
    std::optional<OutputFormat> format;
    std::string problem;
};
FormatChoice chooseOutputFormat (const juce::String& extension, std::optional<SampleFormat> bits);

// The format for an output file, by its extension; throws RenderError (a command-line error)
// naming the file when none fits.
OutputFormat outputFormatFor (const juce::File& file, std::optional<SampleFormat> bits);
} // namespace tolvar::render
