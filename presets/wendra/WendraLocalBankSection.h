#pragma once

#include "presets/tovin_wendra/LocalBankList.h"
#include "presets/wendra/WendraDragDropButtons.h"

class WendraPresetSection;

/** The Wendra's local patch or sequence bank column. */
class WendraLocalBankSection : public LocalBankList<WendraDragDropBankButton, WendraPresetSection>
{
public:
    /** `kind` (0 patches, 1 sequences) only tells the reader which list this is. */
    WendraLocalBankSection (WendraPresetSection& owningPage, int /*kind*/, int numBanks)
        : LocalBankList (owningPage, numBanks)
    {
    }

    WendraDragDropBankButton* getBankButton (int index) const { return getBank (index); }
};
