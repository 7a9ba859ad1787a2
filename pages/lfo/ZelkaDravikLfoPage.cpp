/*
 * Picks the LFO page class for the frame's model and runs the rate and depth knobs that the pages
 * share. A received rate or sync state is stored and the knob is placed from both; shape, mode and
 * the reading of sync controllers go to the derived class through virtual calls. A user move of
 * the rate knob is split back into a sync state and a rate value, and the depth is shifted into
 * the controller's range.
 */
#include "pages/lfo/ZelkaDravikLfoPage.h"

#include "frames/ZelkaDravikFrames.h"
#include "pages/envelopes/PanelStyle.h"
#include "pages/lfo/DravikLfoPages.h"
#include "pages/lfo/ZelkaLfoPages.h"

// An lfoNumber other than 1 selects the second page class; only model 25 looks further and marks
// number 3. A model id without its own case gets the Zelka pages, the only ones that are handed
// the tree.
std::unique_ptr<ZelkaDravikLfoPage> ZelkaDravikLfoPage::create (ZelkaDravikFrame& frame, int deviceIndex, int lfoNumber,
                                                                juce::ValueTree tree)
{
    const auto second = lfoNumber != 1;
    switch (frame.getFrameModel().modelId)
    {
        case 25:
            if (!second)
                return std::make_unique<DravikLfo1Section> (frame, deviceIndex);
            return std::make_unique<DravikLfo2Section> (frame, deviceIndex, lfoNumber == 3);
        case 26:
            if (!second)
                return std::make_unique<Dravik5SLfo1Section> (frame, deviceIndex);
            return std::make_unique<Dravik5SLfo2Section> (frame, deviceIndex);
        case 27:
            if (!second)
                return std::make_unique<Zelka5SLfo1Section> (frame, deviceIndex);
            return std::make_unique<Zelka5SLfo2Section> (frame, deviceIndex);
        default:
            if (!second)
                return std::make_unique<ZelkaLfo1Section> (frame, std::move (tree), deviceIndex);
            return std::make_unique<ZelkaLfo2Section> (frame, std::move (tree), deviceIndex);
    }
}

ZelkaDravikLfoPage::ZelkaDravikLfoPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, int lfoNumber,
                                        LfoTables::RateScale scale, bool twentyDivisions, int source)
    : ZelkaDravikPage (frame, deviceIndex, std::move (tree), "LFO " + juce::String (lfoNumber))
    , lfo (LfoTables::lfo (lfoNumber))
    , rateScale (scale)
    , number (lfoNumber)
    , pageSource (source)
{
    addAndMakeVisible (rateSlider);
    rateSlider.nameLabel.setText ("Rate", juce::dontSendNotification);
    rateSlider.setRange (0.0, 255.0, 1.0);
    const auto texts = rateScale.allTexts (twentyDivisions);
    // The index in the list is the knob position, so the texts have to follow the order of the 0
    // to 255 range.
    for (int position = 0; position < texts.size(); ++position)
        rateSlider.setTextForValue (position, texts[position]);
    rateSlider.addListener (this);
    // Set silently, because the derived class that implements syncCrossed does not exist yet while
    // this constructor runs.
    rateSlider.setValueAndText (0.0, juce::dontSendNotification);

    addAndMakeVisible (depthSlider);
    depthSlider.nameLabel.setText ("Depth", juce::dontSendNotification);
    // These 128 steps become the controller values 0 to 127 once 63 is added.
    depthSlider.setRange (-63.0, 64.0, 1.0);
    depthSlider.addListener (this);
    depthSlider.setValueAndRefresh (0.0, juce::dontSendNotification);

    addAndMakeVisible (titleLabel);
    PanelStyle::setUpTitle (titleLabel, lfo.title);
}

void ZelkaDravikLfoPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();

    if (controller == lfo.rateController)
    {
        // The raw value is kept because a sync report that comes later needs it to place the knob
        // again.
        lastRateValue = value;
        placeRateKnob();
    }
    else if (controller == lfo.depthController)
    {
        // 0 gives -63, 63 gives the centre 0 and 127 gives 64.
        depthSlider.setValueAndRefresh (value - 63, juce::dontSendNotification);
    }
    else if (controller == lfo.shapeController)
    {
        shapeIn (value);
    }
    else if (controller == lfo.modeController)
    {
        modeIn (LfoTables::modeOf (value));
    }
    else if (const auto syncState = syncIn (controller, value); syncState.has_value())
    {
        // The next move compares against the state before this report.
        previousSynced = synced;
        synced = *syncState;
        placeRateKnob();
    }
}

void ZelkaDravikLfoPage::placeRateKnob()
{
    // The silent set skips sliderValueChanged, so the caption is refreshed by hand, and only after
    // the knob has moved, since it is read from the knob's position.
    rateSlider.setValueAndText (LfoTables::RateScale::positionOf (lastRateValue, synced), juce::dontSendNotification);
    updateRateCaption();
}

void ZelkaDravikLfoPage::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    if (slider == &rateSlider)
    {
        synced = LfoTables::RateScale::isSynced (value);
        if (synced != previousSynced)
            syncCrossed (synced);
        previousSynced = synced;
        updateRateCaption();
        // The knob has 256 positions but a controller only 128 values, so the position is turned
        // back into a plain rate before it is sent.
        send (lfo.rateController, LfoTables::RateScale::rateValueOf (value));
    }
    else if (slider == &depthSlider)
    {
        send (lfo.depthController, value + 63);
    }
}

void ZelkaDravikLfoPage::send (int controller, int value, int source)
{
    // 0xB0 is the control change status byte. The mask keeps the data byte within seven bits: 130
    // would go out as 2.
    getFrame().sendMidi (source, juce::MidiMessage (0xB0, controller, value & 0x7F, 0.0));
}

void ZelkaDravikLfoPage::useTwentyDivisions()
{
    // Overwrites the texts in place and leaves the knob's value alone, so calling this again
    // changes nothing more.
    const auto texts = rateScale.allTexts (true);
    for (int position = 0; position < texts.size(); ++position)
        rateSlider.setTextForValue (position, texts[position]);
}

void ZelkaDravikLfoPage::updateRateCaption()
{
    rateSlider.nameLabel.setText (rateScale.captionOf ((int) rateSlider.getValue()), juce::dontSendNotification);
}
