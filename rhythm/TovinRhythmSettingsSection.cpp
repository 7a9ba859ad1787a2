#include "rhythm/TovinRhythmSettingsSection.h"

TovinRhythmSettingsSection::TovinRhythmSettingsSection (TovinRhythmSection& frame, int, juce::ValueTree deviceTree)
    : TovinRhythmPage (frame)
    , tree (std::move (deviceTree))
{
}

void TovinRhythmSettingsSection::setFirmwareVersions (const juce::String&, const juce::String&, bool) {}
