#pragma once

#include "instruments/zelka_dravik/QVT_Zelka_Dravik_Device.h"

/** The Zelka 8 (model id 24), on the tree of `QVT_Zelka_Tree_Factory`. Besides the base display
    functions it has two of its own, and it replays the firmware version ahead of the other
    messages collected during the handshake. */
class QVT_Zelka_Device : public QVT_Zelka_Dravik_Device
{
public:
    explicit QVT_Zelka_Device (juce::ValueTree deviceTree,
                               const QVT_Midi_Context& context = QVT_Midi_Context::system());

    /** Every 9-byte firmware-version message first, then the whole batch (those included) in order,
        so the version is known before anything that depends on it is handled. */
    void handleMessages (juce::Array<juce::MidiMessage>& messages) override;

    /** `OscModMode`: "Phase Mod" .. "Sync RM", 16 values each. */
    const juce::var::NativeFunction oscModModeValueFunction;

    /** `OscSpread`: the value itself up to 63, then an interval per 8 values. */
    const juce::var::NativeFunction oscSpreadValueFunction;
};
