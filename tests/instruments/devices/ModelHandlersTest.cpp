// Each model's SysEx handlers, through the virtual port: what a message writes into the tree,
// whether it is consumed or passed on to the later handlers, and that a message too short for
// the byte a handler reads changes nothing.

#include "ModelDevices.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

using namespace DeviceProbe;
using SimulatedModels::frame;

namespace
{
// One message and the state it must leave behind. Rows of a table run in order on the same device,
// so a row that expects no change states the values left by earlier rows: "channel without its
// byte" expects 16 because the row before it set 16.
struct HandlerRow
{
    const char* what;
    std::vector<int> bytes; // from the type byte on
    // Only the listed properties are checked; changes elsewhere in the tree go unnoticed by this
    // row.
    std::vector<std::pair<const char*, juce::var>> after;
    // True when the model's own handlers let the message through to handlers added after them,
    // false when one of them consumes it. A handler may write to the tree and still pass the
    // message on, as the MPE rows do.
    bool passesOn;
};

// Rows shared by several models. Each model in each table starts with a new device and tree, so
// values carry over between the rows of one table but not between tables.
struct Table
{
    std::vector<int> models;
    std::vector<HandlerRow> rows;
};

// Builds a settings dump from its type byte on. With `settingsDump (3, true, 1)` byte 6 is 3,
// which the tree shows as channel 4, and byte 24 is 1, which turns MPE on. Without the last byte,
// the rows expect the channel to stay unchanged too.
std::vector<int> settingsDump (int channelByte, bool withMpeByte, int mpe = 0)
{
    std::vector<int> bytes { 0x2E, channelByte };
    bytes.resize (19, 0); // bytes 5 .. 23
    if (withMpeByte)
        bytes.push_back (mpe); // byte 24
    return bytes;
}

// clang-format off
const Table tables[] = {
    { { 24, 25, 26, 27 }, {
        { "channel", { 0x0A, 0 }, { { "MidiChannel", 1 } }, false },
        { "channel 16", { 0x0A, 15 }, { { "MidiChannel", 16 } }, false },
        { "channel without its byte", { 0x0A }, { { "MidiChannel", 16 } }, true },
        { "MPE on", { 0x25, 1 }, { { "MPE", "True" } }, true },
        { "MPE off", { 0x25, 0 }, { { "MPE", "False" } }, true },
        { "settings dump", settingsDump (3, true, 1), { { "MidiChannel", 4 }, { "MPE", "True" } }, false },
        { "settings dump without its MPE byte", settingsDump (9, false), { { "MidiChannel", 4 }, { "MPE", "True" } }, true },
        { "firmware version", { 0x09, 2, 6 }, { { "Version", "2.6" } }, false },
        { "firmware version without minor", { 0x09, 3 }, { { "Version", "2.6" } }, true },
        { "identity reply without variant", { 0x01, 0x02, 5 }, { { "Suffix", "" } }, true },
    } },
    { { 24, 25 }, {
        { "variant M", { 0x01, 0x02, 5, 2 }, { { "Suffix", "M" } }, true },
        { "variant X from the bootloader", { 0x01, 0x7D, 5, 4 }, { { "Suffix", "X" } }, true },
        { "sync reply is no identity reply", { 0x01, 0x03, 5, 2 }, { { "Suffix", "X" } }, true },
        { "no lettered variant", { 0x01, 0x02, 5, 3 }, { { "Suffix", "" } }, true },
    } },
    { { 26, 27 }, {
        { "variant S", { 0x01, 0x02, 5, 1 }, { { "Suffix", "S" } }, true },
        { "other variant bytes leave it", { 0x01, 0x02, 5, 2 }, { { "Suffix", "S" } }, true },
        { "variant S from the bootloader", { 0x01, 0x7D, 5, 1 }, { { "Suffix", "S" } }, true },
    } },
    { { 100, 102 }, {
        { "channel as sent", { 0x0A, 5 }, { { "MidiChannel", 5 } }, false },
        { "channel without its byte", { 0x0A }, { { "MidiChannel", 5 } }, true },
        { "no MPE", { 0x25, 1 }, { { "MPE", "False" } }, true },
        { "firmware version", { 0x09, 1, 3 }, { { "Version", "1.3" } }, false },
    } },
    { { 104, 120 }, {
        { "channel plus one", { 0x0A, 5 }, { { "MidiChannel", 6 } }, false },
        { "no MPE setting of type 0x25", { 0x25, 1 }, { { "MPE", "False" } }, true },
    } },
    { { 120 }, {
        { "MPE on", { 0x27, 1 }, { { "MPE", "True" } }, true },
        { "MPE off", { 0x27, 0 }, { { "MPE", "False" } }, true },
        { "MPE without its byte", { 0x27 }, { { "MPE", "False" } }, true },
    } },
};
// clang-format on

juce::var propertyOf (const juce::ValueTree& tree, const char* property)
{
    // The suffix sits on the root of the tree, the other properties on its "Discovery" child. The
    // name is wrapped in a String because comparing two `const char*` would compare addresses.
    return juce::String (property) == "Suffix" ? tree[property] : tree.getChildWithName ("Discovery")[property];
}
} // namespace

