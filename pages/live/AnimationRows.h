#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/WendraTextSlider.h"
#include "sequencer/VeltoSeqParamGraph.h"

#include <functional>

/** The four animation rows of the Wendra and Tovin synthesizer 2.0 live pages: per row a step
    graph bound to a target, a lane switch, "REC" and "CLEAR"; the bar length shared by all rows;
    "CLEAR NOTE", "MUTE", "HOLD" and "LOOP" with its blinking indicator. It sends control changes
    through `send` and follows the instrument's CC 67, 68, 71 and 80 to 83 whether or not it is
    shown. LOOP's latch is the rows' own: the frame hands the page's own CC 71 back while it goes
    out, and that echo is not taken as the instrument's. The models differ only in what `Model`
    holds. */
class AnimationRows : public RowGraphSection,
                      private VeltoSeqParamGraph::Listener,
                      private juce::Button::Listener,
                      private juce::Slider::Listener
{
public:
    static constexpr int rowCount = 4;
    using Send = std::function<void (const juce::MidiMessage&)>;

    struct Model
    {
        juce::StringArray targetNames;
        /** The controller a target animates, for a page whose user picks the targets: "-" is then
            never chosen, and the end of a drag sends CC 80 + row. Null where the page only shows them. */
        int (*targetController) (int target);
        /** LOOP's on colour every other blink (the family's accent). */
        juce::Colour blinkColour;
        bool showsClearNote;
    };

    /** Where the group sits in its page's grid: cells are (x, y, width, height) in grid units. */
    struct Placement
    {
        float left;        // the ANIM buttons and the shown row's controls start here
        float buttonsRow;  // ANIM 1 to 4, then CLEAR NOTE, MUTE, HOLD and LOOP
        float rowControls; // lane, REC, target, CLEAR, then the bar buttons
        float unit;        // width of one button
        float height;      // height of both rows
        float right;       // the first column of CLEAR NOTE and of the bar buttons
        float barsWidth;   // the four bar buttons share this width
        juce::Rectangle<float> graphs;
        /** Where a narrow page stacks the groups: CLEAR NOTE to LOOP from column 0 of this row,
            the bar buttons from column 0 of `barsRow`; below 0 they share the rows above. */
        float groupRow = -1.0f, barsRow = -1.0f;
    };

    /** Adds the group's controls to `page`, hidden; the blink timer comes from `timers`. */
    AnimationRows (juce::Component& page, QVT_Timer_Source& timers, Model model, Send send);
    ~AnimationRows() override;

    /** Takes CC 67, 68, 71 and 80 to 83; false for any other message. */
    bool follow (int controller, int value);

    /** Shows the group (editing) or hides it: only the selected row's controls show. */
    void showFor (bool editing);

    /** Places the group from a grid cell function (x, y, width, height in grid units). */
    void layOut (const std::function<juce::Rectangle<int> (float, float, float, float)>& cell, const Placement& where);

    /** Told after a click on a "REC" has set the others, before its message goes out. */
    void onRecClicked (std::function<void()> callback) { recClicked = std::move (callback); }

    /** The instrument's record state: "REC" of row r from bit r, without notification. */
    void showRecordBits (int bits);
    /** While the whole sequence records no row can be edited; otherwise a recording row's graph,
        target and "CLEAR" wait while its lane switch and "REC" stay usable. */
    void enableForRecording (bool recordingAll);

    /** The instrument's values: one step, or every step of a row. Steps beyond 63 are ignored. */
    void showStep (int row, int step, int value);
    void fillRow (int row, int value);
    /** A row as a sequence stores it: target, all 64 steps, lane switch. */
    void loadRow (int row, int target, const std::array<int, VeltoSeqParamGraph::maxSteps>& steps, bool laneOn);
    /** Bar length code 0 to 3 (1, 2, 4, 8 bars): its button lit, every graph that many steps. */
    void showBarLength (int code);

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
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void blink();
    void sendController (int controller, int value);
    void sendLoop (int value);
    void sendLaneBits();
    void showRow (int row, bool show);

    const Model model;
    const Send send;
    std::function<void()> recClicked;
    bool editing = false;
    int selectedAnimationRow = 0;
    bool holdActive = false, loopActive = false, sendingLoop = false;
    juce::uint8 loopBlinkCount = 0;
    juce::TextButton clearNoteButton { "CLEAR NOTE" }, muteButton { "MUTE" }, holdButton { "HOLD" },
        loopButton { "LOOP" };
    juce::OwnedArray<juce::TextButton> anims, lanes, recs, clears, bars;
    juce::OwnedArray<WendraTextSlider> targets;
    juce::OwnedArray<VeltoSeqParamGraph> graphs;
    std::unique_ptr<QVT_Timer_Source::Timer> blinkTimer;
};
