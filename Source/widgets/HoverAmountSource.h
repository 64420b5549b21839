#pragma once

namespace tolvar
{

// A button that animates its own hover amount (0 = not hovered, 1 = fully hovered) lets a look-and-feel
// draw that amount instead of JUCE's on/off highlight.
class HoverAmountSource
{
public:
    virtual ~HoverAmountSource() = default;
    virtual float getHoverAmount() const = 0;
};

} // namespace tolvar
