#pragma once

#include "frames/TovinWendraFrame.h"
#include "pages/TovinSynth2Pages.h"
#include "pages/WendraPages.h"
#include "presets/tovin_synth2/TovinSynth2PresetSection.h"
#include "presets/wendra/WendraPresetSection.h"

class Wendra;

/** The Tovin synthesizer 2.0's frame: 64 patches in banks of eight, the "PROGRAM" switch, the
    root-note and scale sliders and the live view; the live page names the instrument's scales. */
class TovinSynth2Section : public TovinWendraFrame
{
public:
    TovinSynth2Section (MidiDevice& device, juce::ValueTree tree);
    ~TovinSynth2Section() override;

    /** The scale slider's eight texts: "1 - " and the first name, and so on. */
    void setScaleNames (const juce::StringArray& names);

    /** The instrument's last value of a patch controller, from its state object's patch image;
        none for a controller outside the patch or a position no dump has filled yet. */
    std::optional<int> patchValueOf (int controller) const;

    using TovinWendraFrame::setNameButtonsToggled;
    using TovinWendraFrame::setPresetView;

private:
    SlotFields fieldsOf (const NumberedBar& bar) override;
    PatchControllerTable patchControllers() const override;
    void writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange) override;
    juce::Component* modelControl (Control control) override;
    std::vector<juce::Component*> modelBarControls() override { return { &program }; }
    std::vector<juce::Component*> keyboardSwitches() override { return { &arp, &sustain, &program }; }
    bool dispatchModelSysEx (int type, const juce::MidiMessage& message, int source) override;
    void dispatchOther (const juce::MidiMessage& message, int source) override;
    bool modelButtonClicked (juce::Button* button) override;
    void liveViewOpened (juce::Button&) override { live.exitAnimationEditMode(); }
    void presetViewChanged (bool open) override;
    void refreshLocalNames (NumberedBar&) override { preset.refreshLocalPatchNames(); }

    void showScaleText();

    juce::TextButton program { "PROGRAM" };

    TovinSynth2Pages::Oscillator oscillator;
    TovinSynth2Pages::Filter filter;
    TovinSynth2Pages::FilterEnvelope filterEnvelope;
    TovinSynth2Pages::AmpEnvelope ampEnvelope;
    TovinSynth2Pages::ModEnvelope modEnvelope;
    TovinSynth2Pages::Lfo1 lfo1;
    TovinSynth2Pages::Lfo2 lfo2;
    TovinSynth2Pages::Fx effects;
    TovinSynth2ModSection modulation;
    TovinSynth2Pages::Voice voice;
    TovinSynth2LiveSection live;
    TovinSynth2PresetSection preset;
    TovinSynth2SettingsSection settings;
};

/** The Wendra's frame: 128 patches and 64 sequences in banks of sixteen, each with its own bar,
    the controller and sequencer views and the three sequencer sliders. */
class WendraSection : public TovinWendraFrame
{
public:
    WendraSection (MidiDevice& device, juce::ValueTree tree);
    ~WendraSection() override;

    /** Asks for a bank's sequence names; the replies go to the preset page. */
    void requestPresetNames (int bank);
    void setSequenceNameLabel (const juce::String& name);
    /** Shows or hides the preset page, and switches the bar between patches and sequences. */
    void setPresetView (bool open, bool showSequences);

    /** The instrument's state object, or null once the instrument has gone. */
    Wendra* getWendra() const;

    using TovinWendraFrame::setNameButtonsToggled;

private:
    SlotFields fieldsOf (const NumberedBar& bar) override;
    PatchControllerTable patchControllers() const override;
    void writePatchImage (MidiDeviceState& state, const juce::MidiMessage& controlChange) override;
    juce::Component* modelControl (Control control) override;
    std::vector<juce::Component*> modelBarControls() override;
    bool dispatchModelSysEx (int type, const juce::MidiMessage& message, int source) override;
    bool modelButtonClicked (juce::Button* button) override;
    NumberedBar& activeBar() override { return sequenceMode ? sequenceBar : patchBar; }
    std::vector<NumberedBar*> bars() override { return { &patchBar, &sequenceBar }; }
    NumberedBar* barForNameReply (int type) override;
    void openPresetPage (NumberedBar& bar) override { setPresetView (true, &bar == &sequenceBar); }
    void liveViewOpened (juce::Button& selector) override { live.setAnimationEditMode (&selector == &sequencerView); }
    std::vector<juce::Button*> liveViewSelectors() override { return { &liveView, &sequencerView }; }
    void presetViewChanged (bool open) override;
    void refreshLocalNames (NumberedBar& bar) override;
    void highlightCurrent (NumberedBar& bar) override;

    NumberedBar sequenceBar;
    juce::TextButton patchMode { "PATCH" }, sequenceModeButton { "SEQ" }, clearSequence { "CLEAR SEQ" },
        sequencerView { "SEQUENCER" };
    bool sequenceMode = false;

    WendraPages::Oscillator oscillator;
    WendraPages::Filter filter;
    WendraPages::FilterEnvelope filterEnvelope;
    WendraPages::AmpEnvelope ampEnvelope;
    WendraPages::ModEnvelope modEnvelope;
    WendraPages::Lfo1 lfo1;
    WendraPages::Lfo2 lfo2;
    WendraPages::Fx effects;
    WendraModSection modulation;
    WendraPages::Voice voice;
    WendraLiveSection live;
    WendraPresetSection preset;
    WendraSettingsSection settings;
};
