#pragma once

#include "editor/controls/ZelkaLedButton.h"
#include "editor/graphs/ZelkaWaveformSlider.h"
#include "pages/lfo/ZelkaDravikLfoPage.h"

/** The Zelka 8's LFO pages: a waveform knob, three mode LEDs (retrigger, free running, single
    shot) and the rate knob, whose sync state travels as the LFO's own sync controller (127 synced,
    0 free). On LFO 2 the rate values 64-127 are frequency ratios in both halves of the knob.

    The page follows the firmware version in the device tree's `Discovery` node: from "2.4" on,
    the clock range names twenty clock divisions, dotted ones included, in place of sixteen (the
    page's own list, which spells the two slowest "4 Bar" and "2 Bar"); an older version later
    does not undo it. */
class ZelkaLfoPage : public ZelkaDravikLfoPage, private juce::Button::Listener, private juce::ValueTree::Listener
{
public:
    enum Mode
    {
        retrigger,
        freeRunning,
        singleShot
    };

    ~ZelkaLfoPage() override;

    /** The firmware version compared with "2.4" (-1 older, 0 equal, 1 newer). */
    void relabelClockDivisions (int comparison);

    void resized() override;
    void paint (juce::Graphics& g) override;

    ZelkaWaveformSlider& getShapeKnob() { return shapeSlider; }
    ZelkaLedButton& getModeButton (Mode mode) { return *modeButtons[(size_t) mode]; }

    static constexpr const char* twentyDivisionsVersion = "2.4";

protected:
    ZelkaLfoPage (ZelkaDravikFrame& frame, juce::ValueTree device, int deviceIndex, int lfoNumber);

private:
    std::optional<bool> syncIn (int controller, int value) const override;
    void syncCrossed (bool nowSynced) override;
    void shapeIn (int value) override;
    void modeIn (int mode) override;

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;
    void compareVersion();

    void layOutSmall();
    void layOutNormal();

    ZelkaWaveformSlider shapeSlider { 0 };
    std::array<std::unique_ptr<ZelkaLedButton>, 3> modeButtons;
    juce::ValueTree discoveryTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaLfoPage)
};

class ZelkaLfo1Section final : public ZelkaLfoPage
{
public:
    ZelkaLfo1Section (ZelkaDravikFrame& frame, juce::ValueTree device, int deviceIndex)
        : ZelkaLfoPage (frame, std::move (device), deviceIndex, 1)
    {
    }
};

class ZelkaLfo2Section final : public ZelkaLfoPage
{
public:
    ZelkaLfo2Section (ZelkaDravikFrame& frame, juce::ValueTree device, int deviceIndex)
        : ZelkaLfoPage (frame, std::move (device), deviceIndex, 2)
    {
    }
};
