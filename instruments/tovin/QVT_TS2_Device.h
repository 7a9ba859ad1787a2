#pragma once

#include "core/devices/QVT_Velto_Device.h"

/** The Tovin synthesizer 2.0 (model id 104), on the tree of `QVT_TS2_Tree_Factory`: its
    MIDI-channel report, 29 display rules and five display functions of its own. */
class QVT_TS2_Device : public QVT_Velto_Device
{
public:
    explicit QVT_TS2_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context = QVT_Midi_Context::system());

    /** After the 9-byte identity reply: a 16-byte message of type 0x25 is the application; an
        8-byte MIDI-channel reply as the second reply is the bootloader. */
    int identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected) override;
    bool silentInBootloader() override { return false; }

    const juce::var::NativeFunction osc1BankValueFunction;
    const juce::var::NativeFunction osc2BankValueFunction;
    const juce::var::NativeFunction oscModModeValueFunction;
    const juce::var::NativeFunction keybScaleValueFunction;
    const juce::var::NativeFunction keybRootValueFunction;
};
