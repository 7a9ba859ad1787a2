#pragma once

#include "pages/TovinWendraFamilyPages.h"
#include "pages/live/WendraLiveSection.h"
#include "pages/modulation/WendraModSection.h"
#include "pages/settings/WendraSettingsSection.h"

class WendraSection;

// The Wendra editor's shaping pages, from the family's table.

extern const TovinWendraPageSet wendraPageSet;
using WendraPages = TovinWendraFamilyPages<WendraSection, wendraPageSet>;
