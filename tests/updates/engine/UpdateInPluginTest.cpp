// A firmware update run inside a plug-in host, where only the instrument the user chose becomes a
// device: the instrument reboots into its bootloader and back, and each time returns on ports the
// plug-in has to take up without the user choosing it again.

#include "app/VaziruraV3AudioProcessor.h"
#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"
#include "support/ScopedCreationHook.h"
#include "updates/engine/UpdateRig.h"

namespace
{
using Firmware = SimulatedBootloader::Firmware;

struct ReturnCase
{
    const char* name;
    bool samePorts; // the platform hands the returning instrument the ports it had
};

void PrintTo (const ReturnCase& c, std::ostream* os) { *os << c.name; }

const ReturnCase returnCases[] { { "OnNewPorts", false }, { "OnItsFormerPorts", true } };
} // namespace

struct UpdateInPlugin : UpdateRig, testing::WithParamInterface<ReturnCase>
{
    ~UpdateInPlugin() override { processor.reset(); }

    /** A plug-in instance with the served model's instrument chosen and running. */
    void startChosen (const ServedModel& model)
    {
        serve (model);
        processor = makeProcessor();
        instrument->plugIn (Firmware::application);
        ASSERT_TRUE (runUntil ([this] { return stubs().getNumChildren() == 1; }, 5000));
        stubs().getChild (0).setProperty ("Selected", "True", nullptr);
        ASSERT_TRUE (runUntil ([this] { return discovery ("State") == "Running"; }, 10000));
        takeDevice();
    }

    std::unique_ptr<VaziruraV3AudioProcessor> makeProcessor()
    {
        auto made = std::make_unique<VaziruraV3AudioProcessor> (
            QVT_Velto_Device_Manager::Environment { rig.context(), folder, {} });
        managerInUse = &made->getDeviceManager();
        return made;
    }

    QVT_Velto_Device_Plugin_Manager& pluginManager() const
    {
        return dynamic_cast<QVT_Velto_Device_Plugin_Manager&> (*managerInUse);
    }

    juce::ValueTree stubs() const { return pluginManager().getStubs(); }

    /** The identifiers of every stub the plug-in has chosen. */
    juce::StringArray chosenPorts() const
    {
        juce::StringArray chosen;
        for (const auto& stub : stubs())
            if (stub["Selected"].toString() == "True")
                chosen.add (stub["InputUUID"].toString() + " " + stub["OutputUUID"].toString());
        return chosen;
    }

    juce::String devicePorts() const { return discovery ("InputUUID") + " " + discovery ("OutputUUID"); }

    bool runUntilUpdateEnded()
    {
        return runUntil ([this] { return updater ("State") == "Waiting" && discovery ("State") == "Running"; }, 40000);
    }

    ScopedCreationHook pluginBuild { false };
    std::unique_ptr<VaziruraV3AudioProcessor> processor;
};

TEST_P (UpdateInPlugin, TheChosenInstrumentIsFollowedThroughItsRebootsAndStaysChosen)
{
    startChosen (zelka8);
    if (GetParam().samePorts)
        instrument->keepPortsAcrossReboots();
    const auto chosenDevice = device;

    ASSERT_TRUE (confirmAndRunToEnd()) << states.seen.joinIntoString (" | ");
    ASSERT_TRUE (runUntilUpdateEnded()) << states.seen.joinIntoString (" | ");
    EXPECT_EQ (updater ("Success"), "True") << states.seen.joinIntoString (" | ");
    EXPECT_EQ (discovery ("Version"), "2.8");
    EXPECT_EQ (instrument->getFirmware(), Firmware::application);

    // The device chosen before the update is the one device, on the instrument's present ports,
    // with the host parameters on it and its ports the chosen ones.
    ASSERT_EQ (devices().getNumChildren(), 1);
    EXPECT_EQ (devices().getChild (0), chosenDevice);
    EXPECT_EQ (pluginManager().getParamBank().getBoundDevice(), chosenDevice);
    EXPECT_EQ (chosenPorts(), juce::StringArray (devicePorts()));

    // A project saved now brings the updated instrument back in the next session.
    juce::MemoryBlock project;
    processor->getStateInformation (project);
    processor.reset();
    device = {};
    processor = makeProcessor();
    processor->setStateInformation (project.getData(), (int) project.getSize());
    EXPECT_TRUE (runUntil ([this] { return discovery ("State") == "Running"; }, 10000));
    EXPECT_EQ (discovery ("Version"), "2.8");
    EXPECT_EQ (chosenPorts(), juce::StringArray (devicePorts()));
}

