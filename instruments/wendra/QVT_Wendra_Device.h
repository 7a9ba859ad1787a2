#pragma once

#include "core/devices/QVT_Velto_Device.h"

/** The Wendra (model id 120), on the tree of `QVT_Wendra_Tree_Factory`: its MIDI-channel and MPE
    reports, 32 display rules and four display functions of its own. */
class QVT_Wendra_Device : public QVT_Velto_Device
{
public:
    explicit QVT_Wendra_Device (juce::ValueTree deviceTree,
                                const QVT_Midi_Context& context = QVT_Midi_Context::system());

    /** After a 9- or 10-byte identity reply: a 121-byte message of type 0x10 is the application;
        an 8-byte MIDI-channel reply as the second reply is the bootloader. */
    int identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected) override;
    bool silentInBootloader() override { return false; }

    const juce::var::NativeFunction keyModeValueFunction;

    /** An integer, not a text: -24 .. 36. */
    const juce::var::NativeFunction transposeValueFunction;
    const juce::var::NativeFunction arpDivisionValueFunction;
    const juce::var::NativeFunction arpDirectionValueFunction;
};