TEST (ModelHandlers, EachModelKeepsItsTreeInStepAndConsumesWhatItOwns)
{
    for (const auto& table : tables)
    {
        for (const auto modelId : table.models)
        {
            const auto& models = ModelDevices::forModel (modelId);
            SCOPED_TRACE (models.name);

            VirtualMidiRig rig;
            SimulatedInstrument instrument (rig.ports, SimulatedModels::forModel (modelId).portName, rig.clock);
            auto tree = models.treeFor (instrument.getHostInput().identifier, instrument.getHostOutput().identifier);
            auto device = models.createDevice (tree, rig.context());

            // Appended after the model's own, it sees what they let through.
            juce::Array<juce::MidiMessage> passed;
            device->getValueIO().addComplexMessageHandler (
                [&passed] (const juce::uint8* data, int size)
                {
                    passed.add (juce::MidiMessage (data, size));
                    return false;
                });

            // Marks the end of each row's traffic. It must have a type that none of the tested
            // models consumes, or the wait below would never end in success.
            const auto sentinel = frame (modelId, { 0x5F });

            for (const auto& row : table.rows)
            {
                SCOPED_TRACE (row.what);
                // The sentinel of the previous row would otherwise satisfy the wait at once,
                // before this row's message had been handled.
                passed.clearQuick();
                instrument.sendToHost (frame (modelId, row.bytes));
                // A consumed message leaves no trace in `passed`, so its absence alone could also
                // mean that it has not arrived yet. Once the sentinel sent after it comes through,
                // the row's message has had its turn.
                instrument.sendToHost (sentinel);

                ASSERT_TRUE (pumpMessagesUntil (
                    [&] { return !passed.isEmpty() && bytesOf (passed.getLast()) == bytesOf (sentinel); }));
                // The sentinel always accounts for one entry, and a message that is passed on adds
                // the second.
                EXPECT_EQ (passed.size(), row.passesOn ? 2 : 1);

                for (const auto& [property, value] : row.after)
                    EXPECT_EQ (propertyOf (tree, property), value) << property;
            }
        }
    }
}

TEST (ModelHandlers, Zelka8ReplaysTheFirmwareVersionAheadOfTheRest)
{
    struct Case
    {
        int modelId;
        // Indices into `batch`. For model 24, { 1, 0, 1, 2 } means that the firmware version is
        // handled first and then again in its usual place; model 25 handles each message once, in
        // order.
        std::vector<int> order; // positions in the batch, as handled
    };

    const Case cases[] = { { 24, { 1, 0, 1, 2 } }, { 25, { 0, 1, 2 } } };

    for (const auto& c : cases)
    {
        const auto& models = ModelDevices::forModel (c.modelId);
        SCOPED_TRACE (models.name);
        VirtualMidiRig rig;
        auto device = models.createDevice (models.treeFor ("-", "-"), rig.context());

        QVT_Midi_Network::Port observer;
        juce::Array<juce::MidiMessage> handled;
        observer.callback = [&handled] (const juce::MidiMessage& m) { handled.add (m); };
        // The observer joins the device's own network, so it records the messages in the order the
        // device puts them there.
        device->getNetwork().addPort (observer);

        // The firmware version stands second on purpose: behind another message, its early
        // handling shows as a change of order.
        juce::Array<juce::MidiMessage> batch { frame (c.modelId, settingsDump (4, true, 1)),
                                               frame (c.modelId, { 0x09, 2, 7 }),
                                               juce::MidiMessage::controllerEvent (1, 20, 3) };
        device->handleMessages (batch);

        ASSERT_EQ (handled.size(), (int) c.order.size());
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ (bytesOf (handled[(int) i]), bytesOf (batch[c.order[i]])) << i;
    }
}
