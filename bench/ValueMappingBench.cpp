// Throughput of the parameter value mapping: incoming CC and NRPN groups to the parameter node, and a
// node change to the bytes on the device's bus, on a tree the size of a full model.

#include <benchmark/benchmark.h>

#include "core/values/QVTV2_Value_IO.h"
#include "core/values/TestDeviceTrees.h"

namespace
{
constexpr int nrpnNodes = 32;

// These four carry an NRPN's number (99 high, 98 low) and its data (6 high, 38 low), so they get
// no node of their own; the other 124 controllers do.
bool isNrpnPart (int controller) { return controller == 6 || controller == 38 || controller == 98 || controller == 99; }

/** A device with one node per usable controller (about 120) and 32 NRPN nodes, on a bus whose
    device port counts what reaches it. */
struct BenchDevice
{
    BenchDevice()
    {
        for (int controller = 0; controller < 128; ++controller)
            if (!isNrpnPart (controller))
                TestDeviceTrees::addNode (
                    tree, TestDeviceTrees::makeParameterNode ("CC" + juce::String (controller),
                                                              ("C:" + juce::String (controller)).toRawUTF8()));

        // The address holds parameter number high byte 1 and low byte i, the same pair that
        // incomingNrpnGroupToNode sends as controllers 99 and 98.
        for (int i = 0; i < nrpnNodes; ++i)
            TestDeviceTrees::addNode (
                tree, TestDeviceTrees::makeParameterNode ("NRPN" + juce::String (i),
                                                          ("N:1:" + juce::String (i) + ":0").toRawUTF8()));

        tree.getChildWithName ("Discovery").setProperty ("Version", "2.6", nullptr);
        // The callback keeps a pointer to this object, so a BenchDevice has to stay where it was
        // built while the port is in use.
        devicePort.callback = [this] (const juce::MidiMessage& m) { bytesOnBus += m.getRawDataSize(); };
        network.addPort (devicePort);
        valueIO.setNetwork (network);
    }

    juce::ValueTree tree = TestDeviceTrees::makeDeviceTree();
    QVT_Midi_Network network;
    QVT_Midi_Network::Port devicePort;
    // Built from tree, so it must stay declared below it: members are initialised in declaration
    // order.
    QVTV2_Value_IO valueIO { tree, nullptr };
    int64_t bytesOnBus = 0;
};
} // namespace

static void incomingControlChangeToNode (benchmark::State& state)
{
    BenchDevice device;
    std::vector<juce::MidiMessage> messages;
    // Two rounds with values 64 apart, so a controller never gets the same value twice running,
    // even when the list wraps: controller 70 alternates between 6 and 70. The highest value is 64
    // + 63 = 127.
    for (int value = 0; value < 2; ++value)
        for (int controller = 0; controller < 128; ++controller)
            if (!isNrpnPart (controller))
                messages.push_back (juce::MidiMessage::controllerEvent (1, controller, value * 64 + controller % 64));

    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (device.valueIO.processIncoming (messages[next]));
        next = (next + 1) % messages.size();
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (incomingControlChangeToNode);

static void incomingNrpnGroupToNode (benchmark::State& state)
{
    BenchDevice device;
    std::vector<juce::MidiMessage> messages;
    // Parameter number first, then data. Controller 6 stays 0, so only controller 38 tells the
    // rounds apart: parameter 5 gets 5, then 69.
    for (int value = 0; value < 2; ++value)
        for (int i = 0; i < nrpnNodes; ++i)
            for (auto [controller, byte] : { std::pair { 99, 1 }, { 98, i }, { 38, value * 64 + i }, { 6, 0 } })
                messages.push_back (juce::MidiMessage::controllerEvent (1, controller, byte));

    size_t next = 0;
    for (auto _ : state)
    {
        for (int part = 0; part < 4; ++part)
            benchmark::DoNotOptimize (device.valueIO.processIncoming (messages[next + (size_t) part]));
        // The list holds 2 x 32 x 4 = 256 messages, a multiple of four, so next + part stays in
        // range and a group is never split by the wrap.
        next = (next + 4) % messages.size();
    }

    state.SetItemsProcessed (state.iterations()); // groups of four messages
}
BENCHMARK (incomingNrpnGroupToNode);

static void nodeChangeToBus (benchmark::State& state)
{
    BenchDevice device;
    auto properties = device.tree.getChildWithName ("Properties");
    int value = 0;
    int index = 0;

    for (auto _ : state)
    {
        properties.getChild (index).setProperty ("Value", value, nullptr);
        index = (index + 1) % properties.getNumChildren();
        // The value moves on only after a full round of the nodes, because a ValueTree notifies
        // its listeners only when a property really changes. From 127 it returns to 0.
        if (index == 0)
            value = (value + 1) % 128;
    }

    state.SetItemsProcessed (state.iterations());
    // A total over the whole run, so it grows with the iteration count.
    state.counters["busBytes"] = (double) device.bytesOnBus;
}
BENCHMARK (nodeChangeToBus);
