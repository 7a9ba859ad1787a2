#pragma once

#include "pages/effects/TovinWendraFxPage.h"
#include "pages/envelopes/TovinWendraEnvelopePage.h"
#include "pages/filter/TovinWendraFilterPage.h"
#include "pages/lfo/TovinWendraLfoPage.h"
#include "pages/live/TovinWendraVoicePage.h"
#include "pages/live/WendraLiveSection.h"
#include "pages/modulation/WendraModSection.h"
#include "pages/oscillator/TovinWendraOscPage.h"
#include "pages/settings/WendraSettingsSection.h"

class WendraSection;

// The Wendra editor's pages, in the frame's order; each sends with its page bit.

class WendraOscSection : public TovinWendraOscPage
{
public:
    WendraOscSection (WendraSection& owner, int number);
};

class WendraFilterSection : public TovinWendraFilterPage
{
public:
    WendraFilterSection (WendraSection& owner, int number);
};

class WendraFegSection : public TovinWendraEnvelopePage
{
public:
    WendraFegSection (WendraSection& owner, int number);
};

class WendraAegSection : public TovinWendraEnvelopePage
{
public:
    WendraAegSection (WendraSection& owner, int number);
};

class WendraMegSection : public TovinWendraEnvelopePage
{
public:
    WendraMegSection (WendraSection& owner, int number);
};

class WendraLfo1Section : public TovinWendraLfoPage
{
public:
    WendraLfo1Section (WendraSection& owner, int number);
};

class WendraLfo2Section : public TovinWendraLfoPage
{
public:
    WendraLfo2Section (WendraSection& owner, int number);
};

class WendraFxSection : public TovinWendraFxPage
{
public:
    WendraFxSection (WendraSection& owner, int number);
};

class WendraKeyboardSection : public TovinWendraVoicePage
{
public:
    WendraKeyboardSection (WendraSection& owner, int number);
};
