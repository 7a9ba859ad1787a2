#pragma once

#include "core/devices/QVT_Velto_Device.h"

/** The Tovin rhythm machine (model id 102), on the tree of `QVT_TR1_Tree_Factory`: identification
    and firmware update only; its editor reaches the instrument through its own SysEx. Its
    bootloader does not answer, so a silent instrument counts as being in it. */
class QVT_TR1_Device : public QVT_Velto_Device
{
public:
    explicit QVT_TR1_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context = QVT_Midi_Context::system());

    /** The 9-byte identity reply first, then the 9-byte firmware version: the application. */
    int identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected) override;
    bool silentInBootloader() override { return true; }
};
