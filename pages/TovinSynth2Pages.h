#pragma once

#include "pages/TovinWendraFamilyPages.h"
#include "pages/live/TovinSynth2LiveSection.h"
#include "pages/modulation/TovinSynth2ModSection.h"
#include "pages/settings/TovinSynth2SettingsSection.h"

class TovinSynth2Section;

// The Tovin synthesizer 2.0 editor's shaping pages, from the family's table.

extern const TovinWendraPageSet tovinSynth2PageSet;
using TovinSynth2Pages = TovinWendraFamilyPages<TovinSynth2Section, tovinSynth2PageSet>;
