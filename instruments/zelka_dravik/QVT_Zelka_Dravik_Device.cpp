/*
 * Registers the SysEx handlers common to both families and forwards handshake classification to
 * the shared identify rules. Handlers are added once, in the constructor, in an order that depends
 * on the family; the settings dump handler comes last for both.
 */
#include "instruments/zelka_dravik/QVT_Zelka_Dravik_Device.h"

#include "core/devices/QVT_Device_Handlers.h"
#include "core/devices/QVT_Identify_Rules.h"

namespace
{
constexpr int zelkaDravikMpeSettingType = 0x25;
} // namespace

QVT_Zelka_Dravik_Device::QVT_Zelka_Dravik_Device (juce::ValueTree deviceTree, UpdaterMaker updaterMaker, Family family,
                                                  const QVT_Midi_Context& context)
    : QVT_Velto_Device (deviceTree, updaterMaker, context)
{
    using namespace QVT_Device_Handlers;
    // Taken by reference so that the handlers land in the device's own mapping and not in a copy.
    auto& mapping = getValueIO();
    const auto discoveryTree = getDiscovery();

    mapping.addComplexMessageHandler (midiChannel (discoveryTree, 1));

    if (family == Family::eight)
    {
        // The variant handler gets the device tree, unlike the others, which get the discovery
        // tree. Code 2 stands for M and 4 for X.
        mapping.addComplexMessageHandler (variant (deviceTree, { { { 2, "M" }, { 4, "X" } }, "" }));
        mapping.addComplexMessageHandler (mpeSetting (discoveryTree, zelkaDravikMpeSettingType));
    }
    else
    {
        mapping.addComplexMessageHandler (mpeSetting (discoveryTree, zelkaDravikMpeSettingType));
        mapping.addComplexMessageHandler (variant (deviceTree, { { { 1, "S" } }, nullptr }));
    }

    mapping.addComplexMessageHandler (settingsDump (discoveryTree));
}

// Keeps no state here: `collected` is passed on by reference and the rule's result is returned
// unchanged.
int QVT_Zelka_Dravik_Device::identify (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected)
{
    return QVT_Identify::zelkaDravik (message, collected);
}
