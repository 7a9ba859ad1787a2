#pragma once

#include "presets/tovin_synth2/TovinSynth2DragDropButtons.h"
#include "presets/tovin_wendra/LocalBankList.h"

class TovinSynth2PresetSection;

/** The Tovin synthesizer 2.0's local patch bank column; its banks always offer their menu. */
class TovinSynth2LocalBankSection : public LocalBankList<TovinSynth2DragDropBankButton, TovinSynth2PresetSection>
{
public:
    TovinSynth2LocalBankSection (TovinSynth2PresetSection& owningPage, int /*kind*/, int numBanks)
        : LocalBankList (owningPage, numBanks)
    {
    }

    void setPopupMenuEnabled (bool) { LocalBankList::setPopupMenuEnabled (true); }

    /** The inner button of the bank at `index` (clamped as `getBank`), or null. */
    juce::TextButton* getBankButton (int index) const
    {
        auto* bank = getBank (index);
        return bank != nullptr ? &bank->getButton() : nullptr;
    }
};
