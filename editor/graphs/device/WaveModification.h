#pragma once

/** The 32 wave modifications of the wavetable displays (holds, amplitude steps, resampling,
    low-pass filters, folds, phase warps, rectifiers, overdrive), each transforming one
    1024-sample wave in place. The modes that must read the wave as it was while they overwrite it
    work from one process-wide scratch wave, so modifications run on the message thread only. */
namespace WaveModification
{
constexpr int numModes = 32;
constexpr int waveLength = 1024;

/** Sine tables of 1024 entries, to six decimals: a whole cycle and a half cycle. */
const float* sineTable();
const float* halfSineTable();

/** Interpolated read of a 1024-entry table at `position` (in samples), the index taken modulo
    1024; a negative position reads with a negative fraction between the same two entries. */
float readTable (const float* table, float position);

/** Clears the scratch wave, as at program start. Tests only. */
void resetScratchWaveForTesting();
} // namespace WaveModification

/** Transforms the 1024 samples of `wave` by modification `mode`; 0 and numbers outside 1 to 32
    leave it as it is. */
void modifyWave (float* wave, int mode);
