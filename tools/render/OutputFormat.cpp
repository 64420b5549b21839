/*
 * Maps the --bits text and the output file's extension to a container and a sample format. It then
 * turns that pair into a libsndfile format code, a bit depth for quantising and a readable name.
 */
#include "OutputFormat.h"

#include "RenderError.h"

#include <sndfile.h>

namespace tolvar::render
{
std::optional<SampleFormat> parseSampleFormat (const std::string& text)
{
    // Only these exact strings count; "32" or "24bit" gives nothing.
    if (text == "16")
        return SampleFormat::int16;
    if (text == "24")
        return SampleFormat::int24;
    if (text == "32f")
        return SampleFormat::float32;
    return std::nullopt;
}

std::string describe (SampleFormat format)
{
    switch (format)
    {
        case SampleFormat::int16: return "16-bit";
        case SampleFormat::int24: return "24-bit";
        case SampleFormat::float32: return "32-bit float";
    }
    return {};
}

int OutputFormat::sndfileFormat() const
{
    const int major = container == Container::wav ? SF_FORMAT_WAV : container == Container::aiff ? SF_FORMAT_AIFF : SF_FORMAT_FLAC;
    // The two codes combine bitwise: FLAC at 24 bits gives SF_FORMAT_FLAC | SF_FORMAT_PCM_24.
    const int subtype = sample == SampleFormat::int16 ? SF_FORMAT_PCM_16 : sample == SampleFormat::int24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT;
    return major | subtype;
}

int OutputFormat::integerBits() const
{
    return sample == SampleFormat::int16 ? 16 : sample == SampleFormat::int24 ? 24 : 0;
}

std::string OutputFormat::name() const
{
    const char* containerName = container == Container::wav ? "WAV" : container == Container::aiff ? "AIFF" : "FLAC";
    return std::string (containerName) + " " + describe (sample);
}

FormatChoice chooseOutputFormat (const juce::String& extension, std::optional<SampleFormat> bits)
{
    // The extension is lowercased so that ".WAV" and ".Flac" are accepted; it includes its dot.
    const auto ext = extension.toLowerCase();
    OutputFormat format;
    if (ext == ".wav")
        format.container = OutputFormat::Container::wav;
    else if (ext == ".aif" || ext == ".aiff")
        format.container = OutputFormat::Container::aiff;
    else if (ext == ".flac")
        format.container = OutputFormat::Container::flac;
    else
        return { std::nullopt, "unknown output format '" + extension.toStdString() + "' (the renderer writes .wav, .aif, .aiff and .flac)" };

    const bool isFlac = format.container == OutputFormat::Container::flac;
    // An explicit --bits wins. Without it, FLAC gets 24-bit and WAV and AIFF get 32-bit float;
    // FLAC with 32f is rejected just below.
    format.sample = bits.value_or (isFlac ? SampleFormat::int24 : SampleFormat::float32);
    if (isFlac && format.sample == SampleFormat::float32)
        return { std::nullopt, "FLAC holds 16 or 24-bit samples, not 32-bit float" };
    return { format, {} };
}

OutputFormat outputFormatFor (const juce::File& file, std::optional<SampleFormat> bits)
{
    auto choice = chooseOutputFormat (file.getFileExtension(), bits);
    // The error is marked as a usage error rather than a write failure.
    if (! choice.format)
        throw RenderError { "cannot write " + file.getFullPathName().toStdString() + ": " + choice.problem, exitCode::usage };
    return *choice.format;
}
} // namespace tolvar::render
