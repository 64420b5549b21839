#pragma once

#include "RenderOptions.h"

namespace tolvar::render
{
// Renders every input of a batch into the output folder (created when missing) with the same
// settings, each with a fresh processor, --jobs of them at once; a file that fails does not
// stop the others. Each output is what a one-at-a-time run writes. Prints the summary table, in
// the order of the inputs, on standard output. Returns how many files rendered.
int renderBatch (const RenderOptions& options);
} // namespace tolvar::render
