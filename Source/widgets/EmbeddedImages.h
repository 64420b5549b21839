#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{
// An image compiled into the plug-in, decoded once and shared through JUCE's image cache. Invalid
// when the resource is missing or cannot be decoded.
juce::Image embeddedImage (const char* resourceName);
} // namespace tolvar
