/*
 * Joins three boxes and a graph to three controllers, in both directions. A box moved by the user
 * reports through the listener call and leaves as a controller, while an incoming controller is
 * set on its box without a notification, so the page does not send it back. Because that set is
 * silent, the graph is refreshed by hand afterwards. The layout puts the boxes at the bottom and
 * lets the graph above reach into them.
 */
#include "pages/filter/TovinSynthFilterSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/device/TovinSynthRouting.h"
#include "pages/device/TovinSynthPageCodes.h"

namespace
{
/** The graph reaches this far into the page's boxes and its title, as far as the page goes. */
constexpr int synthFilterGraphOverlap = 20;
} // namespace

TovinSynthFilterSection::TovinSynthFilterSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::filterBit, "TovinSynthFilterSection")
    , graph (frame)
{
    addCaption (titleLabel, "FILTER", titleColour);
    addAndMakeVisible (graph);

    const std::pair<TovinBoxSlider*, const char*> captioned[] = { { &boxes.cutoff, "CUTOFF" },
                                                                  { &boxes.resonance, "RESO" },
                                                                  { &boxes.morph, "MORPH" } };
    for (auto [box, caption] : captioned)
    {
        box->nameLabel.setText (caption, juce::dontSendNotification);
        box->setRange (0.0, 127.0, 1.0);
        box->addListener (this);
        addAndMakeVisible (*box);
    }

    graph.setCutoffSlider (&boxes.cutoff);
    graph.setResonanceSlider (&boxes.resonance);
    graph.setMorphSlider (&boxes.morph);
}

TovinSynthFilterSection::~TovinSynthFilterSection() = default;

void TovinSynthFilterSection::sliderValueChanged (juce::Slider* slider)
{
    // A slider that is none of the three gives -1 and sends nothing.
    if (const auto controller = boxes.controllerOf (slider); controller >= 0)
        sendController (controller, (int) slider->getValue());
}

void TovinSynthFilterSection::setUiVal (const juce::MidiMessage& message, int)
{
    // The filter page shows a value whatever its source.
    if (logsMakerSysEx (message) || !message.isController())
        return;

    // A controller the page does not show gives a null box and is dropped here.
    if (auto* box = boxes.boxOf (message.getControllerNumber()))
        if (box->setValueAndRefresh (message.getControllerValue(), juce::dontSendNotification))
            graph.refreshFromSliders();
}

void TovinSynthFilterSection::resized()
{
    using TovinSynthPageCodes::roundHalfEven;
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    const auto w = getWidth(), h = getHeight();
    // At a height of 220 in the normal layout, unit is 20 and the boxes start at 140, which leaves
    // them the last four of eleven rows.
    const auto unit = roundHalfEven (h / (small ? 13.0 : 11.0));
    const auto boxTop = (small ? 9 : 7) * unit;

    placeBetween (titleLabel, 0, 0, w, unit);
    fitCaption (titleLabel);
    const auto graphTop = juce::jmax (0, unit - synthFilterGraphOverlap);
    // The bottom edge is held within the page before the top is taken off: at that height,
    // min(220, 160) - 0 = 160.
    graph.setBounds (0, graphTop, w, juce::jmax (0, juce::jmin (h, boxTop + synthFilterGraphOverlap) - graphTop));

    const auto row = boxes.inOrder();
    for (int i = 0; i < 3; ++i)
        placeBetween (*row[(size_t) i], w * i / 3.0, boxTop, w * (i + 1) / 3.0, h);
}
