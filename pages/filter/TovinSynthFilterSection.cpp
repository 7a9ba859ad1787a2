#include "pages/filter/TovinSynthFilterSection.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/device/TovinSynthRouting.h"
#include "pages/device/TovinSynthPageCodes.h"

namespace
{
namespace Cc = TovinSynthPageCodes::Cc;

/** The graph reaches this far above the page's boxes and below its title. */
constexpr int graphOverlap = 20;
} // namespace

TovinSynthFilterSection::TovinSynthFilterSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::filterBit, "TovinSynthFilterSection")
    , graph (frame)
{
    addCaption (titleLabel, "FILTER", titleColour);
    addAndMakeVisible (graph);

    const std::pair<TovinBoxSlider*, const char*> boxes[] = { { &cutoff, "CUTOFF" },
                                                              { &resonance, "RESO" },
                                                              { &morph, "MORPH" } };
    for (auto [box, caption] : boxes)
    {
        box->nameLabel.setText (caption, juce::dontSendNotification);
        box->setRange (0.0, 127.0, 1.0);
        box->addListener (this);
        addAndMakeVisible (*box);
    }

    graph.setCutoffSlider (&cutoff);
    graph.setResonanceSlider (&resonance);
    graph.setMorphSlider (&morph);
}

TovinSynthFilterSection::~TovinSynthFilterSection() = default;

TovinBoxSlider* TovinSynthFilterSection::boxOf (int controller)
{
    switch (controller)
    {
        case Cc::filterCutoff:
            return &cutoff;
        case Cc::filterResonance:
            return &resonance;
        case Cc::filterMorph:
            return &morph;
        default:
            return nullptr;
    }
}

void TovinSynthFilterSection::sliderValueChanged (juce::Slider* slider)
{
    for (const auto controller : { Cc::filterCutoff, Cc::filterResonance, Cc::filterMorph })
        if (slider == boxOf (controller))
            sendController (controller, (int) slider->getValue());
}

void TovinSynthFilterSection::setUiVal (const juce::MidiMessage& message, int)
{
    // The filter page shows a value whatever its source.
    if (logsMakerSysEx (message) || !message.isController())
        return;

    if (auto* box = boxOf (message.getControllerNumber()))
        if (box->setValueAndRefresh (message.getControllerValue(), juce::dontSendNotification))
            graph.refreshFromSliders();
}

void TovinSynthFilterSection::resized()
{
    using TovinSynthPageCodes::roundHalfEven;
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    const auto w = getWidth(), h = getHeight();
    const auto unit = roundHalfEven (h / (small ? 13.0 : 11.0));
    const auto boxTop = (small ? 9 : 7) * unit;

    placeBetween (titleLabel, 0, 0, w, unit);
    fitCaption (titleLabel);
    graph.setBounds (0, unit - graphOverlap, w, juce::jmax (0, boxTop - unit + 2 * graphOverlap));

    TovinBoxSlider* const boxes[] = { &cutoff, &resonance, &morph };
    for (int i = 0; i < 3; ++i)
        placeBetween (*boxes[i], w * i / 3.0, boxTop, w * (i + 1) / 3.0, h);
}
