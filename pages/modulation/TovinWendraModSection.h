#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/framework/UiSection.h"
#include "pages/modulation/device/TovinWendraModMessages.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TovinWendraFrame;

/** The modulation matrix page of the Tovin synthesizer 2.0 and the Wendra: eight slots, each a
    destination box (filtered by the slot's source), a depth knob, the slot's source and an on/off
    switch lying over them, and the eight sources' own depth knobs. Three views: ASSIGN (the
    switches let clicks through), MUTE (a click toggles a slot; an off slot is shaded) and DEPTHS
    (the per-source knobs alone).

    Every edit goes out at once through the frame with the page's bit; what the instrument reports
    sets the controls without notification, so nothing is echoed. An assignment the instrument
    refuses is shown over the whole page for two seconds.

    The twins give their model's tables and their source selectors: fixed on the 2.0, chosen per
    slot on the Wendra. */
class TovinWendraModSection : public juce::Component,
                              public UiSection,
                              protected juce::Slider::Listener,
                              protected juce::Button::Listener,
                              protected juce::ComboBox::Listener
{
public:
    ~TovinWendraModSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** True: a click on a slot toggles its switch; false: clicks reach the slot's controls. */
    void setMuteMode (bool clicksToggleSlots);
    /** True shows the per-source depth knobs alone, false the slots. Nothing is sent. */
    void setDepthView (bool showSourceDepths);
    /** Switches every slot on without sending: a newly named patch plays all of them. */
    void enableAllSlots();

    bool isMuteMode() const { return muteMode; }
    bool isDepthView() const { return depthView; }

    juce::ComboBox& getDestinationBox (int slot) { return *destinationBoxes[slot]; }
    WendraBoxSlider& getSlotDepthKnob (int slot) { return *slotDepthKnobs[slot]; }
    WendraBoxSlider& getSourceDepthKnob (int source) { return *sourceDepthKnobs[source]; }
    juce::TextButton& getSlotSwitch (int slot) { return *slotSwitches[slot]; }
    const juce::Label& getErrorOverlay() const { return errorOverlay; }
    int getDeviceNumber() const { return deviceNumber; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The page's bit in its frame's route. */
    static constexpr int sendSource = 2048;
    static constexpr int errorShowMs = 2000;

protected:
    TovinWendraModSection (TovinWendraFrame& frame, int deviceNumber, const TovinWendraModTables::Model& model);

    /** Adds the controls in their stacking order and starts listening; the twin calls it once its
        source selectors exist. */
    void assemble();

    /** The control that shows the slot's source. */
    virtual juce::Component& sourceSelector (int slot) = 0;
    /** The slot's source number, or -1 while it has none. */
    virtual int sourceOf (int slot) const = 0;
    /** The instrument reported a slot's source (number, or -1 for none); only where sources are chosen. */
    virtual void showSource (int, int) {}

    /** Refills the slot's destination box with what the source may reach, without selection. */
    void fillDestinations (int slot, int source);
    void send (const juce::MidiMessage& message);

    const TovinWendraModTables::Model& model;
    juce::OwnedArray<juce::ComboBox> destinationBoxes;
    juce::OwnedArray<WendraBoxSlider> slotDepthKnobs;

    void comboBoxChanged (juce::ComboBox* box) override;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    void apply (const TovinWendraModMessages::Event& event);
    void showError (int code);
    void hideError();
    /** The slots of one band, a column each; the rows are counted in `unit`s from `firstRow`. */
    void layOutBand (juce::Rectangle<int> band, int firstSlot, int columns, double unit, double firstRow);

    TovinWendraFrame& frame;
    const int deviceNumber;
    bool depthView = false;
    bool muteMode = false;
    bool errorShown = false;

    juce::OwnedArray<WendraBoxSlider> sourceDepthKnobs;
    juce::OwnedArray<juce::TextButton> slotSwitches;
    juce::Label errorOverlay { "MOD ERROR", "MOD ERROR" };
    WendraRoundRectangleMask pageMask, secondBandMask;
    TovinWendraModMessages::Reader reader;
    std::unique_ptr<QVT_Timer_Source::Timer> errorTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinWendraModSection)
};
