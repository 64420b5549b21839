/*
 * Finds problems in input files that libsndfile passes over or cannot report: a cut-off data
 * chunk, read from libsndfile's own log text; an Ogg stream whose last page does not end the
 * stream, found by walking every page; and the sample rate a WAV or AIFF header declares, parsed
 * from the raw header bytes. Each check returns nothing or false rather than throwing.
 */
#include "InputChecks.h"

#include <cmath>
#include <regex>

namespace tolvar::render
{
std::optional<ShortDataChunk> findShortDataChunk (SNDFILE* sound)
{
    // The buffer starts zeroed and libsndfile gets one byte less than its size, so the log text
    // always ends in a zero.
    std::vector<char> log (16384, '\0');
    sf_command (sound, SFC_GET_LOG_INFO, log.data(), (int) log.size() - 1);

    // The lines libsndfile writes for a data chunk longer than the file ("data : 288000 (should
    // be 143978)" in a WAV, "SSND : ..." in an AIFF).
    static const std::regex pattern (R"((?:^|\n)\s*(?:data|SSND)\s*:\s*(\d+)\s*\(should be (\d+)\))");
    std::cmatch match;
    if (! std::regex_search (log.data(), match, pattern))
        return std::nullopt;

    const ShortDataChunk chunk { std::stoll (match[1].str()), std::stoll (match[2].str()) };
    if (chunk.presentBytes >= chunk.declaredBytes)
        return std::nullopt;
    return chunk;
}

bool oggStreamIsComplete (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    // Each page header has the header-type flags at byte 5 and the segment count at byte 26. The
    // segment table that follows holds one length byte per segment, and these sum to the body
    // size.
    constexpr int headerSize = 27, endOfStreamFlag = 0x04;
    int lastFlags = 0;
    while (! in.isExhausted())
    {
        unsigned char header[headerSize];
        if (in.read (header, headerSize) != headerSize || std::memcmp (header, "OggS", 4) != 0)
            return false;

        unsigned char segments[255];
        const int numSegments = header[26];
        if (in.read (segments, numSegments) != numSegments)
            return false;

        juce::int64 bodySize = 0;
        for (int i = 0; i < numSegments; ++i)
            bodySize += segments[i];
        const auto next = in.getPosition() + bodySize;
        if (next > in.getTotalLength())
            return false;
        in.setPosition (next);
        lastFlags = header[5];
    }
    // Only the flags of the last whole page decide. An empty file never enters the loop, so
    // lastFlags stays 0 and the file reports incomplete.
    return (lastFlags & endOfStreamFlag) != 0;
}

namespace
{
juce::uint32 readUint32 (const unsigned char* p, bool bigEndian)
{
    return bigEndian ? juce::ByteOrder::bigEndianInt (p) : juce::ByteOrder::littleEndianInt (p);
}

// An AIFF rate: an 80-bit IEEE extended number, big-endian.
double extendedToDouble (const unsigned char* p)
{
    // Worked example: 1.0 is stored with exponent 16383 and mantissa 2^63, giving 2^63 × 2^(16383
    // − 16383 − 63) = 1.
    const auto exponent = ((p[0] & 0x7f) << 8) | p[1];
    juce::uint64 mantissa = 0;
    for (int i = 2; i < 10; ++i)
        mantissa = (mantissa << 8) | p[i];
    const auto value = std::ldexp ((double) mantissa, exponent - 16383 - 63);
    return (p[0] & 0x80) != 0 ? -value : value;
}

// Walks the chunks after the 12-byte file header to the one that holds the rate.
std::optional<double> rateFromChunks (juce::InputStream& in, const char* wanted, bool bigEndian, int rateOffset, bool extended)
{
    in.setPosition (12);
    unsigned char chunk[8];
    while (in.read (chunk, 8) == 8)
    {
        const auto size = (juce::int64) readUint32 (chunk + 4, bigEndian);
        if (std::memcmp (chunk, wanted, 4) == 0)
        {
            unsigned char body[18] {};
            // Reading 18 bytes reaches the end of COMM's 10-byte rate at offset 8. A read that
            // stops before the rate's last byte gives nothing.
            if (in.read (body, 18) < rateOffset + (extended ? 10 : 4))
                return std::nullopt;
            return extended ? extendedToDouble (body + rateOffset) : (double) readUint32 (body + rateOffset, bigEndian);
        }
        // Chunks are padded to an even length, so a 17-byte chunk advances 18 bytes.
        in.setPosition (in.getPosition() + size + (size & 1));
    }
    return std::nullopt;
}
} // namespace

std::optional<double> declaredSampleRate (const juce::File& file)
{
    juce::FileInputStream in (file);
    unsigned char head[12];
    if (! in.openedOk() || in.read (head, 12) != 12)
        return std::nullopt;

    const auto is = [&] (int offset, const char* tag) { return std::memcmp (head + offset, tag, 4) == 0; };
    if ((is (0, "RIFF") || is (0, "RF64")) && is (8, "WAVE"))
        return rateFromChunks (in, "fmt ", false, 4, false);
    if (is (0, "RIFX") && is (8, "WAVE"))
        return rateFromChunks (in, "fmt ", true, 4, false);
    if (is (0, "FORM") && (is (8, "AIFF") || is (8, "AIFC")))
        return rateFromChunks (in, "COMM", true, 8, true);
    return std::nullopt;
}
} // namespace tolvar::render
