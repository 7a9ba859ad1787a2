/*
 * Runs a filter page around a graph that is handed in and then owned here. Edits of a box go out
 * as controllers; incoming controllers move their box silently, after which the graph is told to
 * read the boxes again. The constructor gives the graph the addresses of the boxes, which ties its
 * lifetime to theirs.
 */
#include "pages/filter/TovinWendraFilterPage.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/device/TovinWendraRouting.h"
#include "pages/TovinSynthPage.h"

namespace
{
/** The graph reaches this far above its cell (never past the page's top) and into the box row: its
    margin, where the handles at the curve's ends are drawn. */
constexpr int filterGraphOverlap = 20;
} // namespace

// The graph is moved in and used at once, so `filterGraph` must not be null.
TovinWendraFilterPage::TovinWendraFilterPage (TovinWendraFrame& owner, int number,
                                              std::unique_ptr<TovinFilterGraph> filterGraph, juce::Colour accent)
    : TovinWendraSoundPage (owner, number, TovinWendraRouting::Bit::filter, "TovinWendraFilterPage")
    , graph (std::move (filterGraph))
{
    const std::pair<WendraBoxSlider*, const char*> captioned[] = { { &boxes.cutoff, "CUTOFF" },
                                                                   { &boxes.resonance, "RESO" },
                                                                   { &boxes.morph, "MORPH" } };
    for (auto [box, caption] : captioned)
    {
        setUpBox (*box, caption, 0.0, 127.0);
        box->addListener (this);
        addAndMakeVisible (*box);
    }

    addAndMakeVisible (*graph);
    graph->setCutoffSlider (&boxes.cutoff);
    graph->setResonanceSlider (&boxes.resonance);
    graph->setMorphSlider (&boxes.morph);
    graph->setBackgroundColour (juce::Colour (pageArgb));
    graph->setGridColour (juce::Colour (gridArgb));
    // The cast picks the overload of withAlpha that takes 0 to 255; a plain int would be ambiguous
    // with the float one. 0x30 is 48 of 255, about 19 percent opaque.
    graph->setCurveColours (accent, accent.withAlpha ((juce::uint8) 0x30));
    graph->updateCurve();

    addCornerMask();
}

TovinWendraFilterPage::~TovinWendraFilterPage()
{
    // The graph listens to the boxes: it goes first.
    graph.reset();
}

void TovinWendraFilterPage::sliderValueChanged (juce::Slider* slider)
{
    if (const auto controller = boxes.controllerOf (slider); controller >= 0)
        sendController (controller, (int) slider->getValue());
}

void TovinWendraFilterPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (isMakerSysEx (message) || !message.isController())
        return;

    // A controller without a box is dropped, and the graph is left alone when the box reports no
    // change.
    if (auto* box = boxes.boxOf (message.getControllerNumber()))
        if (box->setValueAndRefresh (message.getControllerValue(), juce::dontSendNotification))
            graph->refreshFromSliders();
}

void TovinWendraFilterPage::resized()
{
    const auto w = getWidth(), h = getHeight();
    // At a height of 240 in the normal layout, unit is 30 and the boxes start at 120, halfway
    // down.
    const auto unit = (float) h / (isSmallLayout() ? 12.0f : 8.0f);
    const auto top = roundEven ((isSmallLayout() ? 8.0f : 4.0f) * unit);
    const auto roundedUnit = roundEven (unit);

    const auto row = boxes.inOrder();
    for (int i = 0; i < 3; ++i)
        placeBetween (*row[(size_t) i], w * i / 3.0, top, w * (i + 1) / 3.0, h);

    // One edge width comes off each side, and halving the rest centres the graph.
    const auto graphWidth = (int) ((float) w - 2.0f * layoutHelper.getEdgeWidth());
    const auto graphTop = juce::jmax (0, roundedUnit - filterGraphOverlap);
    // With the same height the graph runs from 10 to 140, so it covers the first 20 pixels of the
    // box row.
    graph->setBounds ((w - graphWidth) / 2, graphTop, graphWidth,
                      juce::jmax (0, juce::jmax (top, roundedUnit) + filterGraphOverlap - graphTop));

    placeCornerMask();
}
