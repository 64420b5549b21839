/*
 * Holds a fixed table that pairs each editor control's accessible title with the name and one-line
 * text shown as its hover help. forTitle() finds an entry by scanning the table for an exact title
 * match. The titles have to equal the ones set on the controls, such as "SLOT A" or "TUNING TAB".
 * A control whose title has no entry gets no help, so renaming a control on one side only silently
 * loses its text.
 */
#pragma once

#include <juce_core/juce_core.h>

// What the hover help says about each control of the editor, by the control's accessible title: the
// name it shows and one line on what the control does to the sound or the editor.
namespace tolvar::help
{
// A single help entry; all three strings are literals in static storage, so the pointers stay
// valid for the program's life.
struct ControlHelp
{
    // This is the lookup key. It can differ from what the help shows, as "BYP" shows BYPASS and
    // "POLARITY" shows PHASE.
    const char* title;
    // This is the heading shown in the help, which may be longer than the caption on the surface.
    // For example, two knobs are both captioned MIX and are named LOW MIX and HI MIX here.
    const char* name;
    // One sentence, with the control's keyboard shortcut written in parentheses where it has one.
    const char* description;
};

// The entries are grouped by panel, and every title in the table is distinct. Names need not be
// distinct: "ADVANCED" (the plus button) and "ADVANCED TAB" both show ADVANCED. A new entry with
// an existing title would never be reached, because the scan returns the first match.
inline constexpr ControlHelp controls[] {
    // The LOW band.
    { "RESO", "LOW RESO", "Resonance at the LOW frequency: a resonant high-pass there, with up to +6 dB of peak." },
    { "GRIT", "LOW GRIT", "Asymmetric saturation of the low end, added in a band above the LOW frequency." },
    { "LOW MIX", "LOW MIX", "How much of the driven LOW band is added back to the signal." },
    { "FREQ LOW", "LOW FREQUENCY", "Centre of the LOW band, where its drive, resonance and grit act (10 to 240 Hz)." },
    { "LOW DRIVE", "LOW DRIVE", "Saturates the LOW band with up to 42 dB of drive, level-compensated." },
    // The output.
    { "OUT", "OUTPUT", "Level of the processed signal before the limiter; the dry signal is not changed." },
    { "OUTPUT LEVEL", "OUTPUT LEVEL", "Peak level of the output, left and right." },
    // The HI band.
    { "FREQ HI", "HI FREQUENCY", "Centre of the HI band that is driven and added back (20 Hz to 20 kHz)." },
    { "HI DRIVE", "HI DRIVE", "Saturates the HI band with up to 54 dB of drive, level-compensated." },
    { "WIDTH", "HI WIDTH", "Width of the HI band: wider takes in more of the spectrum around its frequency." },
    { "HI MIX", "HI MIX", "How much of the driven HI band is added back to the signal." },
    // The top bar.
    { "PREVIOUS PRESET", "PREVIOUS PRESET", "Loads the preset above this one in the list (Shift+Left)." },
    { "PRESET", "PRESET", "This slot's preset, with * once edited. Click to load, save or delete presets (P)." },
    { "NEXT PRESET", "NEXT PRESET", "Loads the preset below this one in the list (Shift+Right)." },
    { "SLOT A", "SLOT A", "Settings slot A, to compare with B (key A switches). Right-click: copy, paste, reset." },
    { "SLOT B", "SLOT B", "Settings slot B, to compare with A (key A switches). Right-click: copy, paste, reset." },
    { "ADVANCED", "ADVANCED", "Opens the advanced panel, the tuning panel one tab away (I, G); - closes it." },
    { "BYP", "BYPASS", "Lets the input through untouched, fading the processing out and back in (B)." },
    { "MATCH", "MATCH", "Keeps the output as loud as the input, to compare at equal loudness; OUT trims on top." },
    { "LINKS", "LINKS", "Zoom, the manual, the website and the keyboard shortcuts." },
    // The links panel.
    { "ZOOM", "ZOOM", "Size of the editor, 100 to 200 % (Ctrl with +, - and 0)." },
    { "MANUAL", "MANUAL", "Opens the manual in your web browser." },
    { "WEBSITE", "WEBSITE", "Opens the maker's website in your web browser." },
    { "SHORTCUTS", "SHORTCUTS", "Turns the keyboard shortcuts on or off." },
    // The advanced panel.
    { "TUNING TAB", "TUNING", "Resonance order, V3, HQ and the fine tuning of the grit (G)." },
    { "LIMITER MODE", "LIMITER", "Peak limiter on the processed signal: OFF, SAFE (150 ms release) or AGGRO (10 ms) (M)." },
    { "TRAFO", "TRAFO", "Soft transformer-style saturation at the start of the processed path." },
    { "POLARITY", "PHASE", "Turns the processed signal upside down, to line it up with the dry signal." },
    { "DELAY", "DELAY", "Delays the processed signal by up to 6 ms, to line its phase up with the dry one." },
    { "INPUT", "INPUT", "Gain into the processed path: every stage is driven harder; the dry signal stays." },
    { "HEADROOM", "HEADROOM", "More headroom hits the saturating stages more gently; the level is made up after them." },
    { "GLOBAL MIX", "GLOBAL MIX", "Processed against dry signal: at 0% the output is the untouched input." },
    // The tuning panel.
    { "ADVANCED TAB", "ADVANCED", "Limiter, trafo, phase, delay, input, headroom and global mix (I)." },
    { "RESO ORDER", "RESO ORDER", "Whether the LOW resonance shapes the signal after the LOW drive or before it." },
    { "V3", "V3", "A faint saturation whose bias and drive drift slowly, after the limiter." },
    { "HQ", "HQ", "Runs the saturation at four times the rate, against aliasing; adds 79 samples of latency." },
    { "GRIT DRIVE", "GRIT DRIVE", "Scales how hard the grit stage is driven; 100% is the standard." },
    { "GRIT MIX", "GRIT MIX", "Scales how much grit is added; 100% is the standard." },
    { "GRIT LIMIT", "GRIT LIMIT", "Grit fades out as the LOW frequency rises above this limit, gone by 1.5 times it." },
    { "GRIT HP X", "GRIT HP X", "Grit high-pass as a multiple of the grit frequency: higher leaves thinner grit." },
    { "GRIT LP X", "GRIT LP X", "Grit low-pass as a multiple of the grit frequency: higher lets brighter grit through." },
    { "GRIT BIAS", "GRIT BIAS", "Asymmetry of the grit shaper: more bias, more even harmonics." },
};

// The help of the control with that title; null when there is none.
inline const ControlHelp* forTitle (const juce::String& title)
{
    // A linear scan over the 42 entries. juce::String compared with a C string is exact and
    // case-sensitive, so "Reso" or "RESO " finds nothing.
    for (const auto& entry : controls)
        if (title == entry.title)
            return &entry;
    // An empty or unlisted title ends here, so callers must handle null.
    return nullptr;
}
} // namespace tolvar::help
