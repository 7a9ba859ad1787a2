// The device manager end to end: instruments on virtual ports are detected, built by the factory,
// reach "Running" and go when unplugged; other makers' ports forward (or not) to the instruments;
// the command table; and devices without ports stay apart.

#include "support/ManagerRig.h"

using DeviceProbe::discoveryText;

namespace
{
using DeviceProbe::bytesOf;

// A ValueTree is a handle to shared data, so a property set on the returned tree changes the
// device's own node and reaches its listeners.
juce::ValueTree discoveryOf (const juce::ValueTree& deviceTree) { return deviceTree.getChildWithName ("Discovery"); }
} // namespace

using DeviceManagerTest = ManagerRig;

// Follows one instrument through its whole life. The port identifiers in the tree are what tie it
// to the simulated instrument.
TEST_F (DeviceManagerTest, AnInstrumentIsBuiltRunsAndGoesWhenUnplugged)
{
    auto manager = makeManager();
    auto dravik = plugIn (25);

    ASSERT_TRUE (scanUntilRunning (*manager, 1));
    const auto tree = devicesOf (*manager).getChild (0);
    EXPECT_EQ (tree.getType().toString(), "D8");
    EXPECT_EQ (discoveryText (tree, "Connected"), "True");
    EXPECT_EQ (discoveryText (tree, "InputUUID"), dravik->getHostInput().identifier);
    EXPECT_EQ (discoveryText (tree, "OutputUUID"), dravik->getHostOutput().identifier);
    EXPECT_EQ (discoveryText (tree, "Stable"), "True") << "the manager declares it stable once identified";

    QVT_Midi_Device* device = nullptr;
    ASSERT_TRUE (manager->getDeviceForTree (tree, device));
    // Comparing ValueTrees asks whether both refer to the same node, not whether their contents
    // match, so this proves the device works on the very tree the manager lists.
    EXPECT_EQ (device->getState(), tree);

    dravik->withdraw();
    scan();
    // Removal is complete when the scan returns, with no message loop turn needed. The local
    // handle still keeps the old tree alive, but looking up a device for it now fails.
    EXPECT_EQ (devicesOf (*manager).getNumChildren(), 0);
    EXPECT_TRUE (manager->getDevices().empty());
    EXPECT_FALSE (manager->getDeviceForTree (tree, device));
}

TEST_F (DeviceManagerTest, TwoInstrumentsOfOneModelAreTwoDevicesAndUnpluggingOneKeepsTheOther)
{
    auto manager = makeManager();
    auto first = plugIn (25);
    auto second = plugIn (25);

    ASSERT_TRUE (scanUntilRunning (*manager, 2));
    const auto firstTree = devicesOf (*manager).getChild (0);
    const auto secondTree = devicesOf (*manager).getChild (1);
    // Two instruments of one model differ by their ports, so the input identifier is what tells
    // them apart.
    EXPECT_NE (discoveryText (firstTree, "InputUUID"), discoveryText (secondTree, "InputUUID"));

    first->withdraw();
    scan();
    ASSERT_EQ (devicesOf (*manager).getNumChildren(), 1);
    // Checks which device survived, not just how many: the remaining tree must carry the second
    // instrument's port.
    EXPECT_EQ (discoveryText (devicesOf (*manager).getChild (0), "InputUUID"), second->getHostInput().identifier);
}

