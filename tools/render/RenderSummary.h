#pragma once

#include "RenderJob.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvar::render
{
// One line for a single render: "rendered 5.14 s to out.wav (WAV 32-bit float); peak L -3.10 dBFS,
// R -3.22 dBFS; 0 samples clipped; 410.5x real time", with "; match gain -6.20 dB" before the
// speed when MATCH is on.
std::string summaryLine (const RenderReport& report, const std::string& outputName);

struct BatchRow
{
    std::string input;
    std::string output;
    std::optional<RenderReport> report; // empty when the file failed
    std::string failure;
};

// The table at the end of a batch, one row per input in the order given, and a count. Columns
// line up as a terminal shows them, also for names in any script.
std::string summaryTable (const std::vector<BatchRow>& rows);

// What a finished render should warn about: a float output above full scale (with its peak), an
// integer output with clipped samples.
std::vector<std::string> warningsFor (const RenderReport& report, const std::string& outputName);
} // namespace tolvar::render
