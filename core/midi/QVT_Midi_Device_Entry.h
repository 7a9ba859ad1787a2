#pragma once

#include "core/midi/QVT_Midi_Port_Layer.h"

#include <juce_data_structures/juce_data_structures.h>

/** One detected port pair: the cleaned port name and the input and output (cleaned name and the
    platform's identifier each); a half pair leaves the missing side's strings empty. */
struct QVT_Midi_Device_Entry
{
    QVT_Midi_Device_Entry() = default;
    QVT_Midi_Device_Entry (const juce::String& name, const juce::MidiDeviceInfo& input,
                           const juce::MidiDeviceInfo& output);

    /** True when all five strings are equal (exact, case-sensitive). */
    bool operator== (const QVT_Midi_Device_Entry& other) const;
    bool operator!= (const QVT_Midi_Device_Entry& other) const { return !operator== (other); }

    /** Whether the ports named by the tree's `InputUUID` and `OutputUUID` both open now; writes the
        answer into the tree's `Available` ("True" or "False") and closes the ports again. */
    static bool pollDevice (juce::ValueTree& tree, QVT_Midi_Port_Layer& ports = QVT_Midi_Port_Layer::system());

    /** A plug-in stub for this pair, with `Available` polled from the ports. */
    static juce::ValueTree createStubTree (const QVT_Midi_Device_Entry& entry,
                                           QVT_Midi_Port_Layer& ports = QVT_Midi_Port_Layer::system());

    juce::String name;
    juce::MidiDeviceInfo input;
    juce::MidiDeviceInfo output;
};
