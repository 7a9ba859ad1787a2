#pragma once

#include "editor/controls/TovinImageButton.h"
#include "editor/framework/HeldNotes.h"
#include "rhythm/TovinRhythmGridMarks.h"
#include "rhythm/TovinRhythmPage.h"
#include "rhythm/TovinRhythmRowSection.h"
#include "rhythm/TovinRhythmSaveHold.h"

class LocalRhythmFileManager;

/** The rhythm machine's pattern page: eight step rows under the playing step's column, sixteen
    pattern slots (a click selects, a two-second hold saves), eight track buttons, and eight pads
    whose role six mode buttons choose: play the track (TRIGGER, INPUT), solo or mute it, choose a
    kit, or send a fill of the local library as the fill pattern, shown until the bar ends. The
    small layout adds track arrows, a track list and a zoom on the chosen track's row. */
class TovinRhythmPatternSection : public TovinRhythmPage, private juce::Button::Listener
{
public:
    static constexpr int trackCount = 8, patternCount = 16, stepCount = 16;
    static constexpr int chaseMs = 30;
    static constexpr int fillQueueStep = 13; // a fill chosen from this step on waits for the bar's end

    enum Mode
    {
        triggerMode,
        inputMode,
        soloMode,
        muteMode,
        kitMode,
        fillMode,
        modeCount
    };

    explicit TovinRhythmPatternSection (TovinRhythmSection& frame);
    ~TovinRhythmPatternSection() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The rows show the step copy of the data set the instrument's state names. */
    void refreshRowsFromDevice();

    /** Sends fill f as the fill pattern and shows it. */
    void loadFill (int fill);

    /** Bright rows for the tracks that sound, dim for the muted and, while any is soloed, the others. */
    void updateRowColours();

    TovinRhythmRowSection& getRow (int track) { return *rows[(size_t) track]; }
    juce::TextButton& getPatternButton (int pattern) { return *patternButtons[(size_t) pattern]; }
    juce::TextButton& getTrackSelectButton (int track) { return *trackSelectButtons[(size_t) track]; }
    juce::TextButton& getPad (int track) { return *trackPads[(size_t) track]; }
    juce::TextButton& getModeButton (Mode which) { return *modeButtons[(size_t) which]; }
    juce::TextButton& getZoomButton() { return zoomButton; }
    juce::TextButton& getTrackNumberButton() { return trackNumberButton; }
    juce::Button& getUpButton() { return upButton; }
    juce::Button& getDownButton() { return downButton; }
    const juce::Label& getColumnHighlight (int column) const { return marks.columnHighlights[(size_t) column]; }
    const juce::Label& getStepNumberLabel (int column) const { return stepNumberLabels[(size_t) column]; }
    const juce::Label& getRowHighlight (int track) const { return rowHighlights[(size_t) track]; }

    int getSelectedTrack() const { return selectedTrack; }
    int getCurrentPattern() const { return currentPattern; }
    int getPlayingFill() const { return playingFill; }
    int getQueuedFill() const { return queuedFill; }
    Mode getMode() const { return mode; }

    /** Whether the animation page lies over this page: in the small layout its lane buttons then
        take this page's top row, which hides so they alone take the clicks there. */
    void setUnderAnimationPage (bool under);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void addControls();
    void applyMode (Mode newMode);
    void selectTrack (int track);
    void stepTrack (int step);
    void showSelection (bool visible);
    void setZoom (bool on);
    void pressPad (int pad);
    void releasePad (int pad);
    void stepReported (int step);
    void endFill();
    void savePattern (int slot);
    void lightPattern (int slot);
    int padOf (const juce::Component* component) const;
    int patternButtonOf (const juce::Component* component) const;
    int soloMuteValue (int track) const;

    void layOutNormal();
    void layOutSmall();

    LocalRhythmFileManager& library;

    int currentPattern = 0;
    int currentKit = 0;
    int selectedTrack = 0;
    int currentStep = 0;
    int playingFill = -1;
    int queuedFill = -1;
    bool suppressPatternClick = false;
    bool underAnimationPage = false;
    Mode mode = triggerMode;
    std::array<bool, trackCount> soloFlags {}, muteFlags {};

    juce::Label trackCaption, patternCaption;
    std::array<juce::Label, stepCount> stepNumberLabels;
    std::array<std::unique_ptr<juce::TextButton>, patternCount> patternButtons;
    std::array<std::unique_ptr<TovinRhythmRowSection>, trackCount> rows;
    std::array<juce::Label, trackCount> rowHighlights;
    TovinRhythmGridMarks marks;
    std::array<std::unique_ptr<juce::TextButton>, trackCount> trackSelectButtons, trackPads;
    std::array<std::unique_ptr<juce::TextButton>, modeCount> modeButtons;
    juce::TextButton zoomButton { "ZOOM +" };
    TovinImageButton downButton, upButton;
    juce::TextButton trackNumberButton { "1" };
    TovinRhythmSaveHold saveHold;
    HeldNotes heldNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmPatternSection)
};
