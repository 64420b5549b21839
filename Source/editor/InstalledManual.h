#pragma once

#include <juce_core/juce_core.h>

// The user manual installed with the plug-in: <prefix>/share/doc/tolvar/manual/index.html, where
// the prefix is the one the plug-in or program was installed below (/usr for the Debian package,
// /usr/local for a plain `cmake --install`, ~/.local for a user install).
namespace tolvar
{
struct ManualSearch
{
    juce::Array<juce::File> binaries; // the plug-in or program file, and the process's executable
    juce::Array<juce::File> prefixes; // install prefixes tried after those of the binaries

    // This plug-in's binary and its host's, then ~/.local, /usr/local and /usr.
    static ManualSearch forThisProcess();
};

// The prefix a binary was installed below: the parent of its nearest folder named "lib" or "bin"
// (lib/vst3/Tolvar.vst3/..., lib/lv2/Tolvar.lv2/..., bin/tolvar). Empty when there is none.
juce::File installPrefixOf (const juce::File& binary);

// The installed manual's first page, or an empty file when no manual is installed.
juce::File findInstalledManual (const ManualSearch& search);

// What MANUAL opens: the installed manual when there is one, else the manual on the maker's website.
juce::URL manualLink (const ManualSearch& search);
} // namespace tolvar
