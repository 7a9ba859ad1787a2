// One contract over every model, end to end through a virtual port pair and the model's simulated
// instrument with driven timers: the application reaches "Running" with its tree filled, the
// bootloader is recognised, silence ends on time, and a storm of random and broken messages
// leaves the device working.

#include "ModelDevices.h"
#include "core/shared/QVT_Sysex_Constants.h"
#include "support/StateRig.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

using namespace DeviceProbe;
using SimulatedModels::Firmware;

namespace
{
struct Expected
{
    int modelId;
    bool silentInBootloader;

    // The tree once the application has answered and the device is stable.
    const char* sessionId;
    const char* version;
    int midiChannel;
    const char* mpe;
    const char* suffix;
};

const Expected expectations[] = {
    { 24, false, "21", "2.7", 5, "True", "M" },  { 25, false, "22", "1.12", 16, "False", "X" },
    { 26, false, "23", "3.0", 1, "True", "S" },  { 27, false, "24", "2.6", 10, "False", "S" },
    { 100, true, "-1", "1.4", 7, "False", "" },  { 102, true, "25", "1.2", 3, "False", "" },
    { 104, false, "26", "1.5", 3, "False", "" }, { 120, false, "27", "1.9", 12, "True", "" },
};

std::vector<int> request (int kind)
{
    const auto& id = QVT_Sysex::manufacturerId;
    return { 0xF0, id[0], id[1], id[2], 0x64, 0x01, kind, 0xF7 };
}

const std::vector<int> identityRequest = request (0x01);
const std::vector<int> syncRequest = request (0x03);

struct ModelHandshake : testing::TestWithParam<Expected>
{
    ModelHandshake()
        : models (ModelDevices::forModel (GetParam().modelId))
        , protocol (SimulatedModels::forModel (GetParam().modelId))
        , instrument (rig.ports, protocol.portName, rig.clock)
        , tree (models.treeFor (instrument.getHostInput().identifier, instrument.getHostOutput().identifier))
    {
    }

    void connect (Firmware firmware)
    {
        SimulatedModels::teach (instrument, protocol, firmware);
        device = models.createDevice (tree, rig.context());
        device->connect();
    }

    /** Moves the driven clock to `timeMs` after the handshake started, firing the timers due. */
    void advanceTo (double timeMs) { rig.clock.advance (timeMs - rig.clock.nowMs()); }

    juce::String discovery (const char* property) const { return discoveryText (tree, property); }
    juce::String updater (const char* property) const { return tree.getChildWithName ("Updater")[property].toString(); }

    void expectReflashPrimed() const
    {
        EXPECT_EQ (discovery ("State"), "Running");
        EXPECT_EQ (updater ("Reflash"), "True");
        EXPECT_EQ (updater ("Error"), QVT_Updater::unreachableServerText);
        EXPECT_EQ (updater ("State"), "Waiting");
    }

    const ModelDevices& models;
    const SimulatedModels::Protocol& protocol;
    VirtualMidiRig rig;
    SimulatedInstrument instrument;
    juce::ValueTree tree;
    std::unique_ptr<QVT_Velto_Device> device;
};

/** A message as a broken cable, a confused instrument or another maker might send it: whole and
    cut-short frames of the model with the types and lengths the handshake and handlers look at,
    frames of other makers and models, and channel messages of any length. */
juce::MidiMessage stormMessage (juce::Random& random, int modelId)
{
    const auto pick = [&random] (std::initializer_list<int> values)
    { return *(values.begin() + random.nextInt ((int) values.size())); };

    switch (random.nextInt (5))
    {
        case 0:
        case 1:
        {
            const auto size = pick ({ 6, 7, 8, 9, 10, 16, 17, 25, 26, 121, 6 + random.nextInt (140) });
            const auto type = pick ({ 0x01, 0x09, 0x0A, 0x10, 0x25, 0x27, 0x2E, random.nextInt (128) });
            const auto kind = pick ({ 0x02, 0x7D, 0x03, random.nextInt (128) });
            const auto frame = SimulatedModels::sizedFrame (modelId, type, { kind, random.nextInt (128) }, size);
            auto bytes = bytesOf (frame);

            if (random.nextInt (3) == 0) // cut short, the F7 lost with it
                bytes.resize ((size_t) (1 + random.nextInt ((int) bytes.size() - 1)));
            else if (random.nextInt (6) == 0) // a status byte inside
                bytes[(size_t) (1 + random.nextInt ((int) bytes.size() - 2))] = 0x80 + random.nextInt (0x70);

            return StateObjectRig::rawMessage (bytes);
        }
        case 2:
        {
            // Another maker, another model, or no header at all.
            std::vector<int> bytes { 0xF0 };
            const auto length = random.nextInt (14);
            for (int i = 0; i < length; ++i)
                bytes.push_back (random.nextInt (128));
            if (random.nextBool())
                bytes.push_back (0xF7);
            return StateObjectRig::rawMessage (bytes);
        }
        default:
        {
            std::vector<int> bytes { 0x80 + random.nextInt (0x80) };
            const auto length = random.nextInt (3);
            for (int i = 0; i < length; ++i)
                bytes.push_back (random.nextInt (256));
            if (bytes.front() == 0xF0)
                bytes.front() = 0xF8;
            return StateObjectRig::rawMessage (bytes);
        }
    }
}

std::string nameOf (const testing::TestParamInfo<Expected>& info)
{
    return ModelDevices::forModel (info.param.modelId).name;
}

void PrintTo (const Expected& expected, std::ostream* out) { *out << ModelDevices::forModel (expected.modelId).name; }
} // namespace

