#pragma once

#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/controls/ZelkaRotaryTextSlider.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/lfo/device/LfoTables.h"

#include <optional>

/** An LFO page of a Zelka or Dravik editor: `number` 1 to 3 (the third only on the Dravik 8, a
    second instance of its LFO 2 page class).

    What the models' pages share: a rate knob of 256 positions over the LFO's two sync states
    (`LfoTables::RateScale`) and a bipolar depth knob. The instrument keeps the sync state apart
    from the rate, so the page places the knob from both as they arrive, in either order (a sync
    state before any rate counts the rate as 0), and a user move that crosses between the halves
    tells the instrument the new sync state before the rate. Incoming values move the controls
    without a notice, so nothing echoes. The model's twin adds the shape and mode controls, how the
    sync state travels, its layout and its outline. */
class ZelkaDravikLfoPage : public ZelkaDravikPage, protected juce::Slider::Listener
{
public:
    /** The page of the frame's model; `tree` is the device tree (read by the Zelka 8's pages). */
    static std::unique_ptr<ZelkaDravikLfoPage> create (ZelkaDravikFrame& frame, int deviceIndex, int lfoNumber,
                                                       juce::ValueTree tree = {});

    int getLfoNumber() const { return number; }
    const LfoTables::Lfo& getLfo() const { return lfo; }

    void setUiVal (const juce::MidiMessage& message, int source) override;

    ZelkaRotaryTextSlider& getRateKnob() { return rateSlider; }
    ZelkaRotarySlider& getDepthKnob() { return depthSlider; }
    juce::Label& getTitle() { return titleLabel; }
    bool isSynced() const { return synced; }

protected:
    /** `twentyDivisions`: the clock range names the twenty shared divisions from the start. */
    ZelkaDravikLfoPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, int lfoNumber,
                        LfoTables::RateScale scale, bool twentyDivisions, int source);

    /** The sync state a received controller carries for this LFO, if it carries one. */
    virtual std::optional<bool> syncIn (int controller, int value) const = 0;
    /** The user moved the rate knob across the halves: the instrument hears the new state first. */
    virtual void syncCrossed (bool nowSynced) = 0;
    virtual void shapeIn (int value) = 0;
    virtual void modeIn (int mode) = 0;

    void sliderValueChanged (juce::Slider* slider) override;

    /** A control change on MIDI channel 1 to the frame; the frame's device puts in the
        instrument's channel. */
    void send (int controller, int value, int source);
    void send (int controller, int value) { send (controller, value, pageSource); }

    /** Puts the clock range's texts on the knob; the shown text changes at the next move. */
    void useTwentyDivisions();
    void updateRateCaption();

    const LfoTables::Lfo& lfo;
    const LfoTables::RateScale rateScale;

    ZelkaRotaryTextSlider rateSlider;
    ZelkaRotarySlider depthSlider;
    juce::Label titleLabel;

private:
    void placeRateKnob();

    const int number;
    const int pageSource;
    bool synced = false, previousSynced = false;
    int lastRateValue = 0; // no rate yet: a received sync state places the knob as for rate 0

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikLfoPage)
};