TEST_F (DeviceManagerTest, PortlessDevicesOfOneModelStayApart)
{
    auto manager = makeManager (false);
    auto state = manager->getStateTree();

    state.setProperty ("ForcedDevicesToAdd", "25", nullptr);
    // Writing the property runs the command at once, and the manager then puts "-" back. Without
    // that reset the second write of "25" would change nothing, and a ValueTree does not notify
    // its listeners of an unchanged value.
    EXPECT_EQ (state["ForcedDevicesToAdd"].toString(), "-");
    state.setProperty ("ForcedDevicesToAdd", "25", nullptr);
    ASSERT_EQ (devicesOf (*manager).getNumChildren(), 2);

    const auto first = devicesOf (*manager).getChild (0);
    const auto second = devicesOf (*manager).getChild (1);
    QVT_Midi_Device *firstDevice = nullptr, *secondDevice = nullptr;
    ASSERT_TRUE (manager->getDeviceForTree (first, firstDevice));
    ASSERT_TRUE (manager->getDeviceForTree (second, secondDevice));
    EXPECT_NE (firstDevice, secondDevice) << "same model, same \"-\" identifiers, still two devices";

    // Disconnecting one device without ports removes that one only.
    discoveryOf (second).setProperty ("Disconnect", "True", nullptr);
    // The device goes within the write itself, so no scan or message pumping comes first.
    ASSERT_EQ (devicesOf (*manager).getNumChildren(), 1);
    EXPECT_EQ (devicesOf (*manager).getChild (0), first);

    // Values that match no model add no device, but the command is still used up and reset to "-".
    for (const auto* unknown : { "28", "-1", "text" })
    {
        state.setProperty ("ForcedDevicesToAdd", unknown, nullptr);
        EXPECT_EQ (devicesOf (*manager).getNumChildren(), 1) << unknown;
        EXPECT_EQ (state["ForcedDevicesToAdd"].toString(), "-") << unknown;
    }
}

// Forwarding is tested with one instrument that listens on a single channel and one that takes all
// of them, so the same two messages must give different counts.
TEST_F (DeviceManagerTest, AnotherMakersMessagesReachInstrumentsOnTheirChannelOnlyWhileForwarding)
{
    auto manager = makeManager();
    auto dravik = plugIn (25); // answers with MIDI channel 16
    auto zelka = plugIn (24);  // channel 5, MPE on: takes every channel
    auto keyboard = std::make_unique<SimulatedInstrument> (rig.ports, "Studio Keys", rig.clock);

    scan();
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        {
            // The size is checked before the two devices are indexed, because the condition is
            // also evaluated while they are still being set up.
            const auto& devices = manager->getDevices();
            return devices.size() == 2 && discoveryText (devices[0]->getState(), "State") == "Running" &&
                   discoveryText (devices[1]->getState(), "State") == "Running";
        }));
    // Three trees but two devices: the keyboard is listed in the state without a device being
    // built for it.
    ASSERT_EQ (devicesOf (*manager).getNumChildren(), 3);

    const auto keyboardTree = devicesOf (*manager).getChildWithName ("Studio Keys");
    ASSERT_TRUE (keyboardTree.isValid()) << "another maker's port gets a tree named by the port";

    // Counts are taken before forwarding starts, so whatever the instruments received while being
    // set up does not disturb the comparison.
    const auto dravikBefore = DeviceProbe::receivedChannelMessages (*dravik).size();
    const auto dravikReceived = dravik->getReceived().size();
    const auto zelkaReceived = zelka->getReceived().size();
    const auto zelkaBefore = DeviceProbe::receivedChannelMessages (*zelka).size();

    manager->getStateTree().setProperty ("MidiForwarding", "True", nullptr);
    const auto onSixteen = juce::MidiMessage::controllerEvent (16, 7, 100);
    const auto onTwo = juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90);
    keyboard->sendToHost (onSixteen);
    keyboard->sendToHost (onTwo);
    keyboard->sendToHost (juce::MidiMessage::midiClock());
    // The keyboard's messages reach the manager on the message thread.
    ASSERT_TRUE (pumpMessagesUntil (
        [&] {
            return dravik->getReceived().size() >= dravikReceived + 1 &&
                   zelka->getReceived().size() >= zelkaReceived + 2;
        }));
    // The wait ends as soon as enough messages have arrived. Handling what is still pending lets a
    // surplus message show up in the exact counts below.
    pumpPendingMessages();

    auto dravikGot = DeviceProbe::receivedChannelMessages (*dravik);
    auto zelkaGot = DeviceProbe::receivedChannelMessages (*zelka);
    // The channel 16 instrument gets the controller but not the note on channel 2; the other gets
    // both, with the note last because it was sent last.
    ASSERT_EQ (dravikGot.size(), dravikBefore + 1);
    EXPECT_EQ (dravikGot.back(), bytesOf (onSixteen));
    ASSERT_EQ (zelkaGot.size(), zelkaBefore + 2);
    EXPECT_EQ (zelkaGot.back(), bytesOf (onTwo));

    // With forwarding off the keyboard reaches nobody.
    manager->getStateTree().setProperty ("MidiForwarding", "False", nullptr);
    keyboard->sendToHost (onSixteen);
    // Silence proves something only once the message had its chance to arrive: the keyboard must
    // have finished sending, and the loop is pumped before and after the clock moves on.
    ASSERT_TRUE (keyboard->waitUntilRepliesSent());
    pumpPendingMessages();
    rig.clock.advance (100);
    pumpPendingMessages();
    EXPECT_EQ (DeviceProbe::receivedChannelMessages (*dravik).size(), dravikBefore + 1);
    EXPECT_EQ (DeviceProbe::receivedChannelMessages (*zelka).size(), zelkaBefore + 2);
}

