/*
 * Links four stage boxes, an optional invert button and an envelope graph to MIDI controllers, in
 * both directions. A user's change reaches the listener methods, which send a control change; an
 * incoming one reaches setUiVal, which sets the controls silently so that nothing is sent back.
 * The amplitude and filter pages share all of this and differ only in the Kind passed to the
 * constructor. The page keeps a reference to that Kind, so it must outlive the page, as the two
 * constants here do.
 */
#include "pages/envelopes/TovinSynthEnvelopeSections.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/device/TovinSynthRouting.h"
#include "pages/device/TovinSynthPageCodes.h"

namespace
{
// The empty last field means no invert button: it is neither shown nor listened to, and no
// controller is matched to it.
const TovinSynthEnvelopeSection::Kind ampKind {
    "TovinSynthAegSection", "AEG", TovinSynthRouting::ampEnvelopeBit, { 26, 27, 28, 29 }, std::nullopt
};
const TovinSynthEnvelopeSection::Kind filterKind {
    "TovinSynthFegSection", "FEG", TovinSynthRouting::filterEnvelopeBit, { 22, 23, 24, 25 }, 32
};

const char* const stageNames[] = { "ATTACK", "DECAY", "SUSTAIN", "RELEASE" };

/** The graph draws 20 pixels inside its bounds; its bounds reach that far above and below its band,
    into the title and the boxes as far as the page goes, and keep inside the page across. */
constexpr int graphInset = 20;
} // namespace

// The base class is built before the member kind is bound, so its arguments are read from
// pageKind.
TovinSynthEnvelopeSection::TovinSynthEnvelopeSection (TovinSynthSection& owner, int number, const Kind& pageKind)
    : TovinSynthPage (owner, number, pageKind.sendSource, pageKind.className)
    , kind (pageKind)
    , graph (createTovinEnvelopeGraph())
{
    addCaption (titleLabel, kind.title, titleColour);

    for (size_t stage = 0; stage < stageBoxes.size(); ++stage)
    {
        auto& box = stageBoxes[stage];
        box.nameLabel.setText (stageNames[stage], juce::dontSendNotification);
        box.setRange (0.0, 127.0, 1.0);
        box.setValueAndRefresh (0.0, juce::dontSendNotification);
        box.addListener (this);
        addAndMakeVisible (box);
    }

    if (kind.invertController)
    {
        invertButton.setClickingTogglesState (true);
        invertButton.addListener (this);
        addAndMakeVisible (invertButton);
    }

    graph->setAttackSlider (&stageBoxes[0]);
    graph->setDecaySlider (&stageBoxes[1]);
    graph->setSustainSlider (&stageBoxes[2]);
    graph->setReleaseSlider (&stageBoxes[3]);
    graph->setInverted (false);
    addAndMakeVisible (*graph);
}

// The graph is the last member declared, so it is destroyed before the stage boxes it was given.
TovinSynthEnvelopeSection::~TovinSynthEnvelopeSection() = default;

void TovinSynthEnvelopeSection::sliderValueChanged (juce::Slider* slider)
{
    for (size_t stage = 0; stage < stageBoxes.size(); ++stage)
        if (slider == &stageBoxes[stage])
            sendController (kind.stageControllers[stage], (int) slider->getValue());
}

void TovinSynthEnvelopeSection::buttonClicked (juce::Button* button)
{
    if (button != &invertButton || !kind.invertController)
        return;

    // The button has already toggled when this is called, so this is the new state.
    const auto on = invertButton.getToggleState();
    graph->setInverted (on);
    sendController (*kind.invertController, on ? 127 : 0);
}

void TovinSynthEnvelopeSection::setUiVal (const juce::MidiMessage& message, int source)
{
    if (logsMakerSysEx (message) || !isShownControlChange (message, source))
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    for (size_t stage = 0; stage < stageBoxes.size(); ++stage)
        if (controller == kind.stageControllers[stage])
            stageBoxes[stage].setValueAndRefresh (value, juce::dontSendNotification);

    if (kind.invertController && controller == *kind.invertController)
    {
        // Any value from 64 up counts as on, so 63 is off, although the page itself sends just 127
        // or 0.
        invertButton.setToggleState (value >= 64, juce::dontSendNotification);
        graph->setInverted (value >= 64);
    }

    // The boxes were set without notice, so the graph is told here.
    graph->updatePath();
    graph->repaint();
}

void TovinSynthEnvelopeSection::resized()
{
    using TovinSynthPageCodes::roundHalfEven;
    const auto small = TovinAppLayoutHelper::getInstance()->isSmallLayout();
    const auto w = getWidth(), h = getHeight();
    // The height is split into 13 or 11 rows: one for the title, k - 1 for the graph's band, the
    // rest for the boxes. In the normal layout a height of 220 gives r = 20, boxes from 140 to 220
    // and a graph from 0 to 160.
    const auto r = roundHalfEven (h / (small ? 13.0 : 11.0));
    const auto k = small ? 9 : 7;

    // Without an invert button the title takes the full width and the button's width becomes 0.
    const auto titleRight = kind.invertController ? roundHalfEven (0.875 * w) : w;
    titleLabel.setBounds (0, 0, titleRight, r);
    invertButton.setBounds (titleRight, 0, juce::jmax (0, w - titleRight), r);
    fitCaption (titleLabel);

    const auto graphTop = juce::jmax (0, r - graphInset);
    graph->setBounds (0, graphTop, w, juce::jmax (0, juce::jmin (h, k * r + graphInset) - graphTop));

    const int edges[] = { 0, roundHalfEven (w / 4.0), roundHalfEven (w / 2.0), roundHalfEven (3.0 * w / 4.0), w };
    // The boxes run to the page's bottom edge, so they absorb what rounding r leaves over.
    for (size_t stage = 0; stage < stageBoxes.size(); ++stage)
        stageBoxes[stage].setBounds (edges[stage], k * r, edges[stage + 1] - edges[stage], juce::jmax (0, h - k * r));
}

TovinSynthAegSection::TovinSynthAegSection (TovinSynthSection& frame, int number)
    : TovinSynthEnvelopeSection (frame, number, ampKind)
{
}

TovinSynthFegSection::TovinSynthFegSection (TovinSynthSection& frame, int number)
    : TovinSynthEnvelopeSection (frame, number, filterKind)
{
}
