#pragma once

#include "editor/graphs/device/BuiltInWavetable.h"

/** Copies one bank of the built-in wavetable into a display's wave buffer (five waves of 1024
    samples, not owned) and applies the chosen wave modification to each wave. The buffer holds
    the last loaded bank as modified by the modification in force at that load. */
class WavetableBank
{
public:
    static constexpr int bufferSize = BuiltInWavetable::wavesPerBank * BuiltInWavetable::waveLength;
    static constexpr int maxModification = 32;

    /** Bank 0, no modification; copies nothing yet. */
    explicit WavetableBank (float* buffer);

    /** Clamps the number to 0..35 and loads that bank. */
    void setBank (int number);
    /** Clamps the amount to 0..32; loads the bank again when `reload` is set. */
    void setModification (int amount, bool reload);

    /** Copies the bank into the buffer, then modifies each of its waves. */
    void load();
    /** The copy alone. */
    void copyBank();
    /** Modifies the five waves already in the buffer. */
    void reapplyModification();

    int getBank() const { return bank; }
    int getModification() const { return modification; }

private:
    float* const buffer;
    int bank = 0;
    int modification = 0;
};
