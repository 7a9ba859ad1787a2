#pragma once

#include "core/devices/QVT_Velto_Device.h"

/** The first Tovin synthesizer (model id 100), on the tree of `QVT_TS1_Tree_Factory`: the
    handshake, the firmware update and the instrument's MIDI-channel report, no parameter rules.
    Its bootloader does not answer, so a silent instrument counts as being in it. */
class QVT_TS1_Device : public QVT_Velto_Device
{
public:
    explicit QVT_TS1_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context = QVT_Midi_Context::system());

    /** The 8-byte identity reply first, then the 9-byte firmware version: the application. */
    int identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected) override;
    bool silentInBootloader() override { return true; }
};
