/*
 * Pure geometry for drawing slider art, with no state shared between the two functions.
 */
#include "SliderImageGeometry.h"

namespace tolvar
{

juce::AffineTransform knobImageTransform (juce::Rectangle<int> imageSize, int componentWidth,
                                          int componentHeight, float angleRadians)
{
    const auto iw = static_cast<float> (imageSize.getWidth());
    const auto ih = static_cast<float> (imageSize.getHeight());
    const auto w = static_cast<float> (componentWidth);
    const auto h = static_cast<float> (componentHeight);
    // The smaller ratio makes the image fit: a 200 x 200 image in a 100 x 60 component gets scale
    // 0.3 and is drawn 60 x 60, shifted 20 px right and 0 px down.
    const auto scale = juce::jmin (h / ih, w / iw);

    // The order matters: rotation happens about the image centre in image units, then scaling,
    // then the translation that centres the result.
    return juce::AffineTransform::rotation (angleRadians, iw * 0.5f, ih * 0.5f)
        .scaled (scale)
        .translated ((w - scale * iw) * 0.5f, (h - scale * ih) * 0.5f);
}

juce::Rectangle<int> faderThumbBounds (double proportion, int trackX, int trackY, int trackWidth,
                                       int trackHeight, double thumbWidth, double thumbHeight)
{
    // A thumb wider than the track gets no travel and stays at trackX.
    const auto travel = juce::jmax (0.0, trackWidth - thumbWidth);
    // The cast truncates: proportion 0.5 on a 200 px track starting at 0 with a 20 px thumb gives
    // left = 90.
    const auto left = static_cast<int> (proportion * travel + trackX);
    const auto top = static_cast<int> ((trackHeight - thumbHeight) / 2.0 + trackY);

    return { left, top, static_cast<int> (thumbWidth), static_cast<int> (thumbHeight) };
}

} // namespace tolvar
