// Another maker's port pair: no handshake, every message to the manager's callback.

#include "instruments/other/QVT_Third_Party_Device.h"
#include "instruments/other/QVT_Third_Party_Tree_Factory.h"
#include "support/MessagePump.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

namespace
{
// The name comes from the host input alone, while both port identifiers are written in afterwards.
// `discovery` is a handle on the node inside `tree`, not a copy, so the two `setProperty` calls
// change the tree that is returned.
juce::ValueTree otherMakerTree (const SimulatedInstrument& port)
{
    juce::ValueTree tree;
    QVT_Third_Party_Tree_Factory (port.getHostInput().name).createTree (tree, true);
    auto discovery = tree.getChildWithName ("Discovery");
    discovery.setProperty ("InputUUID", port.getHostInput().identifier, nullptr);
    discovery.setProperty ("OutputUUID", port.getHostOutput().identifier, nullptr);
    return tree;
}
} // namespace

TEST (ThirdPartyDevice, HandsEverythingToItsCallbackAndNeverIdentifies)
{
    VirtualMidiRig rig;
    SimulatedInstrument keyboard (rig.ports, "USB Keyboard Controller", rig.clock);
    const auto tree = otherMakerTree (keyboard);

    // Declared before the device because its callback captures this array by reference: locals go
    // in reverse order, so the device is gone before the array is.
    juce::Array<juce::MidiMessage> forwarded;
    QVT_Third_Party_Device device (
        tree, [&] (const juce::MidiMessage& m) { forwarded.add (m); }, rig.context());

    const auto discovery = tree.getChildWithName ("Discovery");
    EXPECT_EQ (discovery["VeltoDevice"].toString(), "False");
    EXPECT_EQ (discovery["Connected"].toString(), "True");

    // Whatever arrives, SysEx of the maker included, goes to the callback unread.
    const juce::MidiMessage messages[] = { juce::MidiMessage::noteOn (2, 64, (juce::uint8) 100),
                                           SimulatedModels::frame (24, { 0x01, 0x02, 5, 2 }),
                                           juce::MidiMessage::controllerEvent (2, 1, 64) };
    for (const auto& message : messages)
        keyboard.sendToHost (message);

    // An ASSERT, so the comparison below starts only once three messages have come; index i then
    // pairs arrival order with sending order.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return forwarded.size() == 3; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (DeviceProbe::bytesOf (forwarded[i]), DeviceProbe::bytesOf (messages[i]));

    rig.clock.advance (20000); // no handshake timers to fire
    pumpPendingMessages();
    // Nothing empties this list earlier in the test, so it also covers the device's construction
    // and the SysEx sent above.
    EXPECT_TRUE (keyboard.getReceived().empty());
}

TEST (ThirdPartyDevice, WithoutACallbackIgnoresWhatArrives)
{
    VirtualMidiRig rig;
    SimulatedInstrument keyboard (rig.ports, "USB Keyboard Controller", rig.clock);
    QVT_Third_Party_Device device (otherMakerTree (keyboard), {}, rig.context());

    keyboard.sendToHost (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90));
    // First the sending side finishes, then the pump runs what is queued for the message thread.
    // Without both, the test could end before the note reached the device.
    ASSERT_TRUE (keyboard.waitUntilRepliesSent());
    pumpPendingMessages();
    // Getting this far is the whole check: the note came to a device with an empty callback and
    // nothing broke.
    SUCCEED();
}
