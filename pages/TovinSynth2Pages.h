#pragma once

#include "pages/effects/TovinWendraFxPage.h"
#include "pages/envelopes/TovinWendraEnvelopePage.h"
#include "pages/filter/TovinWendraFilterPage.h"
#include "pages/lfo/TovinWendraLfoPage.h"
#include "pages/live/TovinSynth2LiveSection.h"
#include "pages/live/TovinWendraVoicePage.h"
#include "pages/modulation/TovinSynth2ModSection.h"
#include "pages/oscillator/TovinWendraOscPage.h"
#include "pages/settings/TovinSynth2SettingsSection.h"

class TovinSynth2Section;

// The Tovin synthesizer 2.0 editor's pages, in the frame's order; each sends with its page bit.

class TovinSynth2OscSection : public TovinWendraOscPage
{
public:
    TovinSynth2OscSection (TovinSynth2Section& owner, int number);
};

class TovinSynth2FilterSection : public TovinWendraFilterPage
{
public:
    TovinSynth2FilterSection (TovinSynth2Section& owner, int number);
};

class TovinSynth2FegSection : public TovinWendraEnvelopePage
{
public:
    TovinSynth2FegSection (TovinSynth2Section& owner, int number);
};

class TovinSynth2AegSection : public TovinWendraEnvelopePage
{
public:
    TovinSynth2AegSection (TovinSynth2Section& owner, int number);
};

/** The mod envelope has no depth here: its depth is a modulation route. */
class TovinSynth2MegSection : public TovinWendraEnvelopePage
{
public:
    TovinSynth2MegSection (TovinSynth2Section& owner, int number);
};

class TovinSynth2Lfo1Section : public TovinWendraLfoPage
{
public:
    TovinSynth2Lfo1Section (TovinSynth2Section& owner, int number);
};

class TovinSynth2Lfo2Section : public TovinWendraLfoPage
{
public:
    TovinSynth2Lfo2Section (TovinSynth2Section& owner, int number);
};

class TovinSynth2FxSection : public TovinWendraFxPage
{
public:
    TovinSynth2FxSection (TovinSynth2Section& owner, int number);
};

class TovinSynth2KeyboardSection : public TovinWendraVoicePage
{
public:
    TovinSynth2KeyboardSection (TovinSynth2Section& owner, int number);
};
