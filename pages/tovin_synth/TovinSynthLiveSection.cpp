/*
 * Runs the live page: a title, a close button and two envelope pages side by side. Incoming
 * controller changes are filtered first, then passed to the envelope pages whose routing bits
 * match. Edits made in those envelopes leave with the live source set in the constructor.
 */
#include "pages/tovin_synth/TovinSynthLiveSection.h"

#include "frames/TovinSynthFrame.h"
#include "frames/device/TovinSynthRouting.h"

TovinSynthLiveSection::TovinSynthLiveSection (TovinSynthSection& frame, TovinSynthPresetSection* presets, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::liveSource, "TovinSynthLiveSection")
    , presetPage (presets)
    , filterEnvelope (frame, number)
    , ampEnvelope (frame, number)
{
    addCaption (titleLabel, "LIVE", titleColour);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    // The casts give both list entries one pointer type, which the braced list needs to deduce its
    // element type.
    for (TovinSynthPage* copy : { (TovinSynthPage*) &filterEnvelope, (TovinSynthPage*) &ampEnvelope })
    {
        copy->setSendSource (TovinSynthRouting::liveSource);
        addAndMakeVisible (*copy);
    }

    if (presetPage != nullptr)
        presetPage->addListener (this);
}

TovinSynthLiveSection::~TovinSynthLiveSection()
{
    // The pointer is used again here, so a preset page that was given must outlive this page.
    if (presetPage != nullptr)
        presetPage->removeListener (this);
}

void TovinSynthLiveSection::buttonClicked (juce::Button*) { getFrame().closeLivePage(); }

void TovinSynthLiveSection::setUiVal (const juce::MidiMessage& message, int source)
{
    if (!isShownControlChange (message, source))
        return;

    // The two tests are independent, so a controller with both bits set reaches both envelopes,
    // and one with neither is dropped.
    const auto bits = TovinSynthRouting::pageBitsOf (message.getControllerNumber());
    if ((bits & TovinSynthRouting::filterEnvelopeBit) != 0)
        filterEnvelope.setUiVal (message, valueSource);
    if ((bits & TovinSynthRouting::ampEnvelopeBit) != 0)
        ampEnvelope.setUiVal (message, valueSource);
}

void TovinSynthLiveSection::resized()
{
    const auto w = getWidth(), h = getHeight();
    // At 800 by 650 the top row is 50 high, the close button spans 700 to 800, and each envelope
    // gets 400 by 600.
    const auto top = h / 13.0;
    placeBetween (titleLabel, 0, 0, w * 0.875, top);
    placeBetween (closeButton, w * 0.875, 0, w, top);
    placeBetween (filterEnvelope, 0, top, w / 2.0, h);
    placeBetween (ampEnvelope, w / 2.0, top, w, h);
    fitCaption (titleLabel);
}
