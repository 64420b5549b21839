/*
 * Adds deterministic noise, in place, to a rectangle of an image, after first clipping the
 * rectangle to the image. A generator seeded with the given seed yields one smoothed offset per
 * row, then noise for each pixel. Both are added equally to red, green and blue, clamped to
 * 0..255, and alpha is left unchanged.
 */
#include "PanelTexture.h"

#include <vector>

namespace tolvar::art
{
namespace
{
// One smooth random offset per row: a few octaves of per-row noise blended, like a brushed metal plate.
std::vector<float> rowStreaks (int rows, juce::Random& random)
{
    std::vector<float> streaks (static_cast<size_t> (rows), 0.0f);

    for (auto& s : streaks)
        s = random.nextFloat() * 2.0f - 1.0f;

    // Two in-place passes of a 0.25/0.5/0.25 kernel. Because the passes run in place, each row
    // uses its already-smoothed upper neighbour. The first and last rows keep their raw values,
    // and fewer than three rows are left unsmoothed.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i + 1 < streaks.size(); ++i)
            streaks[i] = 0.25f * streaks[i - 1] + 0.5f * streaks[i] + 0.25f * streaks[i + 1];

    return streaks;
}

juce::uint8 shifted (juce::uint8 channel, float delta)
{
    // Rounds, then clamps: 250 + 7.3 gives 255, and 3 - 4.6 gives 0.
    return static_cast<juce::uint8> (juce::jlimit (0, 255, juce::roundToInt (channel + delta)));
}
} // namespace

void addBrushedGrain (juce::Image& image, juce::Rectangle<int> area, float grainStrength, float brushStrength,
                      juce::int64 seed)
{
    // Clipped first, so the bitmap data never covers pixels outside the image.
    area = area.getIntersection (image.getBounds());
    juce::Random random (seed);
    // The row offsets are drawn from the generator before any pixel noise, so the whole pattern
    // depends only on the seed and the area's size.
    const auto streaks = rowStreaks (area.getHeight(), random);
    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        const auto rowShift = streaks[static_cast<size_t> (y)] * brushStrength;

        for (int x = 0; x < area.getWidth(); ++x)
        {
            // Each pixel's delta is its row's brush offset plus its own noise in
            // -grainStrength..grainStrength, and the same delta applies to all three colour
            // channels.
            const auto delta = rowShift + (random.nextFloat() * 2.0f - 1.0f) * grainStrength;
            const auto c = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y, juce::Colour (shifted (c.getRed(), delta), shifted (c.getGreen(), delta),
                                                       shifted (c.getBlue(), delta), c.getAlpha()));
        }
    }
}

} // namespace tolvar::art
