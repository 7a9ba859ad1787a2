#pragma once

#include "instruments/tovin/state/TovinRhythm.h"

/** The program's one rhythm kit on its way to an instrument (152 bytes, 8 instruments of 19 values,
    instrument-major): `LocalRhythmFileManager::loadKit` fills it, the rhythm frame's kit sender
    sends it. Message thread only. */
extern TovinRhythm::Kit kitTransferBuffer;
