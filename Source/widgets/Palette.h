#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{

// The named colours every widget, dialog and the editor draw with (32-bit ARGB).
// pink and hoverPink differ only in the green byte: they are two distinct colours.
struct Palette
{
    static inline const juce::Colour purple    { 0xff821782 };
    static inline const juce::Colour pink      { 0xffd366ac };
    static inline const juce::Colour graphite  { 0xff2d2d2d };
    static inline const juce::Colour offWhite  { 0xffe6e7e8 };
    static inline const juce::Colour ink       { 0xff1c1c1c };
    static inline const juce::Colour slate     { 0xff4c4c4c };
    static inline const juce::Colour cream     { 0xfff2f0e9 };
    static inline const juce::Colour hoverPink { 0xffd368ac };
    static inline const juce::Colour charcoal  { 0xff383838 };
    static inline const juce::Colour ledRed    { 0xffbe1e2d };
};

} // namespace tolvar
