#pragma once

#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/graphs/ZelkaFilterGraph.h"
#include "pages/filter/ZelkaDravikFilterPage.h"
#include "pages/sound/SoundPageLink.h"
#include "pages/sound/device/FirmwareGate.h"

/** The filter page of the Zelka 8: cutoff, resonance and morph knobs, the filter type (eight,
    four before firmware 3.0) and from firmware 3.1 the cutoff scaling, over the computed response
    graph, which follows the knobs and sends what is dragged in it. Edits leave at once as
    controllers, the scaling as NRPN 36/11; what the instrument reports moves the controls and the
    graph without a message back. */
class ZelkaFilterSection final : public ZelkaDravikFilterPage, private juce::Slider::Listener
{
public:
    ZelkaFilterSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);
    ~ZelkaFilterSection() override;

    /** Mode 1: the first four types; mode 2: all eight; any other mode keeps the range. */
    void setFilterTypes (int mode);

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    struct Controls
    {
        explicit Controls (ZelkaDravikFrame& frame)
            : graph (frame)
        {
        }

        ZelkaFilterGraph graph;
        ZelkaRotarySlider cutoff, resonance, morph;
        ZelkaTextSlider type, scaling;
        SoundPageTitle title { "Filt" };
    };

    Controls& getControls() { return controls; }

private:
    void sliderValueChanged (juce::Slider*) override;
    void applyFirmware (const juce::String& version);
    /** Shows an incoming knob value; the graph redraws only when the knob moved. */
    void showKnob (ZelkaRotarySlider& knob, int value);

    SoundPageLink link;
    Controls controls;
    std::unique_ptr<FirmwareGate> firmwareGate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaFilterSection)
};
