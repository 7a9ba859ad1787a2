#pragma once

// The envelope and LFO pages of the four Zelka and Dravik editors, as their frames build them.
#include "pages/envelopes/ZelkaDravikEnvelopePage.h"
#include "pages/lfo/DravikLfoPages.h"
#include "pages/lfo/ZelkaLfoPages.h"
