#pragma once

#include "RenderOptions.h"

namespace tolvar::render
{
// Renders every input of a batch into the output folder (created when missing) with the same
// settings, one after the other, each with a fresh processor; a file that fails does not stop
// the others. Prints the summary table on standard output. Returns how many files rendered.
int renderBatch (const RenderOptions& options);
} // namespace tolvar::render
