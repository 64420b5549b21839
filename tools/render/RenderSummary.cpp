/*
 * Builds the text the renderer prints once rendering ends: one line for a single file, a
 * column-aligned table with a closing count for a batch, and warnings about level. summaryLine and
 * summaryTable share the same helpers (peakText or decibelText for levels, clippedText and fixed
 * for numbers), so a single render and a batch row report the same measures. The clipped count
 * appears only for formats with integer bits; a format with none shows "-" or leaves the count
 * out.
 */
#include "RenderSummary.h"

#include "DisplayWidth.h"

#include <algorithm>

namespace tolvar::render
{
namespace
{
std::string peakText (const RenderReport& report)
{
    // Channel labels by index; a report with exactly one peak is labelled mono instead.
    static const char* names[] { "L", "R" };
    std::string text;
    for (size_t ch = 0; ch < report.peaks.size(); ++ch)
        text += (ch > 0 ? ", " : "") + std::string (report.peaks.size() == 1 ? "mono" : names[ch]) + " " + decibelText (report.peaks[ch]);
    return text;
}

std::string clippedText (const RenderReport& report)
{
    // A format with no integer bits gets "-" rather than a count, the same case summaryLine leaves
    // the count out for.
    return report.format.integerBits() == 0 ? "-" : std::to_string (report.clippedSamples);
}

std::string fixed (double value, int decimals) { return juce::String (value, decimals).toStdString(); }

using Row = std::vector<std::string>;

// Pads each column to its widest cell plus two spaces, measured with displayWidth rather than
// bytes; the last cell of a row is never padded, so no line ends in spaces.
std::string formatTable (const std::vector<Row>& rows)
{
    std::vector<size_t> widths;
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c)
        {
            // Rows may differ in length, so widths grows to the longest row seen so far before its
            // cells are measured.
            widths.resize (std::max (widths.size(), row.size()));
            widths[c] = std::max (widths[c], displayWidth (row[c]));
        }

    std::string text;
    for (const auto& row : rows)
    {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? padToWidth (row[c], widths[c] + 2) : row[c];
        text += line + "\n";
    }
    return text;
}
} // namespace

std::string summaryLine (const RenderReport& report, const std::string& outputName)
{
    std::string line = "rendered " + fixed (report.seconds, 2) + " s to " + outputName + " (" + report.format.name() + "); peak "
                       + peakText (report);
    if (report.format.integerBits() > 0)
        line += "; " + std::to_string (report.clippedSamples) + " samples clipped";
    if (report.matchGainDb)
        line += "; match gain " + fixed (*report.matchGainDb, 2) + " dB";
    return line + "; " + fixed (report.realTimeFactor(), 1) + "x real time";
}

std::string summaryTable (const std::vector<BatchRow>& rows)
{
    std::vector<Row> table { { "input", "output", "format", "length", "peak", "clipped", "speed", "result" } };
    int failed = 0;
    for (const auto& row : rows)
    {
        if (const auto& r = row.report)
        {
            // A batch row shows only the loudest channel's peak, where summaryLine lists every
            // channel.
            const auto peak = *std::max_element (r->peaks.begin(), r->peaks.end());
            table.push_back ({ row.input, row.output, r->format.name(), fixed (r->seconds, 2) + " s", decibelText (peak),
                               clippedText (*r), std::to_string (juce::roundToInt (r->realTimeFactor())) + "x",
                               r->matchGainDb ? "ok, match gain " + fixed (*r->matchGainDb, 2) + " dB" : "ok" });
        }
        else
        {
            // A failed file keeps its place in the table, with dashes in the measured columns, and
            // is counted for the closing line.
            ++failed;
            table.push_back ({ row.input, row.output, "-", "-", "-", "-", "-", "failed: " + row.failure });
        }
    }

    const auto total = (int) rows.size();
    // For example 5 rows with 1 failure end with "4 of 5 files rendered, 1 failed"; with no
    // failures the second part is left out.
    return formatTable (table) + std::to_string (total - failed) + " of " + std::to_string (total) + " files rendered"
           + (failed > 0 ? ", " + std::to_string (failed) + " failed" : std::string()) + "\n";
}

std::vector<std::string> warningsFor (const RenderReport& report, const std::string& outputName)
{
    std::vector<std::string> warnings;
    const auto peak = *std::max_element (report.peaks.begin(), report.peaks.end());
    // Only a format with no integer bits can hold a sample above full scale; integer formats have
    // clipped such samples already, and those are reported through clippedSamples.
    if (report.format.integerBits() == 0 && peak > 1.0f)
        warnings.push_back (outputName + " peaks at " + decibelText (peak)
                            + ", above full scale: the float file keeps it, but playing it or converting it to 16 or 24 bits clips it");
    if (report.clippedSamples > 0)
        warnings.push_back (outputName + ": " + std::to_string (report.clippedSamples) + " samples clipped at full scale");
    return warnings;
}
} // namespace tolvar::render
