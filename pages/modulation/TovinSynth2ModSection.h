#pragma once

#include "editor/controls/WendraTextSlider.h"
#include "pages/modulation/TovinWendraModSection.h"

class TovinSynth2Section;

/** The Tovin synthesizer 2.0's modulation matrix: slot i has the fixed source i, shown on a
    disabled text slider, and its destination box offers what that source may reach. The
    instrument's per-source depths are not read back: on this model CC 37 and 48 also carry the
    oscillator banks, so they would show bank values as depths. */
class TovinSynth2ModSection : public TovinWendraModSection
{
public:
    TovinSynth2ModSection (TovinSynth2Section& owner, int number);

    WendraTextSlider& getSourceSelector (int slot) { return *sourceSelectors[slot]; }

private:
    juce::Component& sourceSelector (int slot) override { return *sourceSelectors[slot]; }
    int sourceOf (int slot) const override { return slot; }

    juce::OwnedArray<WendraTextSlider> sourceSelectors;
};
