#pragma once

#include <juce_core/juce_core.h>

/** The numbers of the Zelka and Dravik oscillator pages, shared by the twins of both families:
    how a control's value becomes the controller value the instrument holds, and back. Integer
    conversions truncate toward zero; the fine rules compute in single precision, as the
    instruments' own editors round. */
namespace OscillatorTables
{
/** Coarse tune: 49 semitone steps (24 = no transposition) on the controller's 0..127. */
inline constexpr int tuneSteps = 49;
inline constexpr int tuneCentre = 24;
int tuneToController (int step);
/** The largest step whose controller value is at most `value`: each step owns a band. */
int tuneFromController (int value);

/** Fine tune of the 8-voice models: -100..100 onto 0..126. */
int fineToController (double value);
/** What the knob shows for a controller value (it may lie past the knob's range: 127 gives 101). */
int fineFromController (int value);

/** Fine tune of the 5S models: -49..50 onto 14..113. */
int fiveSFineToController (double value);
int fiveSFineFromController (int value);

/** Mix and glide: -63..64 onto 0..127. */
inline int bipolarToController (double value) { return (int) value + 63; }
inline int bipolarFromController (int value) { return value - 63; }

/** The Zelka cross-modulation modes: eight, spread over the controller in steps of 18. */
const juce::StringArray& zelkaModeNames();
int modeToController (int mode);
/** Bands of 15.875; 127 is held at the last mode. */
int modeFromController (int value);

/** The text of the Zelka spread knob: a number up to 63, then eight chords of eight values. */
juce::String spreadText (int value);

/** The wave banks of a Zelka oscillator as the firmware offers them. Banks below `threshold` are
    wavetables; the four further sources (noise, pulse) follow on "Bank2" only. */
struct BankRange
{
    int threshold; // 36 from firmware 2.6 (and on the 5S), 24 before
    int lastBank1() const { return threshold - 1; }
    int lastBank2() const { return threshold + extraSources - 1; }

    /** Entries of `oscillatorWaveNames` shown at "Bank2" position i. */
    int nameIndexOfBank2 (int position) const;

    /** CC 63: wavetables as they are, the further sources always as 123..126. */
    int bank2ToController (int position) const;
    /** Incoming CC 63: 127 the last entry, 123..126 the four sources, else the value held below
        them. */
    int bank2FromController (int value) const;

    /** The wave display of a bank: a wavetable (mode 0) or a further source's picture (2..5). */
    struct Display
    {
        int waveNumber;
        int mode;
    };
    Display displayOf (int position) const;

    static constexpr int extraSources = 4;
    static constexpr int firstExtraSourceName = 36;
};

inline constexpr BankRange currentBanks { 36 };
inline constexpr BankRange olderBanks { 24 };

/** The Dravik oscillator models: 40, each with the captions of its two parameters. */
struct DravikModel
{
    const char* name;
    const char* parameterA;
    const char* parameterB;
};

inline constexpr int dravikModelCount = 40;
const DravikModel* dravikModel (int index); // nullptr outside the table
juce::StringArray dravikModelNames();
} // namespace OscillatorTables
