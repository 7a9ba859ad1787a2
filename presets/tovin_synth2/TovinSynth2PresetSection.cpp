#include "presets/tovin_synth2/TovinSynth2PresetSection.h"

#include "library/device/LocalTovinSynth2FileManager.h"

TovinSynth2PresetSection::TovinSynth2PresetSection (TovinSynth2Section& owner, int number)
    : TovinWendraPageOf (owner, "PRESETS", number)
    , localNames ([] (int bank) { return LocalTovinSynth2FileManager::open()->getPatchNames (bank); })
{
}

void TovinSynth2PresetSection::refreshLocalPatchNames()
{
    const auto names = localNames (shownLocalBank);
    localPresetNames.clear();
    for (int i = 0; i < localPresetCount; ++i)
        localPresetNames.add (names[i]);

    TovinWendraStandInPresetPage::refreshLocalPatchNames();
}