TEST_F (DeviceManagerTest, PortsThatVanishDuringAnUpdateKeepTheDeviceWaitingForItsInstrument)
{
    auto manager = makeManager();
    auto dravik = plugIn (25);
    ASSERT_TRUE (scanUntilRunning (*manager, 1));
    const auto tree = devicesOf (*manager).getChild (0);
    auto discovery = discoveryOf (tree);

    // Both states have to be in place before the ports vanish. They mark the device as being in an
    // update, which is what keeps the scan from removing it as it would an ordinary unplugged one.
    discovery.setProperty ("State", "Updating", nullptr);
    tree.getChildWithName ("Updater").setProperty ("State", "Waiting", nullptr);
    dravik->withdraw();
    scan();

    ASSERT_EQ (devicesOf (*manager).getNumChildren(), 1);
    // The tree stays, but what was learned from the vanished instrument is cleared, so that it can
    // be identified afresh. Only the first entry spells out std::pair; the element type is deduced
    // from it and the others follow.
    for (const auto& [property, expected] : { std::pair { "Stable", "False" },
                                              { "Connected", "False" },
                                              { "Version", "-" },
                                              { "FirmwareType", "-" },
                                              { "SessionId", "-1" } })
        EXPECT_EQ (discoveryText (tree, property), expected) << property;

    // The updater stops its run: the device goes, on a later turn of the message loop.
    tree.getChildWithName ("Updater").setProperty ("State", "Stopping", nullptr);
    EXPECT_EQ (devicesOf (*manager).getNumChildren(), 1) << "not inside the updater's own write";
    // The removal is posted to the message loop, so the loop has to run before the device
    // disappears.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return devicesOf (*manager).getNumChildren() == 0; }));
    EXPECT_TRUE (manager->getDevices().empty());
}

TEST_F (DeviceManagerTest, DisconnectRebuildsTheDeviceForTheSamePortsAndIgnoreForgetsThem)
{
    auto manager = makeManager();
    auto dravik = plugIn (25);
    ASSERT_TRUE (scanUntilRunning (*manager, 1));
    // Holding this handle keeps the old node alive after its removal, so the comparison below can
    // tell the rebuilt tree from it.
    const auto before = devicesOf (*manager).getChild (0);

    discoveryOf (before).setProperty ("Disconnect", "True", nullptr);
    // A count of one is not enough, since it is also true before the device is replaced. The tree
    // has to be a different one as well.
    ASSERT_TRUE (pumpMessagesUntil (
        [&] { return devicesOf (*manager).getNumChildren() == 1 && devicesOf (*manager).getChild (0) != before; }));
    const auto after = devicesOf (*manager).getChild (0);
    // The instrument was never unplugged, so the new device must sit on the same ports as the old
    // one.
    EXPECT_EQ (discoveryText (after, "InputUUID"), dravik->getHostInput().identifier);

    ASSERT_TRUE (DeviceProbe::pumpUntilDiscovery (after, "State", "Running"));
    discoveryOf (after).setProperty ("Ignore", "True", nullptr);
    // Unlike Disconnect, which leads to a rebuilt device, Ignore removes it for good, and it does
    // so before the write returns.
    EXPECT_EQ (devicesOf (*manager).getNumChildren(), 0) << "the scan that follows reports the pair removed";

    // The instrument is still plugged in, so each of these scans finds its ports again and has to
    // pass them over.
    scan();
    scan();
    EXPECT_EQ (devicesOf (*manager).getNumChildren(), 0) << "ignored ports stay ignored";
}

