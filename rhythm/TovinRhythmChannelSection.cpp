#include "rhythm/TovinRhythmChannelSection.h"

TovinRhythmChannelSection::TovinRhythmChannelSection (TovinRhythmMixerSection& mixerToUse,
                                                      TovinRhythmSection& frameToUse, int trackNumber)
    : mixer (mixerToUse)
    , frame (frameToUse)
    , track (trackNumber)
{
}
