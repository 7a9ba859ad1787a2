#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

#include "frames/ZelkaDravikFrames.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"

ZelkaDravikPresetPage::ZelkaDravikPresetPage (ZelkaDravikFrame& frame, int deviceIndex)
    : ZelkaDravikPage (frame, deviceIndex, {}, "Preset Manager")
{
    addAndMakeVisible (presetList);
}

void ZelkaDravikPresetPage::setPresetName (int type, const juce::String& name, int bank, int number)
{
    names[{ type, bank, number }] = name;
}

juce::String ZelkaDravikPresetPage::getPresetName (int type, int bank, int number) const
{
    const auto found = names.find ({ type, bank, number });
    return found != names.end() ? found->second : juce::String();
}

void ZelkaDravikPresetPage::selectCurrentBank()
{
    if (const auto* state = getFrame().getModelState())
        shownBank = state->patchBank;
}

void ZelkaDravikPresetPage::resized()
{
    presetList.setBounds (getLocalBounds().reduced (6).withTrimmedTop (getHeight() / 6));
}
