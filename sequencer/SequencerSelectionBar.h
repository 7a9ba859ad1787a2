#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The strip above the sequencer's lanes: a box choosing the lane shown, five buttons switching
    the note lane ("M") and the animation lanes ("1"-"4") on and off, an X that clears the chosen
    lane, Loop and Hold held while pressed, and the shown lane's own controls. Notes can be chosen
    in Step Seq only. It reports to the page, which sends. */
class SequencerSelectionBar : public juce::Component, private juce::Button::Listener, private juce::ComboBox::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** 0 the note lane, 1-4 animation lanes 1-4, as for the other operations. */
        virtual void showLane (int laneIndex) = 0;
        virtual void laneToggled (int laneIndex, bool on) = 0;
        virtual void xButtonClicked (int laneIndex) = 0;
        virtual void loopChanged (bool pressed) = 0;
        virtual void holdChanged (bool pressed) = 0;
    };

    static constexpr int numLanes = 5;
    /** Lane box ids: the lane index + 1. */
    static constexpr int notesId = 1, firstAnimationId = 2;

    /** Starts on Anim1, told to the listener asynchronously. */
    explicit SequencerSelectionBar (juce::Component* laneControl);
    ~SequencerSelectionBar() override;

    void setListener (Listener* newListener) { listener = newListener; }

    /** Hosts the shown lane's controls (null for none) in place of the previous ones. */
    void setLaneControl (juce::Component* control);
    juce::Component* getLaneControl() const { return laneControl; }

    /** Step Seq (1) chooses Notes; Realtime (0) leaves Notes for Anim1 and disables it. The box
        tells its change asynchronously. */
    void setSequencerMode (int mode);

    /** The lane buttons show the page's lane word, silently: "M" on with bit 4 set, lane k on with
        bit k - 1 clear. */
    void showLaneWord (int laneWord);

    int getSelectedLane() const { return laneBox.getSelectedId() - 1; }
    juce::ComboBox& getLaneBox() { return laneBox; }
    juce::Button& getXButton() { return xButton; }
    juce::Button& getLaneButton (int laneIndex) { return *laneButtons[laneIndex]; }
    juce::Button& getLoopButton() { return loopButton; }
    juce::Button& getHoldButton() { return holdButton; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    /** Reports a press or a release once, however often the button's look changes in between. */
    static bool followPress (juce::Button& button, bool& pressed);

    void layOutSmall();
    void layOutLarge();

    int mode = -1;
    juce::ComboBox laneBox;
    juce::TextButton xButton { "X" };
    juce::OwnedArray<juce::TextButton> laneButtons;
    juce::Component* laneControl = nullptr;
    juce::TextButton loopButton { "Loop" };
    bool loopPressed = false;
    juce::TextButton holdButton { "Hold" };
    bool holdPressed = false;
    Listener* listener = nullptr;
    /** The outlined sections, as laid out last. */
    juce::Array<juce::Rectangle<int>> sections;
    juce::Rectangle<int> separator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerSelectionBar)
};
