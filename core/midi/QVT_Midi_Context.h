#pragma once

#include "core/midi/QVT_Midi_Port_Layer.h"
#include "core/time/QVT_Clock.h"
#include "core/time/QVT_Timer_Source.h"

/** What the device core's MIDI classes talk to: the ports, the clock that paces sending, and the
    timers that scan and retry. The application uses `system()`; a test hands in virtual ports and a
    driven clock. The referenced objects must outlive every object given the context. */
struct QVT_Midi_Context
{
    /** Who hands queued messages to an output port. */
    enum class Sending
    {
        /** A send thread per output, as the application always has. */
        onSendThread,
        /** The sender, on the message thread: a message that is due leaves within its `send`, one
            not yet due when a timer from `timers` next finds it due, in the same order and at the
            same pace as from a send thread. For harnesses whose driven time alone must decide what
            happens: no thread's scheduling then moves anything, and nothing wakes a thread. */
        onCallersThread
    };

    QVT_Midi_Port_Layer& ports;
    QVT_Clock& clock;
    QVT_Timer_Source& timers;
    Sending sending = Sending::onSendThread;

    static QVT_Midi_Context system()
    {
        return { QVT_Midi_Port_Layer::system(), QVT_Clock::system(), QVT_Timer_Source::system() };
    }
};