INSTANTIATE_TEST_SUITE_P (BothWaysBack, UpdateInPlugin, testing::ValuesIn (returnCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

using UpdateInPluginLetGo = UpdateInPlugin;

// "Disconnect" chosen in the device selector while the instrument reboots is the user's last word.
TEST_F (UpdateInPluginLetGo, AnInstrumentLetGoDuringItsRebootIsNotTakenUpWhenItReturns)
{
    startChosen (zelka8);
    ASSERT_TRUE (runUntilState ("Confirm"));
    setUpdater ("State", "Confirmed");
    ASSERT_TRUE (runUntil ([this] { return discovery ("Connected") == "False"; }, 20000)) << updater ("State");

    stubs().getChild (0).setProperty ("Selected", "False", nullptr);
    ASSERT_TRUE (runUntil ([this] { return stubs().getNumChildren() == 2; }, 5000)) << "the instrument returned";
    run (1000);

    EXPECT_TRUE (chosenPorts().isEmpty());
    EXPECT_FALSE (pluginManager().getParamBank().getBoundDevice().isValid());
    const auto returned = stubs().getChild (1)["InputUUID"].toString();
    for (const auto& deviceTree : devices())
        EXPECT_NE (DeviceProbe::discoveryText (deviceTree, "InputUUID"), returned) << "a device on the returned ports";
}

using UpdateInPluginBesideItsEditors = UpdateInPlugin;

// The host plays on and an editor's page keeps sending through an update: neither reaches the
// instrument until the update has ended. A bootloader takes any message in the model's frame for
// firmware.
TEST_F (UpdateInPluginBesideItsEditors, WhatTheHostAndThePagesSendNeverReachesAnInstrumentBeingUpdated)
{
    startChosen (zelka8);
    QVT_Midi_Device* updated = nullptr;
    ASSERT_TRUE (managerInUse->getDeviceForTree (device, updated));
    QVT_Midi_Network::Port page;
    updated->getNetwork().addPort (page);
    ASSERT_TRUE (runUntilState ("Confirm"));
    setUpdater ("State", "Confirmed");

    const auto channel = discovery ("MidiChannel").getIntValue();
    juce::AudioBuffer<float> audio (
        juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels()), 64);
    const auto bothSend = [&]
    {
        juce::MidiBuffer block;
        block.addEvent (juce::MidiMessage::noteOn (channel, 60, (juce::uint8) 100), 0);
        processor->processBlock (audio, block);
        page.send (SimulatedModels::frame (zelka8.modelId, { 0x06, 0 }));
        page.send (juce::MidiMessage::controllerEvent (channel, 74, 64));
        return updater ("Success") != "-";
    };
    ASSERT_TRUE (runUntil (bothSend, 30000)) << states.seen.joinIntoString (" | ");

    EXPECT_EQ (updater ("Success"), "True") << updater ("Error");
    EXPECT_EQ (instrument->getInstalledFiles(), (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ (instrument->getMismatches(), 0);
    EXPECT_EQ (instrument->getProtocolMessages(),
               (std::vector<std::vector<int>> {
                   DeviceProbe::bytesOf (SimulatedModels::frame (zelka8.modelId, { 0x7F })),
                   DeviceProbe::bytesOf (SimulatedModels::frame (zelka8.modelId, { 0x01, 0x04, 0x01 })) }))
        << "the reboot and the start, nothing else";
}
