/*
 * Test helpers that paint a component into a cleared software ARGB image and then read its pixels.
 * renderComponent makes the image that the other helpers inspect: colour matching with a
 * tolerance, the centroid of a colour, the bounds of opaque pixels, exact image comparison and a
 * blank check built on those bounds. savePicture writes an image out as PNG for looking at by eye.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace tolvar::test
{

inline juce::Image renderComponent (juce::Component& component)
{
    // The image is cleared to transparent and sized to the component, so anything the component
    // leaves unpainted stays at alpha 0.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    // Passing true makes the component's own alpha level be ignored, so pixels reflect its
    // painting at full strength.
    component.paintEntireComponent (g, true);
    return image;
}

inline bool sameColour (juce::Colour a, juce::Colour b, int tolerance)
{
    // Every channel, alpha included, must be within the tolerance; the bound is inclusive.
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// The mean position of all pixels within tolerance of a colour, or nothing when there are none.
inline std::optional<juce::Point<float>> centroidOf (const juce::Image& image, juce::Colour colour, int tolerance)
{
    double sx = 0, sy = 0;
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (sameColour (image.getPixelAt (x, y), colour, tolerance))
            {
                // Adding 0.5 uses pixel centres: a single match at (3, 4) gives (3.5, 4.5), which
                // fits positions expected in continuous coordinates.
                sx += x + 0.5;
                sy += y + 0.5;
                ++count;
            }

    if (count == 0)
        return std::nullopt;

    return juce::Point<float> (static_cast<float> (sx / count), static_cast<float> (sy / count));
}

// The smallest rectangle holding every pixel with alpha above minAlpha (empty when none).
inline juce::Rectangle<int> opaqueBounds (const juce::Image& image, int minAlpha)
{
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > minAlpha)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

inline bool identicalPixels (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes never count as identical.
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

inline bool isBlank (const juce::Image& image)
{
    return opaqueBounds (image, 0).isEmpty();
}

// Writes a picture for looking at into <build>/<folder>/<name>.png; false when it cannot be written.
inline bool savePicture (const juce::Image& image, const juce::String& folder, const juce::String& name)
{
    auto directory = juce::File (TOLVAR_BINARY_DIR).getChildFile (folder);
    directory.createDirectory();
    auto file = directory.getChildFile (name + ".png");
    // JUCE's FileOutputStream appends to an existing file, so the old file is deleted first to
    // keep the PNG from being written after stale bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

} // namespace tolvar::test
