/*
 * Looks up a compiled-in resource by name and decodes it through JUCE's image cache. It returns an
 * invalid image when the resource is missing or empty.
 */
#include "EmbeddedImages.h"

#include "BinaryData.h"

namespace tolvar
{
juce::Image embeddedImage (const char* resourceName)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName, size);

    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace tolvar
