/*
 * Sets up the first Tovin synthesizer's device with its updater and a channel-report handler, and
 * recognises the instrument from its replies by a fixed rule.
 */
#include "instruments/tovin/QVT_TS1_Device.h"

#include "core/devices/QVT_Device_Handlers.h"
#include "core/devices/QVT_Identify_Rules.h"
#include "updates/engine/QVT_Model_Updaters.h"

QVT_TS1_Device::QVT_TS1_Device (juce::ValueTree deviceTree, const QVT_Midi_Context& context)
    : QVT_Velto_Device (deviceTree, updaterOf<QVT_TS1_Updater>(), context)
{
    // This instrument reports its channel as 1 to 16 already.
    getValueIO().addComplexMessageHandler (QVT_Device_Handlers::midiChannel (getDiscovery(), 0));
}

int QVT_TS1_Device::identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected)
{
    // Built on the first call and shared by later ones, so it holds constants only.
    static const QVT_Identify::FirstReplyRule rule { { 8 }, 9, 0x09, false };
    return QVT_Identify::byFirstReply (rule, message, collected);
}
