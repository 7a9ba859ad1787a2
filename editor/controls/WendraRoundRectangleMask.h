#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The outline metrics that the editor frames publish in the layout singleton whenever they lay
    themselves out: the outline thickness (also the pages' spacing unit) and the corner radius. */
struct OutlineMetrics
{
    float thickness = 0.0f;
    float cornerRadius = 0.0f;
};

/** A click-through overlay that rounds the corners of the area below it: it paints everything
    outside a rounded rectangle, inset by twice the editor's outline thickness, in the editor's
    background colour (or a custom colour), and can stroke that rounded rectangle as an outline.
    The owner gives it the bounds of the area to round. */
class WendraRoundRectangleMask : public juce::Component
{
public:
    using MetricsSource = std::function<OutlineMetrics()>;

    /** Reads the metrics of the layout singleton, taken at construction, on every paint. */
    WendraRoundRectangleMask();
    /** Reads the metrics from `source` on every paint. */
    explicit WendraRoundRectangleMask (MetricsSource source);

    void enableOutline();
    void setCustomColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 outlineArgb = 0xff474747;

private:
    MetricsSource metrics;
    juce::Colour customColour;
    bool hasCustomColour = false;
    bool outline = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendraRoundRectangleMask)
};
