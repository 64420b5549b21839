#pragma once

#include "ArtFonts.h"

namespace tolvar::art
{

// The editor's background at twice its logical size (1792 x 1056): the near-black top bar with the
// maker's logo, the dark teal textured panel, and the shadows, frames and tracks under the controls.
juce::Image drawBackground (const ArtFonts& fonts);

} // namespace tolvar::art
