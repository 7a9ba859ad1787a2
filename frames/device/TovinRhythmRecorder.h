#pragma once

#include "instruments/tovin/state/TovinRhythm.h"

/** Keeps the rhythm machine's state object in step with the control changes that pass the editor,
    sent or received: step changes into the pattern of the data set shown, the track select, and kit
    values into the selected sound or, after CC 95 = 127, into all eight. */
class TovinRhythmRecorder
{
public:
    /** The parts of the state object a control change can write. */
    struct Target
    {
        TovinRhythm::Kit& kit;
        TovinRhythm::StepFlags& steps; // of the data set shown
        juce::uint8& currentTrack;

        static Target of (TovinRhythm& state);
    };

    void record (const juce::MidiMessage& controlChange, Target target) const;

    /** CC 95: 0-7 choose one sound, 127 all eight; other values change nothing. */
    void selectTrack (int value);

    int getSelectedTrack() const { return selectedTrack; }
    bool isAllTracks() const { return allTracks; }

private:
    void recordForAllTracks (int controller, int value, TovinRhythm::Kit& kit) const;

    int selectedTrack = 0;
    bool allTracks = false;
};
