#pragma once

#include "pages/tovin_wendra/TovinWendraPageOf.h"
#include "presets/tovin_wendra/TovinWendraStandInPresetPage.h"

#include <functional>

class TovinSynth2Section;

/** The Tovin synthesizer 2.0's preset page: its patch banks on the instrument and the eight
    patches of the shown local bank. */
class TovinSynth2PresetSection : public TovinWendraPageOf<TovinSynth2Section, TovinWendraStandInPresetPage>
{
public:
    /** The names of a local bank; by default read from the shared local library. */
    using LocalNames = std::function<juce::StringArray (int bank)>;

    TovinSynth2PresetSection (TovinSynth2Section& owner, int number);

    /** The eight local preset buttons take the shown local bank's names, empty where it has fewer. */
    void refreshLocalPatchNames();
    void updateLayoutMode() { bump (layoutUpdates); }

    void setLocalNames (LocalNames source) { localNames = std::move (source); }

    const juce::StringArray& getLocalPresetNames() const { return localPresetNames; }
    int getLayoutUpdates() const { return layoutUpdates; }

    static constexpr int localPresetCount = 8;

private:
    LocalNames localNames;
    int shownLocalBank = 0;
    juce::StringArray localPresetNames;
    int layoutUpdates = 0;
};
