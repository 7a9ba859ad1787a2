/*
 * Declares a distinct page class for each sound section of the editor, on top of page bases shared
 * by section kind. The classes add only a constructor taking the owning frame and a number, so
 * behaviour is changed in the bases. Including this header also brings in the live, modulation and
 * settings pages.
 */
#pragma once

#include "pages/live/TovinSynth2LiveSection.h"
#include "pages/modulation/TovinSynth2ModSection.h"
#include "pages/settings/TovinSynth2SettingsSection.h"
#include "pages/tovin_wendra/TovinWendraEnvelopePage.h"
#include "pages/tovin_wendra/TovinWendraFilterPage.h"
#include "pages/tovin_wendra/TovinWendraFxPage.h"
#include "pages/tovin_wendra/TovinWendraLfoPage.h"
#include "pages/tovin_wendra/TovinWendraOscPage.h"
#include "pages/tovin_wendra/TovinWendraPageOf.h"
#include "pages/tovin_wendra/TovinWendraVoicePage.h"

// A forward declaration is enough, since the constructors below only take the frame by reference.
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

// This class and the next two share one envelope base, so a change in TovinWendraEnvelopePage
// reaches all three.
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

// Both LFO pages share one base; they stay separate types, so each constructor can set up its own
// page.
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
