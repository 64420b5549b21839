/*
 * Draws one plot panel: a rounded card with a title and subtitle, and a plot area with grid, tick
 * labels and axis titles. On that area it draws curves, per-pixel peak envelopes, dots, a legend
 * or a note. Every position goes through toPixel, which maps values into area using the two
 * PlotAxis specs. drawFrame fills the plot area, so anything drawn there before it is covered.
 * findLegendPlace sizes the legend the way drawLegend lays it out and picks a corner that the
 * given curves leave clear.
 */
#include "PlotPanel.h"

#include "PlotStyle.h"

namespace tolvar::render
{
namespace
{
constexpr float padding = 22.0f, titleHeight = 34.0f;
constexpr float leftMargin = 70.0f, bottomMargin = 58.0f, rightMargin = 8.0f;
constexpr float tickFontHeight = 15.0f;

juce::PathStrokeType traceStroke (float thickness)
{
    // Every trace uses curved joints and round caps.
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace

PlotPanel::PlotPanel (juce::Rectangle<float> panelBounds, juce::String panelTitle, juce::String panelSubtitle, PlotAxis x, PlotAxis y)
    : bounds (panelBounds), title (std::move (panelTitle)), subtitle (std::move (panelSubtitle)),
      xAxisSpec (std::move (x)), yAxisSpec (std::move (y))
{
    // The plot area leaves padding on every side, plus room for the title above, the tick labels
    // and y title on the left, and the x labels and title below.
    area = bounds.reduced (padding)
               .withTrimmedTop (titleHeight + 10.0f)
               .withTrimmedLeft (leftMargin)
               .withTrimmedBottom (bottomMargin)
               .withTrimmedRight (rightMargin);
}

juce::Point<float> PlotPanel::toPixel (double x, double y) const
{
    // y is flipped because pixel rows grow downwards, so low values sit at the bottom.
    return { area.getX() + (float) xAxisSpec.proportion (x) * area.getWidth(),
             area.getBottom() - (float) yAxisSpec.proportion (y) * area.getHeight() };
}

double PlotPanel::yValueAt (float pixelY) const
{
    // This inverts only the linear y mapping, without regard to yAxisSpec.logarithmic.
    const auto p = (double) ((area.getBottom() - pixelY) / area.getHeight());
    return yAxisSpec.low + p * (yAxisSpec.high - yAxisSpec.low);
}

void PlotPanel::drawFrame (juce::Graphics& g) const
{
    g.setColour (plotStyle::card);
    g.fillRoundedRectangle (bounds, 14.0f);
    g.setColour (plotStyle::minorGrid);
    g.drawRoundedRectangle (bounds.reduced (0.5f), 14.0f, 1.0f);

    auto titleArea = bounds.reduced (padding).removeFromTop (titleHeight);
    g.setColour (plotStyle::text);
    g.setFont (plotStyle::bold (21.0f));
    g.drawText (title, titleArea, juce::Justification::centredLeft);
    // The subtitle starts 14 px after the measured width of the bold title.
    const auto titleWidth = plotStyle::bold (21.0f).getStringWidthFloat (title);
    g.setColour (plotStyle::quietText);
    g.setFont (plotStyle::light (16.0f));
    g.drawText (subtitle, titleArea.withTrimmedLeft (titleWidth + 14.0f), juce::Justification::centredLeft);

    g.setColour (plotStyle::plotArea);
    g.fillRect (area);
    drawGrid (g);
    drawTickLabels (g);
    g.setColour (plotStyle::majorGrid);
    g.drawRect (area, 1.0f);
}

void PlotPanel::drawGrid (juce::Graphics& g) const
{
    auto vertical = [&] (double x) { const auto px = toPixel (x, yAxisSpec.low).x; g.drawLine (px, area.getY(), px, area.getBottom(), 1.0f); };
    auto horizontal = [&] (double y) { const auto py = toPixel (xAxisSpec.low, y).y; g.drawLine (area.getX(), py, area.getRight(), py, 1.0f); };

    // Minor lines go first, so major lines are drawn over them where both fall.
    g.setColour (plotStyle::minorGrid);
    for (auto x : xAxisSpec.minorTicks) vertical (x);
    for (auto y : yAxisSpec.minorTicks) horizontal (y);
    g.setColour (plotStyle::majorGrid);
    for (auto x : xAxisSpec.ticks) vertical (x);
    for (auto y : yAxisSpec.ticks) horizontal (y);
}

void PlotPanel::drawTickLabels (juce::Graphics& g) const
{
    g.setFont (plotStyle::medium (tickFontHeight));
    g.setColour (plotStyle::quietText);
    for (auto x : xAxisSpec.ticks)
    {
        const auto px = toPixel (x, yAxisSpec.low).x;
        // Each x label is centred in an 80 px box on its tick, 6 px below the area.
        g.drawText (xAxisSpec.label (x), juce::Rectangle<float> (px - 40.0f, area.getBottom() + 6.0f, 80.0f, 20.0f),
                    juce::Justification::centredTop);
    }
    for (auto y : yAxisSpec.ticks)
    {
        const auto py = toPixel (xAxisSpec.low, y).y;
        // Each y label ends 8 px left of the area and is centred on its line.
        g.drawText (yAxisSpec.label (y), juce::Rectangle<float> (area.getX() - 50.0f, py - 10.0f, 42.0f, 20.0f),
                    juce::Justification::centredRight);
    }

    g.setFont (plotStyle::light (15.5f));
    g.setColour (plotStyle::text.withAlpha (0.8f));
    g.drawText (xAxisSpec.title, juce::Rectangle<float> (area.getX(), area.getBottom() + 28.0f, area.getWidth(), 22.0f),
                juce::Justification::centred);

    // The y title reads upwards along the left edge.
    const juce::Point<float> centre (area.getX() - 58.0f, area.getCentreY());
    juce::Graphics::ScopedSaveState saved (g);
    // The title is turned a quarter anticlockwise about centre. Its box is as wide as the area is
    // tall and centred there, so the title centres on the area's height; the saved state undoes
    // the rotation afterwards.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y));
    g.drawText (yAxisSpec.title, juce::Rectangle<float> (area.getHeight(), 22.0f).withCentre (centre), juce::Justification::centred);
}

void PlotPanel::drawCurve (juce::Graphics& g, const Curve& curve, juce::Colour colour, float thickness, bool dashed) const
{
    juce::Path path;
    // Points are joined in order; an empty curve makes an empty path and draws nothing.
    for (size_t i = 0; i < curve.x.size(); ++i)
    {
        const auto p = toPixel (curve.x[i], curve.y[i]);
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }

    juce::Graphics::ScopedSaveState saved (g);
    // Drawing is clipped to the plot area so that values beyond the axis range do not spill onto
    // the labels.
    g.reduceClipRegion (area.toNearestIntEdges());
    g.setColour (colour);
    if (dashed)
    {
        juce::Path dashes;
        const float lengths[] { 9.0f, 7.0f };
        // Dashes are 9 px long with 7 px gaps.
        traceStroke (thickness).createDashedStroke (dashes, path, lengths, 2);
        g.fillPath (dashes);
    }
    else
    {
        g.strokePath (path, traceStroke (thickness));
    }
}

void PlotPanel::drawPeakEnvelope (juce::Graphics& g, const Curve& curve, juce::Colour colour, float thickness) const
{
    Curve envelope;
    int column = std::numeric_limits<int>::min();
    for (size_t i = 0; i < curve.x.size(); ++i)
    {
        // Only the pixel column matters here, so y is passed as 0. Consecutive points in one
        // column become a single point at the first point's x with the highest y: three points in
        // a column at -10, -3 and -7 dB give one point at -3.
        const auto c = (int) std::floor (toPixel (curve.x[i], 0.0).x);
        if (c != column)
        {
            envelope.add (curve.x[i], curve.y[i]);
            column = c;
        }
        else
        {
            envelope.y.back() = std::max (envelope.y.back(), curve.y[i]);
        }
    }
    drawCurve (g, envelope, colour, thickness);
}

void PlotPanel::drawDot (juce::Graphics& g, double x, double y, juce::Colour colour, float diameter) const
{
    const auto p = toPixel (x, y);
    // A dot is skipped when it lies more than 1 px outside the area.
    if (! area.expanded (1.0f).contains (p))
        return;
    // A card-coloured disc 3 px wider sits under the dot and separates it from the trace beneath.
    g.setColour (plotStyle::card);
    g.fillEllipse (juce::Rectangle<float> (diameter + 3.0f, diameter + 3.0f).withCentre (p));
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (p));
}

namespace
{
constexpr float legendRowHeight = 24.0f, legendSwatch = 26.0f, legendInset = 12.0f, legendSpace = 10.0f;

juce::Font legendFont() { return plotStyle::medium (15.0f); }
} // namespace

bool PlotPanel::crosses (const Curve& curve, juce::Rectangle<float> box) const
{
    for (size_t i = 0; i < curve.x.size(); ++i)
    {
        const auto p = toPixel (curve.x[i], curve.y[i]);
        if (box.contains (p))
            return true;
        // Segments are tested as well, so a line that passes through the box without a point
        // inside it still counts.
        if (i > 0 && box.intersects (juce::Line<float> (toPixel (curve.x[i - 1], curve.y[i - 1]), p)))
            return true;
    }
    return false;
}

std::optional<juce::Rectangle<float>> PlotPanel::findLegendPlace (const std::vector<LegendEntry>& entries,
                                                                   const std::vector<const Curve*>& avoid) const
{
    float textWidth = 0.0f;
    for (const auto& e : entries)
        textWidth = std::max (textWidth, legendFont().getStringWidthFloat (e.text));
    // The size follows drawLegend's layout. Across, it is inset, swatch, space, widest text and
    // inset, plus 4 px; down, it is 24 px per row plus 6 px above and below, so three entries are
    // 84 px tall.
    const juce::Point<float> size { legendInset + legendSwatch + legendSpace + textWidth + legendInset + 4.0f,
                                    legendRowHeight * (float) entries.size() + 12.0f };

    const auto inner = area.reduced (12.0f);
    // The corners are tried in this order: top right, top left, bottom right, bottom left.
    const juce::Rectangle<float> corners[] {
        { inner.getRight() - size.x, inner.getY(), size.x, size.y },
        { inner.getX(), inner.getY(), size.x, size.y },
        { inner.getRight() - size.x, inner.getBottom() - size.y, size.x, size.y },
        { inner.getX(), inner.getBottom() - size.y, size.x, size.y },
    };
    for (const auto& corner : corners)
    {
        // Room for the width of the traces and the dots on them.
        const auto keepClear = corner.expanded (8.0f);
        if (std::none_of (avoid.begin(), avoid.end(), [&] (const Curve* c) { return crosses (*c, keepClear); }))
            return corner;
    }
    // Nothing is returned when a curve crosses every corner.
    return std::nullopt;
}

void PlotPanel::drawNote (juce::Graphics& g, const juce::String& text) const
{
    g.setColour (plotStyle::text);
    g.setFont (plotStyle::medium (20.0f));
    // The note takes at most three lines within the area inset by 30 px.
    g.drawFittedText (text, area.reduced (30.0f).toNearestInt(), juce::Justification::centred, 3);
}

void PlotPanel::drawLegend (juce::Graphics& g, const std::vector<LegendEntry>& entries, juce::Rectangle<float> box) const
{
    const auto rowHeight = legendRowHeight, swatch = legendSwatch, inset = legendInset, space = legendSpace;
    g.setColour (plotStyle::card.withAlpha (0.92f));
    g.fillRoundedRectangle (box, 8.0f);
    g.setColour (plotStyle::majorGrid);
    g.drawRoundedRectangle (box, 8.0f, 1.0f);

    g.setFont (legendFont());
    // Rows start inside the inset and 6 px down, matching the size from findLegendPlace.
    auto row = box.reduced (inset, 6.0f).withHeight (rowHeight);
    for (const auto& e : entries)
    {
        const auto y = row.getCentreY();
        juce::Path line;
        line.startNewSubPath (row.getX(), y);
        line.lineTo (row.getX() + swatch, y);
        g.setColour (e.colour);
        if (e.dashed)
        {
            juce::Path dashes;
            const float lengths[] { 7.0f, 5.0f };
            // Dashed swatches are thinner, 2.5 px against 3 px, drawn in 7 px dashes with 5 px
            // gaps.
            traceStroke (2.5f).createDashedStroke (dashes, line, lengths, 2);
            g.fillPath (dashes);
        }
        else
        {
            g.strokePath (line, traceStroke (3.0f));
        }
        g.setColour (plotStyle::text);
        g.drawText (e.text, row.withTrimmedLeft (swatch + space), juce::Justification::centredLeft, false);
        row.translate (0.0f, rowHeight);
    }
}
} // namespace tolvar::render
