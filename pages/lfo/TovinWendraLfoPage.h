#pragma once

#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraCircleLabel.h"
#include "editor/controls/WendraTextSlider.h"
#include "editor/graphs/WendraWaveformSlider.h"
#include "pages/TovinWendraSoundPage.h"

#include <array>

/** An LFO page of the Wendra and Tovin synthesizer 2.0 editors: rate, shape and trigger mode, and
    on the Wendra a signed depth. The frame's SYNC switch tells the page through `setClockSync`,
    and the rate then reads as note lengths ("CLOCK DIV") or numbers ("RATE"); LFO 2's upper rates
    are ratios of the played note ("FREQ DIV") either way. The Wendra's mode is a slider, the Tovin
    synthesizer 2.0's three buttons. Controls are named by their captions ("RATE" whatever it reads,
    "DEPTH", "SHAPE", "MODE", "RETRIG", "FREE", "SNGL"). */
class TovinWendraLfoPage : public TovinWendraSoundPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    /** One LFO page of one model. */
    struct Rules
    {
        bool secondLfo;
        const char* circleText;
        int rateController, depthController, shapeController, modeController; // depth -1: none
        int sendSource;
        bool modeButtons;
    };

    ~TovinWendraLfoPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void resized() override;

    /** The rate's texts and caption follow the clock sync; sends nothing. */
    void setClockSync (bool synced);
    bool isClockSynced() const { return clockSync; }

    juce::String getRateCaption() const { return rateSlider.nameLabel.getText(); }

protected:
    TovinWendraLfoPage (TovinWendraFrame& frame, int deviceNumber, const Rules& rules);

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    bool hasDepth() const { return rules.depthController >= 0; }
    /** The rates whose text follows the sync: LFO 2's lower half, all of LFO 1's. */
    int syncedRateCount() const { return rules.secondLfo ? 64 : 128; }
    void fillRateTexts();
    void setRateCaption (const juce::String& caption);
    /** LFO 2: the caption changes where the rate crosses between 63 and 64. */
    void updateRateCaption (int value);
    void sendMode (int code) { sendController (rules.modeController, code); }

    const Rules& rules;
    int lastRateValue = 0;
    bool clockSync = false;

    WendraCircleLabel lfoLabel;
    WendraTextSlider rateSlider, modeSlider;
    WendraWaveformSlider shapeSlider { 2 };
    WendraBoxSlider depthSlider;
    juce::Label modeLabel;
    juce::TextButton retrigButton { "RETRIG" }, freeButton { "FREE" }, singleButton { "SNGL" };
};
