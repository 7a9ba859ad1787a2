// The plug-in device manager on virtual ports with simulated instruments: one stub per recognised
// port pair, a device only for the chosen stub, the host parameters following it, and the chosen
// instrument reconnected by itself.

#include "PluginRig.h"

using namespace plugin_test;

namespace
{
// Lists the stubs in tree order whatever their flags, so an unplugged instrument whose stub
// remains is included.
juce::StringArray stubNames (ProcessorOnVirtualPorts& processor)
{
    juce::StringArray names;
    for (const auto& stub : PluginRig::stubs (processor))
        names.add (stub["Name"].toString());
    return names;
}

// Joins the four flags into one text, so a failed comparison shows the whole state of the stub. A
// missing property would show as an empty value.
juce::String flags (const juce::ValueTree& stub)
{
    return "Listed " + stub["Listed"].toString() + ", Available " + stub["Available"].toString() + ", Selected " +
           stub["Selected"].toString() + ", Loading " + stub["Loading"].toString();
}
} // namespace

using PluginManagerTest = PluginRig;

TEST_F (PluginManagerTest, RecognisedPairsGetStubsAndOnlyTheChosenOneBecomesADeviceTheParametersFollow)
{
    auto processor = makeProcessor();
    auto dravik = plugIn (25);
    auto wendra = plugIn (120);
    // Plugged in like the others but with a name that matches no known model; the name list below
    // must not grow a third entry.
    SimulatedInstrument otherMaker (rig.ports, "Some Keyboard", rig.clock);
    scan();

    ASSERT_EQ (stubNames (*processor), juce::StringArray ({ "DRAVIK8", "Wendra Synth" }));
    for (const auto& stub : stubs (*processor))
        EXPECT_EQ (flags (stub), "Listed True, Available True, Selected False, Loading False");
    EXPECT_EQ (devices (*processor).getNumChildren(), 0) << "no device until one is chosen";

    auto& bank = processor->manager->getParamBank();
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    EXPECT_EQ (devices (*processor).getChild (0).getType().toString(), "D8");
    EXPECT_EQ (bank.getParameter (11).getName (100), "Filter Cutoff");
    EXPECT_EQ (bank.getParameter (299).getName (100), "#299") << "an index no node names keeps its placeholder";

    // Choosing the other instrument lets go of the first.
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (1)));
    EXPECT_EQ (stubs (*processor).getChild (0)["Selected"].toString(), "False");
    // The new device is again child 0, so the first one was removed and not just joined by a
    // second.
    EXPECT_EQ (devices (*processor).getChild (0).getType().toString(), "WENDRAsynth");
    EXPECT_EQ (bank.getBoundDevice(), devices (*processor).getChild (0));
}

TEST_F (PluginManagerTest, UnpluggingTheChosenInstrumentReleasesItAndItsReturnReconnectsIt)
{
    auto processor = makeProcessor();
    auto dravik = plugIn (25);
    auto wendra = plugIn (120);
    scan();
    // A tree handle refers to the shared node, so it keeps showing the stub's current flags
    // through the unplugging and refreshing below.
    auto chosen = stubs (*processor).getChild (0);
    ASSERT_TRUE (choose (*processor, chosen));
    auto& bank = processor->manager->getParamBank();

    // Another instrument leaving does not touch the chosen one or its parameters.
    wendra->withdraw();
    scan();
    // The stub stays at its index after its ports are gone; only its Listed flag turns false. This
    // is why children can still be addressed by number here.
    EXPECT_EQ (stubs (*processor).getChild (1)["Listed"].toString(), "False");
    EXPECT_EQ (devices (*processor).getNumChildren(), 1);
    EXPECT_EQ (bank.getParameter (11).getName (100), "Filter Cutoff");

    // The platform reports every pair gone and back (same identifiers), as after a driver reset.
    processor->manager->getStateTree().setProperty ("Refresh", "True", nullptr);
    // Setting Refresh does its polling before it returns, so the flags can be read at once. The
    // device still needs its handshake, which the next line waits for.
    EXPECT_EQ (flags (chosen), "Listed True, Available True, Selected True, Loading False");
    ASSERT_TRUE (waitUntilRunning (*processor)) << "reconnected without the user";
    EXPECT_EQ (bank.getParameter (11).getName (100), "Filter Cutoff");

    dravik->withdraw();
    scan();
    // Selected survives the loss of the ports, so the choice is remembered while the device is
    // gone. Available keeps its earlier value and must be read together with Listed.
    EXPECT_EQ (flags (chosen), "Listed False, Available True, Selected True, Loading False");
    EXPECT_EQ (devices (*processor).getNumChildren(), 0);
    // Releasing the device also unbinds the bank, so the host sees the placeholder again instead
    // of a parameter of an absent instrument.
    EXPECT_EQ (bank.getParameter (11).getName (100), "#011");
    EXPECT_FALSE (bank.getBoundDevice().isValid());
}

TEST_F (PluginManagerTest, ReconnectingDecidesOnTheFreshPollOfThePorts)
{
    auto processor = makeProcessor();
    auto dravik = plugIn (25);
    // Set before the scan, since the flag has to be in force when the ports are polled for the
    // stub to come out unavailable.
    ports.busy = true; // another program holds the ports
    scan();
    auto stub = stubs (*processor).getChild (0);
    ASSERT_EQ (stub["Available"].toString(), "False");

    // The choice is accepted although no device can be made yet; it is what the refresh below acts
    // on.
    stub.setProperty ("Selected", "True", nullptr);
    EXPECT_EQ (devices (*processor).getNumChildren(), 0);

    ports.busy = false;
    // Availability must be polled before the decision to reconnect. Deciding on the stored "False"
    // would leave the chosen stub without a device even though its ports are now free.
    processor->manager->getStateTree().setProperty ("Refresh", "True", nullptr);
    EXPECT_EQ (stub["Available"].toString(), "True");
    EXPECT_TRUE (waitUntilRunning (*processor));
}

TEST_F (PluginManagerTest, APortWhoseNameOnlyContainsTheKeyBecomesTheModelsDevice)
{
    auto processor = makeProcessor();
    // The second argument replaces the port's usual name with one that has extra text after the
    // model's key.
    auto dravik = plugIn (25, "DRAVIK8 MIDI 1");
    scan();

    ASSERT_EQ (stubNames (*processor), juce::StringArray ({ "DRAVIK8 MIDI 1" }));
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    // The stub keeps the full port name, but the device type comes from the model, the same "D8"
    // as under the plain name.
    EXPECT_EQ (devices (*processor).getChild (0).getType().toString(), "D8");

    // Removal must also work under the longer name, or the stub would stay listed and its device
    // would outlive the ports.
    dravik->withdraw();
    scan();
    EXPECT_EQ (stubs (*processor).getChild (0)["Listed"].toString(), "False");
    EXPECT_EQ (devices (*processor).getNumChildren(), 0);
}
