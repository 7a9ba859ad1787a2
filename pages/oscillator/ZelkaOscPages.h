#pragma once

#include "editor/controls/ZelkaDetuneSlider.h"
#include "editor/controls/ZelkaLedButton.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/controls/ZelkaRotaryTextSlider.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/graphs/ZelkaWaveformSlider.h"
#include "pages/oscillator/OscillatorRows.h"
#include "pages/oscillator/ZelkaDravikOscPage.h"
#include "pages/oscillator/device/OscillatorTables.h"
#include "pages/sound/SoundPageLink.h"
#include "pages/sound/device/FirmwareGate.h"

/** The wavetable oscillator page of the Zelka models: per oscillator a bank, a wave position, a
    wave modification, coarse and fine tune; for the pair the mix, the cross-modulation mode and
    depth, the spread, the glide (the Zelka 5S: drift) and the "%" switch (the Zelka 8 also
    "Free"). Every edit leaves at once as one controller, the switches and the drift as an NRPN;
    what the instrument reports moves the controls without a message back. */
class ZelkaWaveOscPage : public ZelkaDravikOscPage, private juce::Slider::Listener, private juce::Button::Listener
{
public:
    ~ZelkaWaveOscPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    void resized() override;
    void paint (juce::Graphics&) override;

    struct Controls
    {
        ZelkaRotarySlider mix, oscMod, fine1, fine2;
        ZelkaRotarySlider glide; // "Drift" on the Zelka 5S
        ZelkaTextSlider bank1, bank2, wavMod1, wavMod2, mode;
        ZelkaWaveformSlider wave1 { 0 }, wave2 { 1 };
        ZelkaDetuneSlider tune1, tune2;
        ZelkaRotaryTextSlider spread;
        std::unique_ptr<juce::Button> percent;    // an LED on the Zelka 8, a text button on the 5S
        std::unique_ptr<ZelkaLedButton> freeMode; // the Zelka 8 only
        SoundPageTitle title { "Osc" };
    };

    Controls& getControls() { return controls; }
    const OscillatorTables::BankRange& getBanks() const { return *banks; }

protected:
    /** What the Zelka 5S does differently from the Zelka 8. */
    struct Variant
    {
        SoundPageLink::Route route;
        int source;
        bool fiveS;
    };

    ZelkaWaveOscPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, const Variant& variant,
                      ZelkaFamilyLookAndFeel& look);

private:
    void buildControls();
    void buildRows();
    void setBanks (const OscillatorTables::BankRange& range);
    void applyFirmware (const juce::String& version);
    void showBank (int oscillator);

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    void layOutSmall();
    void layOutNormal();
    juce::Line<float> percentLine() const;

    const Variant variant;
    SoundPageLink link;
    Controls controls;
    OscillatorRows rows;
    const OscillatorTables::BankRange* banks = &OscillatorTables::currentBanks;
    std::unique_ptr<FirmwareGate> firmwareGate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaWaveOscPage)
};

/** The Zelka 8's page: controllers straight to the device; from firmware 2.6 the twelve newer
    banks and "%", from 3.0 "Free". */
class ZelkaOscSection final : public ZelkaWaveOscPage
{
public:
    ZelkaOscSection (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);
};

/** The Zelka 5S page: every message through the frame (which records and echoes it), all banks,
    a narrower fine tune and mix, drift in the place of glide, no "Free". */
class Zelka5SOscSection final : public ZelkaWaveOscPage
{
public:
    Zelka5SOscSection (ZelkaDravikFrame& frame, int deviceIndex);
};
