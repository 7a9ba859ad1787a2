#pragma once

#include "pages/modulation/TovinSynth2ModSection.h"
#include "pages/settings/TovinSynth2SettingsSection.h"
#include "pages/tovin_wendra/TovinWendraPageOf.h"

class TovinSynth2Section;

// The Tovin synthesizer 2.0 editor's pages, in the frame's order; each sends with its page bit.

class TovinSynth2OscSection : public TovinWendraPageOf<TovinSynth2Section>
{
public:
    TovinSynth2OscSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "OSCILLATORS", number) {}
};

class TovinSynth2FilterSection : public TovinWendraPageOf<TovinSynth2Section>
{
public:
    TovinSynth2FilterSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "FILTER", number) {}
};

class TovinSynth2FegSection : public TovinWendraPageOf<TovinSynth2Section>
{
public:
    TovinSynth2FegSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "FILTER ENVELOPE", number) {}
};

class TovinSynth2AegSection : public TovinWendraPageOf<TovinSynth2Section>
{
public:
    TovinSynth2AegSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "AMP ENVELOPE", number) {}
};

class TovinSynth2MegSection : public TovinWendraPageOf<TovinSynth2Section>
{
public:
    TovinSynth2MegSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "MOD ENVELOPE", number) {}
};

class TovinSynth2Lfo1Section : public TovinWendraPageOf<TovinSynth2Section, TovinWendraStandInLfoPage>
{
public:
    TovinSynth2Lfo1Section (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "LFO 1", number) {}
};

class TovinSynth2Lfo2Section : public TovinWendraPageOf<TovinSynth2Section, TovinWendraStandInLfoPage>
{
public:
    TovinSynth2Lfo2Section (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "LFO 2", number) {}
};

class TovinSynth2FxSection : public TovinWendraPageOf<TovinSynth2Section, TovinWendraStandInFxPage>
{
public:
    TovinSynth2FxSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "EFFECTS", number) {}
};

class TovinSynth2KeyboardSection : public TovinWendraPageOf<TovinSynth2Section>
{
public:
    TovinSynth2KeyboardSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "VOICE", number) {}
};

/** The live page: it names the scales the instrument assigns and leaves its animation edit mode
    when the frame shows it. */
class TovinSynth2LiveSection : public TovinWendraPageOf<TovinSynth2Section>
{
public:
    TovinSynth2LiveSection (TovinSynth2Section& owner, int number) : TovinWendraPageOf (owner, "LIVE", number) {}

    /** A scale assignment (type 0x24) renames the frame's scale slider: "Custom" and the seven
        scales assigned. */
    void setUiVal (const juce::MidiMessage& message, int source) override;

    void exitAnimationEditMode() { ++animationEditExits; }
    int getAnimationEditExits() const { return animationEditExits; }

private:
    int animationEditExits = 0;
};