TEST_P (ModelHandshake, ApplicationReachesRunningWithItsChannelVariantMpeAndVersion)
{
    const auto& expected = GetParam();
    connect (Firmware::application);

    ASSERT_TRUE (pumpUntilDiscovery (tree, "FirmwareType", "Application"));
    EXPECT_EQ (discovery ("State"), "Identifying");
    EXPECT_EQ (discovery ("Connected"), "True");
    ASSERT_TRUE (instrument.waitForReceived (2));
    EXPECT_EQ (receivedBytes (instrument), (std::vector<std::vector<int>> { identityRequest, syncRequest }));

    tree.getChildWithName ("Discovery").setProperty ("Stable", "True", nullptr);

    EXPECT_EQ (discovery ("State"), "Running");
    EXPECT_EQ (discovery ("SessionId"), expected.sessionId);
    EXPECT_EQ (discovery ("Version"), expected.version);
    EXPECT_EQ ((int) tree.getChildWithName ("Discovery")["MidiChannel"], expected.midiChannel);
    EXPECT_EQ (discovery ("MPE"), expected.mpe);
    EXPECT_EQ (tree["Suffix"].toString(), expected.suffix);
    EXPECT_EQ (updater ("Reflash"), "False");

    // The decision stopped both timers: no request follows.
    advanceTo (20000);
    pumpPendingMessages();
    EXPECT_EQ (instrument.getReceived().size(), 2u);
}

TEST_P (ModelHandshake, BootloaderIsRecognisedAndPrimedForAReflash)
{
    connect (Firmware::bootloader);

    if (GetParam().silentInBootloader)
    {
        ASSERT_TRUE (instrument.waitForReceived (1));
        advanceTo (8000);
    }

    ASSERT_TRUE (pumpUntilDiscovery (tree, "FirmwareType", "Bootloader"));
    tree.getChildWithName ("Discovery").setProperty ("Stable", "True", nullptr);
    expectReflashPrimed();
}

TEST_P (ModelHandshake, SilenceIsRetriedAtThreeSecondIntervalsThenGivenUp)
{
    const auto silent = GetParam().silentInBootloader;
    const std::vector<double> requestTimes =
        silent ? std::vector<double> { 0, 3000, 6000 } : std::vector<double> { 0, 3000, 6000, 9000 };
    const auto decisionTime = silent ? 8000.0 : 11000.0;

    connect (Firmware::silent);

    for (size_t i = 0; i < requestTimes.size(); ++i)
    {
        advanceTo (requestTimes[i]);
        ASSERT_TRUE (instrument.waitForReceived (i + 1));
    }

    advanceTo (decisionTime - 1);
    EXPECT_EQ (discovery ("FirmwareType"), "-");
    advanceTo (decisionTime);
    EXPECT_EQ (discovery ("FirmwareType"), silent ? "Bootloader" : "Unidentified");

    if (!silent)
        expectReflashPrimed();

    advanceTo (30000);
    pumpPendingMessages();
    EXPECT_EQ (receivedTimes (instrument), requestTimes);
    EXPECT_EQ (receivedBytes (instrument), std::vector<std::vector<int>> (requestTimes.size(), identityRequest));
}

TEST_P (ModelHandshake, StormOfRandomAndBrokenMessagesLeavesTheDeviceWorking)
{
    instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    device = models.createDevice (tree, rig.context());
    device->connect();

    // The value mapping also hears what other ports on the bus send, unchecked by the accept rule.
    QVT_Midi_Network::Port editor;
    device->getNetwork().addPort (editor);

    juce::Random random (GetParam().modelId);
    auto discoveryTree = tree.getChildWithName ("Discovery");
    const std::function<void()> phases[] = {
        [] {}, // connecting or identifying, as the storm leads it
        [&] { discoveryTree.setProperty ("Stable", "True", nullptr); },
        [&]
        {
            tree.getChildWithName ("Updater").setProperty ("State", "Holding", nullptr);
            discoveryTree.setProperty ("Stable", "False", nullptr);
            discoveryTree.setProperty ("Stable", "True", nullptr);
        },
    };

    for (const auto& enterPhase : phases)
    {
        enterPhase();

        for (int i = 0; i < 400; ++i)
        {
            const auto message = stormMessage (random, GetParam().modelId);
            instrument.sendToHost (message);

            if (message.getRawData()[0] == 0xF0)
                editor.send (message);
        }

        ASSERT_TRUE (instrument.waitUntilRepliesSent());
        pumpPendingMessages();
        advanceTo (rig.clock.nowMs() + 4000);
        pumpPendingMessages();
    }

    // Still listening: a firmware version from the instrument lands in the tree.
    instrument.sendToHost (SimulatedModels::frame (GetParam().modelId, { 0x09, 9, 99 }));
    ASSERT_TRUE (pumpUntilDiscovery (tree, "Version", "9.99"));
    EXPECT_EQ (discovery ("State"), "Updating");
}

INSTANTIATE_TEST_SUITE_P (EveryModel, ModelHandshake, testing::ValuesIn (expectations), nameOf);
