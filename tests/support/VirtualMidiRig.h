#pragma once

#include "ManualClock.h"
#include "core/midi/QVT_Midi_Context.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"

/** In-process MIDI ports and driven time, handed to the device core as one context. Declare it
    before every device, detector or instrument that uses it, so it outlives them. */
struct VirtualMidiRig
{
    QVT_Virtual_Midi_Port_Layer ports;
    ManualClock clock;

    QVT_Midi_Context context() { return { ports, clock, clock }; }
};
