#pragma once

#include <juce_core/juce_core.h>

namespace tolvar
{
// Every ".orv" file below the root, at any depth, as a preset key (its path below the root with
// "/" separators, cut at the last ".orv"). Hidden files and folders are skipped, so temporaries
// and the marker never show up. Linked folders are followed, but each real folder is visited
// once, so a link loop below the root cannot make the scan run forever.
juce::StringArray scanPresetKeys (const juce::File& root);
} // namespace tolvar