TEST_F (DeviceManagerTest, IgnoredNamesRefreshAndLegacyPolyModeCommands)
{
    auto manager = makeManager();
    auto state = manager->getStateTree();

    // The name is ignored before the instrument appears, so the scan must not build a device for
    // it in the first place.
    state.setProperty ("IgnoreDeviceName", "DRAVIK8", nullptr);
    auto dravik = plugIn (25);
    scan();
    EXPECT_EQ (devicesOf (*manager).getNumChildren(), 0);

    state.setProperty ("Refresh", "True", nullptr);
    EXPECT_EQ (state["Refresh"].toString(), "-");
    ASSERT_TRUE (scanUntilRunning (*manager, 1)) << "a refresh clears the ignore lists";

    // LegacyPolyMode asks every first-model Tovin synthesizer to silence itself.
    state.setProperty ("ForcedDevicesToAdd", "100", nullptr);
    // The forced device is added after the scanned one, which holds index 0.
    const auto tovin = devicesOf (*manager).getChild (1);
    juce::StringArray panics;
    // Logs the name of each device whose Panic property changes. Panic sits on a child of the
    // device's tree, so the name is read from the parent, and several changes on one device are
    // logged once.
    struct Recorder final : juce::ValueTree::Listener
    {
        explicit Recorder (juce::StringArray& into)
            : log (into)
        {
        }
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
        {
            if (property.toString() == "Panic")
                log.addIfNotAlreadyThere (tree.getParent()["Name"].toString());
        }
        juce::StringArray& log;
    } recorder (panics);
    // Listening on the manager's root is enough, because a ValueTree also reports changes in its
    // descendants. Adding the listener this late keeps earlier Panic changes out of the log.
    state.addListener (&recorder);

    state.setProperty ("LegacyPolyMode", "True", nullptr);
    // The tree holds a plain pointer to the listener, so it is removed before the recorder goes
    // out of scope.
    state.removeListener (&recorder);
    // The running DRAVIK8 must not appear here: the command passes over devices of other models.
    EXPECT_EQ (panics, juce::StringArray ("TOVINsynth"));
    EXPECT_EQ (tovin["Name"].toString(), "TOVINsynth");
}

TEST_F (DeviceManagerTest, AnInstrumentRebootedByAnUpdateIsAdoptedByItsOldTree)
{
    auto manager = makeManager();
    auto dravik = plugIn (25);
    ASSERT_TRUE (scanUntilRunning (*manager, 1));
    const auto tree = devicesOf (*manager).getChild (0);
    // The expected firmware type and the two update states are set while the instrument is still
    // connected. They make its tree wait after the unplugging and let it recognise the instrument
    // that comes back in bootloader mode.
    discoveryOf (tree).setProperty ("ExpectingFirmwareType", "Bootloader", nullptr);
    discoveryOf (tree).setProperty ("State", "Updating", nullptr);
    tree.getChildWithName ("Updater").setProperty ("State", "Waiting", nullptr);

    dravik->withdraw();
    scan();
    ASSERT_EQ (discoveryText (tree, "Connected"), "False");

    // Stands for the same instrument after its reboot: the same name, but new ports and different
    // firmware. It is taught its answers before the scan, so it can reply as soon as the manager
    // asks.
    SimulatedInstrument rebooted (rig.ports, "DRAVIK8", rig.clock);
    SimulatedModels::teach (rebooted, SimulatedModels::forModel (25), SimulatedModels::Firmware::bootloader);
    SimulatedModels::acceptCommands (rebooted, 25);
    scan();

    // The returning instrument first gets a tree of its own, so the test waits until trees and
    // devices are both down to one.
    ASSERT_TRUE (pumpMessagesUntil (
        [&] { return devicesOf (*manager).getNumChildren() == 1 && manager->getDevices().size() == 1; }));
    EXPECT_EQ (devicesOf (*manager).getChild (0), tree) << "the old tree keeps its place, the fresh one goes";
    // The old tree now carries the new port's identifier, which shows that it took over the
    // connection and did not merely outlive the fresh tree.
    EXPECT_EQ (discoveryText (tree, "InputUUID"), rebooted.getHostInput().identifier);
    EXPECT_EQ (discoveryText (tree, "FirmwareType"), "Bootloader");
}
