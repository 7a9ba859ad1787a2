#pragma once

#include "editor/controls/ZelkaLedButton.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/graphs/DravikWaveformSlider.h"
#include "frames/device/ZelkaDravikFrameTables.h"
#include "pages/oscillator/OscillatorRows.h"
#include "pages/oscillator/ZelkaDravikOscPage.h"
#include "pages/sound/SoundPageLink.h"
#include "pages/sound/device/FirmwareGate.h"

/** The model oscillator page of the Dravik models: per oscillator one of 40 models with its
    picture and its two parameters A and B (captioned by the model), coarse and fine tune; for the
    pair the mix and the drift (the Dravik 8 also "Free"). Every edit leaves at once as one
    controller, drift and "Free" as an NRPN; what the instrument reports moves the controls
    without a message back. */
class DravikModelOscPage : public ZelkaDravikOscPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    ~DravikModelOscPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Captions the A and B knobs of oscillator 0 or 1 after its model ("A1 Sync"); a model
        outside the table leaves the bare "A1 " and "B1 ". */
    void updateParameterCaptions (int oscillator);

    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    struct Controls
    {
        DravikWaveformSlider wave1 { 0 }, wave2 { 1 };
        ZelkaRotarySlider a1, b1, a2, b2, fine1, fine2, mix, drift;
        ZelkaDetuneSlider tune1, tune2;
        ZelkaTextSlider model1, model2;
        SoundPageTitle title { "Osc" };
        std::unique_ptr<ZelkaLedButton> freeMode; // the Dravik 8 only
    };

    Controls& getControls() { return controls; }

protected:
    struct Variant
    {
        SoundPageLink::Route route;
        int source;
        bool fiveS;
    };

    DravikModelOscPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, const Variant& variant);

    /** How the page sends its drift: the frame's conversion, or the 5S page's own. */
    virtual void sendDrift (int value);
    /** What the page does with a controller that no row shows. */
    virtual void receiveOther (const juce::MidiMessage&) {}

    SoundPageLink link;

private:
    void buildControls();
    void buildRows();
    void showModel (int oscillator);

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    void layOutSmall();
    void layOutNormal();

    const Variant variant;
    Controls controls;
    OscillatorRows rows;
    std::unique_ptr<FirmwareGate> firmwareGate;
    bool smallLayout = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DravikModelOscPage)
};

/** The Dravik 8's page: controllers straight to the device, drift and "Free" as the frame
    converts them; "Free" from firmware 2.0. */
class DravikOscSection final : public DravikModelOscPage
{
public:
    DravikOscSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);
};

/** The Dravik 5S page: every message through the frame, fine tune -49..50 as the value + 63, no
    "Free"; the drift goes out by the page's own table and comes in as an NRPN. */
class Dravik5SOscSection final : public DravikModelOscPage
{
public:
    Dravik5SOscSection (ZelkaDravikFrame& frame, int deviceIndex);

    /** A page-parameter message (status, id, value) as the NRPN group of the Dravik 5S,
        whose status keeps the message's channel; false, and the group left as it was, for an id
        without a conversion. */
    bool pseudoControllerToNrpn (const juce::uint8* message);
    const ZelkaDravikFrameTables::NrpnGroup& getNrpnGroup() const { return nrpnGroup; }

private:
    void sendDrift (int value) override;
    void receiveOther (const juce::MidiMessage&) override;

    ZelkaDravikFrameTables::NrpnGroup nrpnGroup;
    juce::MidiRPNDetector nrpnDetector;
};
