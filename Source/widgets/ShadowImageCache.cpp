/*
 * Renders and memoises blurred rounded-rectangle images for panel shadows. getShadowImage
 * normalises its arguments and builds a key, then renders only on a miss. On a miss, renderShadow
 * fills the shape into a transparent image padded by shadowImageMargin and blurs it with
 * StackBlur. The cache is a function-local static map that never evicts.
 */
#include "ShadowImageCache.h"

#include "StackBlur.h"

#include <map>
#include <tuple>

namespace tolvar
{
namespace
{
    using ShadowKey = std::tuple<int, int, int, int, juce::uint32>; // w, h, radius x 100, blur, ARGB

    std::map<ShadowKey, juce::Image>& shadowCache()
    {
        static std::map<ShadowKey, juce::Image> cache;
        return cache;
    }

    // Applied both to the margin and to the key, so blur 0 and 1 share the blur-2 image. For
    // example, blur 52 gives a margin of 2 * 52 + 6 = 110 px on each side.
    int effectiveBlur (int blur) { return juce::jmax (blur, 2); }

    juce::Image renderShadow (int w, int h, float cornerRadius, juce::Colour colour, int blur)
    {
        const int margin = shadowImageMargin (blur);
        juce::Image image (juce::Image::ARGB, w + 2 * margin, h + 2 * margin, true, juce::SoftwareImageType());

        {
            juce::Graphics g (image);
            g.setColour (colour);
            g.fillRoundedRectangle ((float) margin, (float) margin, (float) w, (float) h, cornerRadius);
        }

        // Blurs above StackBlur::maxRadius are clamped for the blur itself, while the margin still
        // follows the requested blur.
        StackBlur::blurInPlace (image, juce::jmin (blur, StackBlur::maxRadius));
        return image;
    }
} // namespace

int shadowImageMargin (int blur)
{
    return 2 * effectiveBlur (blur) + 6;
}

juce::Image getShadowImage (int w, int h, float cornerRadius, juce::Colour colour, int blur)
{
    JUCE_ASSERT_MESSAGE_THREAD

    blur = effectiveBlur (blur);
    w = juce::jmax (1, w);
    h = juce::jmax (1, h);

    // The radius is keyed in hundredths, so 18.0 becomes 1800 and 18.004 shares that entry. The
    // full ARGB is part of the key, so each tint and alpha gets its own image.
    const ShadowKey key { w, h, juce::roundToInt (cornerRadius * 100.0f), blur, colour.getARGB() };
    auto& cache = shadowCache();

    if (auto found = cache.find (key); found != cache.end())
        return found->second;

    return cache.emplace (key, renderShadow (w, h, cornerRadius, colour, blur)).first->second;
}

} // namespace tolvar
