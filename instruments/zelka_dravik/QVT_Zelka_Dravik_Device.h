#pragma once

#include "core/devices/QVT_Velto_Device.h"

/** What the Zelka and Dravik devices, 8 and 5S alike, share: the handshake classification and the
    four SysEx handlers that keep `MidiChannel`, `MPE` and the variant letter (`Suffix`) of the
    tree in step with the instrument. A model class adds its updater and its display rules. */
class QVT_Zelka_Dravik_Device : public QVT_Velto_Device
{
public:
    int identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected) override;
    bool silentInBootloader() override { return false; }

protected:
    /** The 8 models know the variants M and X; the 5S models know S, and register the variant
        handler after the MPE handler. */
    enum class Family
    {
        eight,
        fiveS
    };

    QVT_Zelka_Dravik_Device (juce::ValueTree deviceTree, UpdaterMaker makeUpdater, Family family,
                             const QVT_Midi_Context& context);
};
