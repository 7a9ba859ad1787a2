#pragma once

#include "rhythm/TovinRhythmGridMarks.h"
#include "rhythm/TovinRhythmLiveRowSection.h"
#include "rhythm/TovinRhythmPage.h"

#include "instruments/tovin/state/TovinRhythm.h"

class LocalRhythmFileManager;
class TovinRhythmLiveSection;

/** The fill editor of the rhythm machine's live page: eight fill buttons over an 8 x 16 grid of
    the chosen fill. Choosing a fill first stores the edited one in the local library, then sends the
    new one as the fill pattern (at once, or at the bar's end when chosen in its last three steps)
    and shows it as playing for one bar. Edits stay in the grid: the instrument hears them when the
    fill is chosen again. */
class TovinRhythmLiveFillSection : public TovinRhythmPage, private juce::Button::Listener
{
public:
    static constexpr int trackCount = 8, fillCount = 8, stepCount = 16;
    static constexpr int fillQueueStep = 13;

    /** Built by the live page, which shows it in its fill view. */
    TovinRhythmLiveFillSection (TovinRhythmSection& frame, TovinRhythmLiveSection& livePage);
    ~TovinRhythmLiveFillSection() override;

    /** Only the step position (CC 119) counts here. */
    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Reads fill f from the library, sends it as the fill pattern and shows it playing. */
    void loadFill (int fill);

    /** A step of the grid changed: the chosen fill is edited. */
    void editStep (int track, int step, bool on);

    TovinRhythmLiveRowSection& getRow (int track) { return *liveRows[(size_t) track]; }
    juce::TextButton& getFillButton (int fill) { return *fillButtons[(size_t) fill]; }
    const juce::Label& getColumnHighlight (int column) const { return marks.columnHighlights[(size_t) column]; }

    int getSelectedFill() const { return selectedFill; }
    int getQueuedFill() const { return queuedFill; }
    bool isFillPlaying() const { return fillPlaying; }
    bool isModified (int fill) const { return fillModified[(size_t) fill]; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void showSteps();
    void storeChosenFill();
    void setRowColours (bool playing);

    LocalRhythmFileManager& library;

    std::array<std::unique_ptr<TovinRhythmLiveRowSection>, trackCount> liveRows;
    std::array<std::unique_ptr<juce::TextButton>, fillCount> fillButtons;
    TovinRhythmGridMarks marks;

    TovinRhythm::StepFlags fillSteps {};
    std::array<bool, fillCount> fillModified {};
    bool fillPlaying = false;
    int selectedFill = 0;
    int currentStep = 0;
    int queuedFill = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinRhythmLiveFillSection)
};
