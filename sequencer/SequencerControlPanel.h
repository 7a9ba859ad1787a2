#pragma once

#include "editor/controls/ParameterSlider.h"
#include "editor/controls/RadioGroup.h"
#include "editor/preset/PresetEditor.h"

/** The settings side of the sequencer page: the sequence preset strip, Realtime or Step Seq, and
    the sequence settings as six sliders, of which Step Seq shows Steps, Step Length, Playback Mode
    and Overdub Mode and Realtime shows Length and Quantise. It sends nothing itself: the user's
    changes go to the listener (the page, which sends them), and the instrument's values are set
    on it without notification. */
class SequencerControlPanel : public juce::Component,
                              private juce::Slider::Listener,
                              private RadioGroup::Listener,
                              private PresetEditor::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A message of the preset strip, to be sent as it is. */
        virtual void sendMessage (const juce::MidiMessage& message) = 0;
        virtual void modeChanged (int mode, bool send) = 0;
        virtual void stepLengthChanged (int value, bool send) = 0;
        virtual void playbackModeChanged (int value) = 0;
        virtual void overdubModeChanged (int value) = 0;
        virtual void lengthChanged (int value, bool send) = 0;
        virtual void quantiseChanged (int value, bool send) = 0;
        virtual void stepsChanged (int steps, bool send) = 0;
    };

    enum SliderIndex
    {
        stepsSlider,
        stepLengthSlider,
        playbackModeSlider,
        overdubModeSlider,
        lengthSlider,
        quantiseSlider,
        numSliders
    };

    static constexpr int realtime = 0, stepSeq = 1;

    explicit SequencerControlPanel (int modelId);
    ~SequencerControlPanel() override;

    void setListener (Listener* newListener) { listener = newListener; }

    /** Shows the value; in Step Seq the listener hears the steps, not to be sent. */
    void setSteps (int steps);
    /** Shows the value; in Realtime the listener hears its steps as steps and length, not to be sent. */
    void setLength (int value);
    /** Selects the mode silently, shows its sliders and tells the listener, not to be sent. */
    void setMode (int mode);
    void setStepLength (int value) { show (stepLengthSlider, value); }
    void setPlaybackMode (int value) { show (playbackModeSlider, value); }
    void setOverdubMode (int value) { show (overdubModeSlider, value); }
    void setQuantise (int value) { show (quantiseSlider, value); }
    int getSteps() const { return (int) sliders[stepsSlider]->getValue(); }

    /** Shows a value on a slider without notification. */
    void show (SliderIndex index, double value) { sliders[index]->setValueAndText (value); }

    ParameterSlider& getSlider (SliderIndex index) { return *sliders[index]; }
    PresetEditor& getPresetEditor() { return presetEditor; }
    RadioGroup& getModeRadio() { return modeRadio; }
    juce::Button& getModeButton (int mode) { return *modeButtons[mode]; }
    int getShownMode() const { return modeRadio.getSelectedIndex(); }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void selectionChanged (RadioGroup* group, int index) override;
    void sendPresetEditorMessage (const juce::MidiMessage& message) override;

    void createSliders();
    /** Shows the sliders of the mode and hides the others. */
    void showSlidersOf (int mode);
    int lengthSteps() const;
    void layOutSmall();
    void layOutLarge();

    PresetEditor presetEditor;
    juce::OwnedArray<juce::TextButton> modeButtons; // before the radio, which may outlive them
    RadioGroup modeRadio;
    juce::OwnedArray<ParameterSlider> sliders;
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerControlPanel)
};
