#include "state/AtomicFile.h"
#include "state/FactoryPresets.h"

namespace tolvar
{
namespace
{
bool mayWrite (const juce::File& target, const juce::File& folder)
{
    return target.existsAsFile() ? canWrite (target) : canWrite (folder);
}
} // namespace

std::atomic<bool>& factoryInstallFlag()
{
    static std::atomic<bool> installed { false };
    return installed;
}

bool installFactoryPresets (const juce::File& root, std::atomic<bool>& onceFlag,
                            const std::vector<EmbeddedFile>& files,
                            const std::function<bool (const juce::File&)>& saveDefault)
{
    const auto factory = root.getChildFile ("Factory");
    const auto defaultFile = factory.getChildFile ("Default.orv");

    bool expected = false;
    if (! onceFlag.compare_exchange_strong (expected, true))
        return defaultFile.existsAsFile();

    if (! factory.isDirectory() && ! factory.createDirectory().wasOk())
        return false;

    for (const auto& file : files)
    {
        if (! file.fileName.endsWithIgnoreCase (".orv") || file.data == nullptr || file.size < 1)
            continue;

        const auto target = factory.getChildFile (file.fileName);
        const bool wanted = file.fileName == "Default.orv" || ! target.existsAsFile();
        if (wanted && target.isAChildOf (factory) && mayWrite (target, factory))
            writeFileAtomically (target, file.data, (size_t) file.size);
    }

    // The embedded Default is what belongs there; the live settings are only a fallback, since
    // writing them over the shipped text would leave a non-factory Default until the next sync.
    if (! defaultFile.existsAsFile() && saveDefault != nullptr)
        saveDefault (defaultFile);

    return defaultFile.existsAsFile();
}
} // namespace tolvar
