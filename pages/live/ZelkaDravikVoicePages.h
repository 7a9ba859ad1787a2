#pragma once

#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/controls/ZelkaToggleButton.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/live/device/LivePageTables.h"
#include "pages/modulation/PageFrameLink.h"
#include "pages/sound/device/FirmwareGate.h"

class TovinAppLayoutHelper;

/** The voice page of the four Zelka and Dravik editors: the voice mode, the arpeggiator switch and
    the model's voice knobs, each edit sent at once, each value the instrument reports shown without
    sending it back. */
class ZelkaDravikKeyboardPage : public ZelkaDravikPage,
                                protected juce::Slider::Listener,
                                protected juce::Button::Listener
{
public:
    /** The page of the frame's model. */
    static std::unique_ptr<ZelkaDravikKeyboardPage> create (ZelkaDravikFrame& frame, int deviceIndex,
                                                            juce::ValueTree tree);

    /** The mode the voice control shows (0 = "Mono"), or -1 while it shows none. */
    virtual int getVoiceMode() const = 0;
    /** The user picks a mode, as a click on the control would. */
    virtual void chooseVoiceMode (int index) = 0;
    virtual juce::Button& getArpButton() = 0;
    /** The page's knob of this caption ("Glide", "Width", "Drift", "Vintage", "Distortion"), or null. */
    virtual juce::Slider* findKnob (const juce::String& caption) = 0;

protected:
    ZelkaDravikKeyboardPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);

    void sendController (int controller, int value) const;
    void paintPanel (juce::Graphics& g, bool titleOutline) const;
    void setUpKnob (ZelkaRotarySlider& knob, const char* caption, int minimum, int maximum);

    const PageFrameLink link;
    TovinAppLayoutHelper& layoutHelper;
};

/** The Zelka 8 and Dravik 8 voice page: a voice-mode menu, "Arp", "Width", a third knob ("Drift"
    on the Zelka 8, "Glide" on the Dravik 8) and "Vintage", which the firmware gates. */
class EightVoiceKeyboardPage : public ZelkaDravikKeyboardPage, private juce::ComboBox::Listener
{
public:
    struct Model
    {
        int modelId;
        bool hasDrift;           // else "Glide" on CC 5
        bool startsOnFirstMode;  // else no mode shows until the instrument reports one
        const char* vintageFrom; // the firmware from which "Vintage" is there
        bool firmwareHides;      // older firmware hides "Vintage" (else disables it)
        bool titleOutline;
    };

    EightVoiceKeyboardPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree, const Model& model);
    ~EightVoiceKeyboardPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;
    int getVoiceMode() const override { return voiceModeSelector.getSelectedId() - 1; }
    void chooseVoiceMode (int index) override { voiceModeSelector.setSelectedId (index + 1); }
    juce::Button& getArpButton() override { return arpButton; }
    juce::Slider* findKnob (const juce::String& caption) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void gateVintage (const juce::String& version);

    const Model& model;
    juce::ComboBox voiceModeSelector;
    ZelkaTextSlider widthSlider;
    ZelkaRotarySlider thirdKnob, vintageKnob;
    juce::TextButton arpButton { "Arp" };
    std::unique_ptr<FirmwareGate> firmwareGate;
};

/** The Dravik 5S and Zelka 5S voice page: "Voice", "Arp", "Glide" and a fourth knob ("Width" as
    NRPN 36/2 on the Dravik 5S, "Distortion" as CC 12 on the Zelka 5S). */
class FiveSKeyboardPage : public ZelkaDravikKeyboardPage
{
public:
    struct Cell
    {
        double x, y, width, height;
    };
    struct Model
    {
        int modelId;
        const LivePageTables::VoiceModes& modes;
        int arpOnFrom;
        const char* fourthCaption;
        int fourthController; // 0: NRPN 36/2
        // The normal layout's rows (from, to) in twelfths of the height, and the small layout's cells.
        std::array<std::pair<double, double>, 4> rows;
        std::array<Cell, 4> smallCells;
    };

    FiveSKeyboardPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& model);

    void setUiVal (const juce::MidiMessage& message, int source) override;
    int getVoiceMode() const override { return (int) voiceModeSelector.getValue(); }
    void chooseVoiceMode (int index) override { voiceModeSelector.setValueAndText (index, juce::sendNotificationSync); }
    juce::Button& getArpButton() override { return *arpButton; }
    juce::Slider* findKnob (const juce::String& caption) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    std::array<juce::Component*, 4> controls();

    const Model& model;
    ZelkaTextSlider voiceModeSelector;
    std::unique_ptr<ZelkaToggleButton> arpButton;
    ZelkaRotarySlider glideKnob, fourthKnob;
    juce::MidiRPNDetector nrpnDetector;
};
