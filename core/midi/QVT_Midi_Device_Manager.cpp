/*
 * Registers as listener before the scanning starts, and runs beforeRefresh while the detector
 * still holds its stored pairs.
 */
#include "core/midi/QVT_Midi_Device_Manager.h"

QVT_Midi_Device_Manager::QVT_Midi_Device_Manager (bool detect, const QVT_Midi_Context& context)
    : detector (context)
{
    if (detect)
    {
        detector.addListener (this);
        detector.start (scanIntervalMs);
    }
}

void QVT_Midi_Device_Manager::refresh()
{
    beforeRefresh();
    detector.refresh();
}
