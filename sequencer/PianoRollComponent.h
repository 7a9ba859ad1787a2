#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The keyboard strip beside the steps grid: one row per visible note, lowest at the bottom, with
    the note's name on every C. It has no mouse handling; the note lane sets its rows. */
class PianoRollComponent : public juce::Component
{
public:
    PianoRollComponent (double lowestNote, double noteCount);

    void setVisibleNotes (int firstNote, int numNotes);

    double getLowestNote() const { return lowestNote; }
    double getNoteCount() const { return noteCount; }

    void paint (juce::Graphics& g) override;

private:
    void paintRow (juce::Graphics& g, int pitchClass, int note, float top, float height) const;

    double lowestNote;
    double noteCount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoRollComponent)
};
