#pragma once

#include "pages/modulation/TovinWendraModSection.h"

class WendraSection;

/** The Wendra's modulation matrix: the user picks each slot's source, which goes out alone; the
    slot's destination box and depth knob follow once the instrument reports the source. The
    instrument's per-source depths are shown. */
class WendraModSection : public TovinWendraModSection
{
public:
    WendraModSection (WendraSection& owner, int number);

    juce::ComboBox& getSourceBox (int slot) { return *sourceBoxes[slot]; }

    /** Empties the slot's destination box; `enabled` refills it for the slot's source and enables
        it and the depth knob, else both are disabled and the box shows its slot number. */
    void updateDestinationList (bool enabled, int slot);

private:
    juce::Component& sourceSelector (int slot) override { return *sourceBoxes[slot]; }
    int sourceOf (int slot) const override;
    void showSource (int slot, int source) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    juce::OwnedArray<juce::ComboBox> sourceBoxes;
};
