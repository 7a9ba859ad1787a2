#pragma once

#include "core/midi/QVT_Midi_Port_Layer.h"
#include "core/time/QVT_Clock.h"
#include "core/time/QVT_Timer_Source.h"

/** What the device core's MIDI classes talk to: the ports, the clock that paces sending, and the
    timers that scan and retry. The application uses `system()`; a test hands in virtual ports and a
    driven clock. The referenced objects must outlive every object given the context. */
struct QVT_Midi_Context
{
    QVT_Midi_Port_Layer& ports;
    QVT_Clock& clock;
    QVT_Timer_Source& timers;

    static QVT_Midi_Context system()
    {
        return { QVT_Midi_Port_Layer::system(), QVT_Clock::system(), QVT_Timer_Source::system() };
    }
};
