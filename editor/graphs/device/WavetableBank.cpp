/*
 * Fills a caller's sample buffer from constant wave data and modifies it in place. Loading starts
 * from a fresh copy, so successive modification amounts do not pile up.
 */
#include "editor/graphs/device/WavetableBank.h"

#include "editor/graphs/device/WaveModification.h"

#include <algorithm>
#include <cstring>

WavetableBank::WavetableBank (float* bufferToFill)
    : buffer (bufferToFill)
{
}

void WavetableBank::setBank (int number)
{
    bank = std::clamp (number, 0, BuiltInWavetable::numBanks - 1);
    load();
}

void WavetableBank::setModification (int amount, bool reload)
{
    modification = std::clamp (amount, 0, maxModification);

    if (reload)
        load();
}

void WavetableBank::load()
{
    copyBank();
    reapplyModification();
}

void WavetableBank::copyBank() { std::memcpy (buffer, BuiltInWavetable::bank (bank), sizeof (float) * bufferSize); }

// Works on whatever the buffer holds, so calling it again without copyBank() in between modifies
// already modified samples.
void WavetableBank::reapplyModification()
{
    for (int w = 0; w < BuiltInWavetable::wavesPerBank; ++w)
        modifyWave (buffer + w * BuiltInWavetable::waveLength, modification);
}
