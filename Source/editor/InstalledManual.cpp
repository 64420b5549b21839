/*
 * Looks for the manual page below candidate install prefixes: first those derived from the given
 * binaries, then the fixed prefixes, in that order. The first page that exists as a file wins.
 * manualLink() turns it into a file URL, or falls back to the website link when none exists.
 */
#include "editor/InstalledManual.h"

#include "core/PluginInfo.h"

namespace tolvar
{
namespace
{
juce::File manualBelow (const juce::File& prefix)
{
    return prefix.getChildFile ("share/doc/tolvar/manual/index.html");
}
} // namespace

ManualSearch ManualSearch::forThisProcess()
{
    ManualSearch search;
    // In a plug-in, the first is the plug-in's own shared object, the second the host's executable.
    search.binaries.add (juce::File::getSpecialLocation (juce::File::currentExecutableFile));
    search.binaries.add (juce::File::getSpecialLocation (juce::File::hostApplicationPath));
    search.prefixes.add (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local"));
    search.prefixes.add (juce::File ("/usr/local"));
    search.prefixes.add (juce::File ("/usr"));
    return search;
}

juce::File installPrefixOf (const juce::File& binary)
{
    // Walks up until the root, whose parent is itself; the nearest "lib" or "bin" wins. For
    // example, /usr/lib/vst3/Tolvar.vst3/… gives /usr.
    for (auto folder = binary.getParentDirectory(); folder != folder.getParentDirectory(); folder = folder.getParentDirectory())
        if (folder.getFileName() == "lib" || folder.getFileName() == "bin")
            return folder.getParentDirectory();
    return {};
}

juce::File findInstalledManual (const ManualSearch& search)
{
    juce::Array<juce::File> prefixes;
    for (const auto& binary : search.binaries)
        if (const auto prefix = installPrefixOf (binary); prefix != juce::File())
            prefixes.add (prefix);
    prefixes.addArray (search.prefixes);

    for (const auto& prefix : prefixes)
        if (const auto manual = manualBelow (prefix); manual.existsAsFile())
            return manual;
    return {};
}

juce::URL manualLink (const ManualSearch& search)
{
    // The found page is opened as a local file URL.
    if (const auto manual = findInstalledManual (search); manual != juce::File())
        return juce::URL (manual);
    return juce::URL (links::manual);
}
} // namespace tolvar
