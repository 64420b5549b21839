#pragma once

#include "core/ParameterIds.h"
#include "editor/EditorLayout.h"
#include "widgets/Palette.h"

// How each rotary control of the editor looks, reads its value and what it drives.
namespace tolvar::controls
{
enum class ValueFormat
{
    percent, // whole numbers with "%"; a 0..1 range shows as 0..100
    hertz,   // whole numbers with " Hz"
    decibels, // one decimal with " dB"
    ratio,   // two decimals with a suffix
    none     // the knob's own default
};

struct KnobSpec
{
    const char* parameterId; // empty for the tuning knobs, which drive processor settings
    const char* knobType;
    float valueFontHeight;
    ValueFormat format;
    juce::uint32 valueColour;
    const char* suffix = "";
};

// The rotary controls bound to host parameters: the main surface and the advanced panel's input and
// headroom knobs (the global mix knob is set up on its own).
enum Knob
{
    reso, lowMix, grit, out, input, freqLow, headroom, width, freqHi, hiMix, numKnobs
};

inline constexpr juce::uint32 offWhite = 0xffe6e7e8, graphite = 0xff2d2d2d, white = 0xffffffff, black = 0xff000000;

// Indexed by Knob.
inline constexpr KnobSpec knobSpecs[] {
    { ids::bassAmplitude, "knobPurpleSmall", 18.0f, ValueFormat::percent, offWhite },      // RESO
    { ids::bassDriveAmount, "knobPurpleSmall", 18.0f, ValueFormat::percent, offWhite },    // LOW MIX
    { ids::tol, "knobPurpleSmall", 18.0f, ValueFormat::percent, offWhite },                // GRIT
    { ids::outputGain, "knobWhiteSmall", 18.0f, ValueFormat::decibels, graphite },         // OUT
    { ids::inputGain, "legacyWhite", 16.0f, ValueFormat::decibels, graphite },             // in
    { ids::bassFrequency, "knobPurpleBig", 40.0f, ValueFormat::hertz, offWhite },          // FREQ LOW
    { ids::headroom, "legacyWhite", 16.0f, ValueFormat::percent, graphite },               // headroom
    { ids::mainDriveQ, "knobBlueSmall", 18.0f, ValueFormat::percent, offWhite },           // WIDTH
    { ids::mainDriveFrequency, "knobBlueBig", 40.0f, ValueFormat::hertz, offWhite },       // FREQ HI
    { ids::mainDriveAmount, "knobBlueSmall", 18.0f, ValueFormat::percent, offWhite },      // HI MIX
};

inline constexpr KnobSpec mixKnobSpec { ids::globalMix, "legacyWhite", 16.0f, ValueFormat::percent, graphite };

// The grit tuning knobs of the tuning panel, in panel order (two rows of three).
struct TuningSpec
{
    KnobSpec look;
    const char* caption;
    const char* title;
    double minimum, maximum, interval;
};

inline constexpr TuningSpec tuningSpecs[] {
    { { "", "knobPurpleSmall", 18.0f, ValueFormat::percent, white }, "DRIVE", "GRIT DRIVE", 0.0, 400.0, 0.01 },
    { { "", "knobPurpleSmall", 18.0f, ValueFormat::percent, white }, "MIX", "GRIT MIX", 0.0, 400.0, 0.01 },
    { { "", "legacyWhite", 18.0f, ValueFormat::hertz, black }, "LIMIT", "GRIT LIMIT", 10.0, 500.0, 0.01 },
    { { "", "knobPurpleSmall", 18.0f, ValueFormat::ratio, white, "x" }, "HP X", "GRIT HP X", 0.5, 2.0, 0.001 },
    { { "", "knobPurpleSmall", 18.0f, ValueFormat::ratio, white, "x" }, "LP X", "GRIT LP X", 3.0, 10.0, 0.001 },
    { { "", "legacyWhite", 18.0f, ValueFormat::ratio, black, "" }, "BIAS", "GRIT BIAS", 0.0, 0.5, 0.001 },
};

// The eight knobs of the main surface in the order they are added to the editor, with their
// captions, the names assistive technology reads out, and their places.
struct MainKnob
{
    Knob knob;
    const char* caption;
    const char* title;
    juce::Rectangle<int> bounds;
    juce::uint32 captionColour;
};

inline const MainKnob mainKnobs[] {
    { reso, "RESO", "RESO", layout::resoKnob, offWhite },
    { grit, "GRIT", "GRIT", layout::gritKnob, offWhite },
    { lowMix, "MIX", "LOW MIX", layout::lowMixKnob, offWhite },
    { freqLow, "FREQ LOW", "FREQ LOW", layout::freqLowKnob, offWhite },
    { out, "OUT", "OUT", layout::outKnob, white },
    { freqHi, "FREQ HI", "FREQ HI", layout::freqHiKnob, offWhite },
    { width, "WIDTH", "WIDTH", layout::widthKnob, offWhite },
    { hiMix, "MIX", "HI MIX", layout::hiMixKnob, offWhite },
};
} // namespace tolvar::controls
