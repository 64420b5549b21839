/*
 * Implements the two-pass stack blur. blurInPlace runs blurLine over every row and then every
 * column of the bitmap, sharing one scratch stack and one Divider. blurLine keeps running sums, so
 * each output pixel costs the same number of steps whatever the radius.
 */
#include "StackBlur.h"

#include <vector>

namespace tolvar::StackBlur
{
namespace
{
    // Stack slots are four bytes wide even for single-channel images, which keeps slot indexing
    // independent of channelCount.
    constexpr int maxChannels = 4;

    // One row or column: count pixels, each channelCount bytes, stride bytes apart.
    struct Line
    {
        juce::uint8* first;
        int count;
        int stride;
    };

    // The sliding-window form of the triangle filter: sum is the weighted window, sumIn the pixels on its
    // incoming half, sumOut those on its outgoing half; the stack remembers the window's pixels so the
    // line can be written in place.
    void blurLine (Line line, int channelCount, int radius, Divider divider, std::vector<juce::uint8>& stack)
    {
        // The window holds radius pixels on each side plus the centre pixel.
        const int windowSize = 2 * radius + 1;
        const int last = line.count - 1;
        auto pixel = [&] (int index) { return line.first + (size_t) index * (size_t) line.stride; };
        auto slot = [&] (int index) { return stack.data() + (size_t) index * maxChannels; };

        juce::uint64 sum[maxChannels] {}, sumIn[maxChannels] {}, sumOut[maxChannels] {};

        // The left half and the centre are the first pixel repeated (edge extension), weighted 1
        // up to radius + 1. All radius + 1 of these count towards sumOut.
        for (int i = 0; i <= radius; ++i)
            for (int c = 0; c < channelCount; ++c)
            {
                const auto value = pixel (0)[c];
                slot (i)[c] = value;
                sum[c] += (juce::uint64) value * (juce::uint64) (i + 1);
                sumOut[c] += value;
            }

        // The right half uses pixels 1 ... radius, clamped to the last pixel for short lines, with
        // weights radius down to 1.
        for (int i = 1; i <= radius; ++i)
            for (int c = 0; c < channelCount; ++c)
            {
                const auto value = pixel (juce::jmin (i, last))[c];
                slot (i + radius)[c] = value;
                sum[c] += (juce::uint64) value * (juce::uint64) (radius + 1 - i);
                sumIn[c] += value;
            }

        // stackPointer marks the slot of the window's centre pixel.
        int stackPointer = radius;

        for (int x = 0; x < line.count; ++x)
        {
            auto* out = pixel (x);
            // This is the slot radius places before the centre, the oldest pixel in the window;
            // its slot is reused for the incoming pixel.
            auto* leaving = slot ((stackPointer + windowSize - radius) % windowSize);
            const auto* incoming = pixel (juce::jmin (x + radius + 1, last));

            for (int c = 0; c < channelCount; ++c)
            {
                // Pixel x can be written in place because later reads from the image start at x +
                // radius + 1; pixels already overwritten live on in the stack.
                out[c] = (juce::uint8) ((sum[c] * divider.multiplier) >> divider.shift);
                // The update order removes the outgoing half, drops the leaving pixel, stores and
                // counts the incoming one, and then adds the new incoming half to the sum.
                sum[c] -= sumOut[c];
                sumOut[c] -= leaving[c];
                leaving[c] = incoming[c];
                sumIn[c] += incoming[c];
                sum[c] += sumIn[c];
            }

            stackPointer = (stackPointer + 1) % windowSize;
            const auto* centre = slot (stackPointer);

            for (int c = 0; c < channelCount; ++c)
            {
                // The new centre moves from the incoming half to the outgoing half.
                sumOut[c] += centre[c];
                sumIn[c] -= centre[c];
            }
        }
    }
} // namespace

Divider dividerFor (int radius)
{
    // For radius 1, weightSum is 4 and the loop stops at shift 11, so the multiplier is (2048 + 3)
    // / 4 = 512. A full window of 255 then sums to 1020, and 1020 * 512 >> 11 = 255.
    const auto weightSum = (juce::uint64) (radius + 1) * (juce::uint64) (radius + 1);
    int shift = 0;

    while (((juce::uint64) 1 << (shift + 1)) <= 512 * weightSum)
        ++shift;

    // Rounding up lets a uniform 255 window come back as 255. Because 2^shift exceeds 256 *
    // weightSum, the result also stays below 256, so the uint8 cast cannot wrap.
    const auto multiplier = (((juce::uint64) 1 << shift) + weightSum - 1) / weightSum;
    return { (juce::uint32) multiplier, shift };
}

void blurInPlace (juce::Image& image, int radius)
{
    // The radius is clamped here too, so every caller is held to maxRadius.
    radius = juce::jmin (radius, maxRadius);

    if (radius < 1 || ! image.isValid())
        return;

    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    // pixelStride is the number of bytes per pixel and is used both as the channel count and as
    // the step along a row.
    const int channelCount = juce::jmin (data.pixelStride, maxChannels);
    const auto divider = dividerFor (radius);
    // One scratch stack serves every line; blurLine refills it at the start of each line.
    std::vector<juce::uint8> stack ((size_t) (2 * radius + 1) * maxChannels);

    for (int y = 0; y < data.height; ++y)
        blurLine ({ data.getLinePointer (y), data.width, data.pixelStride }, channelCount, radius, divider, stack);

    for (int x = 0; x < data.width; ++x)
        blurLine ({ data.getPixelPointer (x, 0), data.height, data.lineStride }, channelCount, radius, divider, stack);
}

} // namespace tolvar::StackBlur
