#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/WendraTextSlider.h"
#include "sequencer/VeltoSeqParamGraph.h"

#include <functional>

/** The live page's four animation rows: per row a step graph bound to a target, a lane switch,
    "REC" and "CLEAR"; the bar length shared by all rows; "CLEAR NOTE", "MUTE", "HOLD" and "LOOP"
    with its blinking indicator. It sends control changes through `send` and follows the
    instrument's CC 67, 68, 71 and 80 to 83 whether or not it is shown. */
class TovinSynth2AnimationRows : public RowGraphSection,
                                 private VeltoSeqParamGraph::Listener,
                                 private juce::Button::Listener
{
public:
    static constexpr int rowCount = 4;
    using Send = std::function<void (const juce::MidiMessage&)>;

    /** Adds the group's controls to `page`, hidden; the blink timer comes from `timers`. */
    TovinSynth2AnimationRows (juce::Component& page, QVT_Timer_Source& timers, Send send);
    ~TovinSynth2AnimationRows() override;

    /** Takes CC 67, 68, 71 and 80 to 83; false for any other message. */
    bool follow (int controller, int value);

    /** Shows the group (editing) or hides it: only the selected row's controls show. */
    void showFor (bool editing);

    /** Places the group from a grid cell function (x, y, width, height in grid units). */
    void layOut (const std::function<juce::Rectangle<int> (float, float, float, float)>& cell, bool small);

    void setStepValue (int step, int value) override;

    VeltoSeqParamGraph& graph (int row) { return *graphs[row]; }
    WendraTextSlider& target (int row) { return *targets[row]; }
    juce::TextButton& lane (int row) { return *lanes[row]; }
    juce::TextButton& rec (int row) { return *recs[row]; }
    juce::TextButton& clear (int row) { return *clears[row]; }
    juce::TextButton& bar (int index) { return *bars[index]; }
    juce::TextButton& anim (int row) { return *anims[row]; }
    juce::TextButton& mute() { return muteButton; }
    juce::TextButton& hold() { return holdButton; }
    juce::TextButton& loop() { return loopButton; }
    juce::TextButton& clearNote() { return clearNoteButton; }
    bool isLoopActive() const { return loopActive; }
    bool isBlinking() const { return blinkTimer->isRunning(); }
    int selectedRow() const { return selectedAnimationRow; }

private:
    void stepValueChanged (VeltoSeqParamGraph* graph, int step, int value) override;
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button* button) override;
    void blink();
    void sendController (int controller, int value);
    void sendLaneBits();
    void showRow (int row, bool show);
    void setBarLength (int index);

    const Send send;
    bool editing = false;
    int selectedAnimationRow = 0;
    bool holdActive = false, loopActive = false;
    juce::uint8 loopBlinkCount = 0;
    juce::TextButton clearNoteButton { "CLEAR NOTE" }, muteButton { "MUTE" }, holdButton { "HOLD" }, loopButton { "LOOP" };
    juce::OwnedArray<juce::TextButton> anims, lanes, recs, clears, bars;
    juce::OwnedArray<WendraTextSlider> targets;
    juce::OwnedArray<VeltoSeqParamGraph> graphs;
    std::unique_ptr<QVT_Timer_Source::Timer> blinkTimer;
};
