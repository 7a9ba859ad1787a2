// A device brought back with ReusableDevice::reset answers a conversation exactly as a new device
// does, whatever the conversations before it left behind: a handshake with its resends and give-up,
// a changed channel, a sequence dump broken off, a half-read NRPN, a gesture under way. Each model,
// compared on everything a conversation shows: the whole tree, what the editor frame is handed,
// and what goes out on the bus.

#include "support/ReusableDevice.h"
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/handle/DeviceUiTab.h"
#include "core/handle/InstrumentQuestions.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/VirtualMidiRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedModels.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

namespace
{
using Messages = std::vector<juce::MidiMessage>;

/** The first parameter tag of `kind` ("C" or "N") in the tree, split at its colons; empty when
    the tree has none. */
juce::StringArray firstTag (const juce::ValueTree& device, const juce::String& kind)
{
    for (const auto& node : device.getChildWithName (QVT_Tree_Ids::properties))
    {
        const auto tag = node.getChildWithName (QVT_Tree_Ids::versions)
                             .getChildWithName (QVT_Tree_Ids::firstVersion)[QVT_Tree_Ids::tag]
                             .toString();

        if (tag.startsWith (kind + ":"))
            return juce::StringArray::fromTokens (tag, ":", {});
    }

    return {};
}

/** A Zelka or Dravik sequence dump (none for the other models), to be cut in two. */
Messages sequenceDump (int modelId)
{
    if (modelId >= 100)
        return {};

    const auto bytes = [] (int count, int seed)
    {
        const auto pattern = SimulatedWendraTovinDumps::patternBytes (count, seed);
        return std::vector<juce::uint8> (pattern.begin(), pattern.end());
    };
    return SimulatedDumps::zelkaDravikSequence (modelId, 2, bytes (3073, 1), bytes (532, 2), 4);
}

constexpr size_t sequencePartsBefore = 2;

/** The handshake's answers, to a device that waits for them. */
Messages handshake (int modelId)
{
    const auto& protocol = SimulatedModels::forModel (modelId);
    Messages messages { protocol.identityReply };
    messages.insert (messages.end(), protocol.syncAnswers.begin(), protocol.syncAnswers.end());
    return messages;
}

/** What a running instrument sends that leaves something behind: a changed channel, the first
    parts of a sequence dump, then the first half of an NRPN and a control change, the last thing
    it sends. */
Messages leavesEverythingBehind (const juce::ValueTree& device, int modelId)
{
    Messages messages { SimulatedModels::frame (modelId, { 0x04, 0x05 }) };
    const auto sequence = sequenceDump (modelId);
    messages.insert (messages.end(), sequence.begin(),
                     sequence.begin() + (long) juce::jmin (sequencePartsBefore, sequence.size()));

    if (const auto nrpn = firstTag (device, "N"); !nrpn.isEmpty())
    {
        messages.push_back (juce::MidiMessage::controllerEvent (1, 99, nrpn[1].getIntValue()));
        messages.push_back (juce::MidiMessage::controllerEvent (1, 98, nrpn[2].getIntValue()));
    }

    if (const auto cc = firstTag (device, "C"); !cc.isEmpty())
        messages.push_back (juce::MidiMessage::controllerEvent (1, cc[1].getIntValue(), 90));

    return messages;
}

/** A running instrument's traffic that shows what an earlier conversation left: the rest of a
    sequence dump, data entry that completes only a remembered NRPN, a control change that counts
    as a new gesture only on a new device, a note and the identity reply out of turn. */
Messages showsWhatWasLeft (const juce::ValueTree& device, int modelId)
{
    const auto sequence = sequenceDump (modelId);
    Messages messages (sequence.begin() + (long) juce::jmin (sequencePartsBefore, sequence.size()), sequence.end());

    if (const auto nrpn = firstTag (device, "N"); !nrpn.isEmpty())
    {
        messages.push_back (juce::MidiMessage::controllerEvent (1, 6, nrpn[3].getIntValue()));
        messages.push_back (juce::MidiMessage::controllerEvent (1, 38, 9));
    }

    if (const auto cc = firstTag (device, "C"); !cc.isEmpty())
        messages.push_back (juce::MidiMessage::controllerEvent (1, cc[1].getIntValue(), 20));

    messages.push_back (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    messages.push_back (SimulatedModels::forModel (modelId).identityReply);
    return messages;
}

/** The tree whole, down to the type and order of every value (a method is named, not shown). */
juce::String describe (const juce::ValueTree& tree, const juce::String& indent = {})
{
    auto text = indent + tree.getType().toString();

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto& value = tree[tree.getPropertyName (i)];
        const auto kind = value.isMethod()                   ? "method"
                          : value.isString()                 ? "text"
                          : value.isBool()                   ? "bool"
                          : value.isInt() || value.isInt64() ? "int"
                          : value.isDouble()                 ? "double"
                                                             : "other";
        text << " " << tree.getPropertyName (i).toString() << "=" << (value.isMethod() ? "" : value.toString()) << ":"
             << kind;
    }

    for (const auto& child : tree)
        text << "\n" << describe (child, indent + "  ");

    return text;
}

/** An editor frame and a port on the device's bus, both recording. */
struct Observer final : DeviceUiTab
{
    explicit Observer (QVT_Velto_Device& device)
    {
        port.callback = [this] (const juce::MidiMessage& message) { onBus.add (message.getDescription()); };
        device.getNetwork().addPort (port);
        Velto_Device_Legacy::findMidiDevice (device)->setUiListener (this);
    }

    void receiveMidi (const juce::MidiMessage& message, int source) override
    {
        relayed.add (juce::String (source) + " " + message.getDescription());
    }

    void setMidiDevice (juce::WeakReference<MidiDevice>) override {}
    void storeInPatchImage (const juce::MidiMessage&) override {}

    QVT_Midi_Network::Port port;
    juce::StringArray relayed, onBus;
};

/** What a conversation shows: the tree after it, and what the frame and the bus saw on the way. */
struct Outcome
{
    juce::String tree;
    juce::StringArray relayed, onBus;
};

Outcome converse (QVT_Velto_Device& device, ManualClock& clock, const char* state, const Messages& messages,
                  double silenceAfterFirstMs = 0.0)
{
    device.getState().getChildWithName (QVT_Tree_Ids::discovery).setProperty (QVT_Tree_Ids::state, state, nullptr);
    Observer observer (device);

    for (size_t i = 0; i < messages.size(); ++i)
    {
        device.handleMidiMessage (messages[i]);
        clock.advance (i == 0 ? 1.0 + silenceAfterFirstMs : 1.0);
    }

    return { describe (device.getState()), observer.relayed, observer.onBus };
}

/** Messages, the update panel's commands to the update engine and silences, played to a device in
    one of the states an input may find it in. */
struct Conversation
{
    struct Step
    {
        juce::MidiMessage message;
        const char* updaterCommand = nullptr; // written into the engine's `State` instead of a message
        double silenceMs = 1.0;
    };

    const char* state;
    std::vector<Step> steps;

    void play (QVT_Velto_Device& device, ManualClock& clock) const
    {
        device.getState().getChildWithName (QVT_Tree_Ids::discovery).setProperty (QVT_Tree_Ids::state, state, nullptr);

        for (const auto& step : steps)
        {
            if (step.updaterCommand != nullptr)
                device.getState()
                    .getChildWithName (QVT_Tree_Ids::updater)
                    .setProperty (QVT_Tree_Ids::state, step.updaterCommand, nullptr);
            else
                device.handleMidiMessage (step.message);

            clock.advance (step.silenceMs);
        }
    }
};

/** A handshake, then the update panel confirms an update: the engine reboots the instrument and
    waits for it to come back. */
Conversation updateBegun (int modelId)
{
    Conversation begun { "Connecting", {} };

    for (const auto& message : handshake (modelId))
        begun.steps.push_back ({ message });

    begun.steps.push_back ({ {}, "Confirmed" });
    return begun;
}

/** Drawn from `random`: any of the messages the other conversations are made of, channel messages
    of any value, the update panel's commands, and silences long enough for the handshake's resends
    and give-up. */
Conversation drawConversation (juce::Random& random, const juce::ValueTree& device, int modelId)
{
    static const char* const states[] { "Running", "Connecting", "Identifying" };
    static const char* const updaterCommands[] { "Primed", "Confirmed", "Stopping" };
    Messages pool = handshake (modelId);

    for (const auto& part : { leavesEverythingBehind (device, modelId), showsWhatWasLeft (device, modelId) })
        pool.insert (pool.end(), part.begin(), part.end());

    Conversation drawn { states[random.nextInt (3)], {} };

    for (int i = random.nextInt ({ 1, 24 }); --i >= 0;)
    {
        Conversation::Step step;
        const auto kind = random.nextInt (8);

        if (kind == 0)
            step.updaterCommand = updaterCommands[random.nextInt (3)];
        else if (kind < 3)
            step.message = juce::MidiMessage (0xB0 | random.nextInt (16), random.nextInt (128), random.nextInt (128));
        else
            step.message = pool[(size_t) random.nextInt ((int) pool.size())];

        step.silenceMs = random.nextInt (4) == 0 ? random.nextInt (12000) : 1.0;
        drawn.steps.push_back (step);
    }

    return drawn;
}

/** Every question a page may leave open on the device's ledger, unanswered when the device is reset. */
void leaveQuestionsOpen (QVT_Velto_Device& device, InstrumentQuestions& page)
{
    auto* state = Velto_Device_Legacy::findMidiDevice (device)->getState();

    if (state == nullptr)
        return;

    for (const auto kind : { OwedAnswers::Kind::patch, OwedAnswers::Kind::sequence, OwedAnswers::Kind::patchNames,
                             OwedAnswers::Kind::sequenceNames })
        page.ask (state->owedAnswers(), { kind }, 60000.0);
}

/** What priming an update shows: the tree after it, and what went out on the bus. */
Outcome primeAnUpdate (QVT_Velto_Device& device)
{
    Observer observer (device);
    device.getState().getChildWithName (QVT_Tree_Ids::updater).setProperty (QVT_Tree_Ids::state, "Primed", nullptr);
    return { describe (device.getState()), observer.relayed, observer.onBus };
}

struct ReusableDeviceTest : testing::Test
{
    /** Every model the legacy factory builds. */
    static constexpr int models[] { 24, 25, 26, 27, 100, 102, 104, 120 };

    /** A new device of a model, the probe that shows what a conversation left, and its answer to it. */
    struct FreshAnswer
    {
        std::unique_ptr<QVT_Velto_Device> device;
        Messages probe;
        Outcome expected;
    };

    ReusableDeviceTest() { QVT_Device_Catalogue::mergeSecondPartAtStart(); }

    FreshAnswer answerOfAFreshDevice (int modelId)
    {
        auto device = freshFactory.createDevice (modelId, "in", "out");
        auto probe = showsWhatWasLeft (device->getState(), modelId);
        auto expected = converse (*device, freshRig.clock, "Running", probe);
        return { std::move (device), std::move (probe), std::move (expected) };
    }

    VirtualMidiRig freshRig, reusedRig;
    Legacy_Velto_Device_Factory freshFactory { freshRig.context() }, reusedFactory { reusedRig.context() };
};
} // namespace

TEST_F (ReusableDeviceTest, AResetDeviceAnswersAsANewOne)
{
    constexpr double everyResendAndGiveUpMs = 20000.0;

    for (const auto modelId : models)
    {
        SCOPED_TRACE (modelId);
        const auto [fresh, probe, expected] = answerOfAFreshDevice (modelId);

        ReusableDevice reused (reusedFactory, modelId, "in", "out");
        converse (reused.get(), reusedRig.clock, "Connecting", handshake (modelId), everyResendAndGiveUpMs);
        const auto before = converse (reused.get(), reusedRig.clock, "Running",
                                      leavesEverythingBehind (reused.get().getState(), modelId));
        ASSERT_NE (before.tree, expected.tree) << "the conversations leave nothing to undo";
        reused.reset();
        const auto afterReset = converse (reused.get(), reusedRig.clock, "Running", probe);

        EXPECT_EQ (afterReset.tree, expected.tree);
        EXPECT_EQ (afterReset.relayed, expected.relayed);
        EXPECT_EQ (afterReset.onBus, expected.onBus);
        EXPECT_EQ (reused.getRebuilds(), 0) << "the reset rebuilt the device instead of resetting it";
    }
}

TEST_F (ReusableDeviceTest, ADeviceThatClosedItsPortsIsBuiltAgain)
{
    ReusableDevice reused (reusedFactory, 24, "in", "out");
    auto discovery = reused.get().getState().getChildWithName (QVT_Tree_Ids::discovery);
    discovery.setProperty (QVT_Tree_Ids::connected, "True", nullptr);
    discovery.setProperty (QVT_Tree_Ids::connected, "False", nullptr);

    reused.reset();

    EXPECT_EQ (reused.getRebuilds(), 1);
}

// An update begun, then conversations drawn at random (a fixed seed per model): whatever they leave
// behind (a handshake under way or given up, an update begun or stopped, questions a page left
// open, timers running), the reset device runs the timers a new one runs, and answers a
// conversation and primes an update as a new one does.
TEST_F (ReusableDeviceTest, ADeviceResetAfterAnyConversationIsANewDeviceInAllItShows)
{
    constexpr int conversationsPerModel = 12;

    for (const auto modelId : models)
    {
        SCOPED_TRACE (modelId);
        const auto [fresh, probe, expected] = answerOfAFreshDevice (modelId);
        const auto expectedTimers = freshRig.clock.countRunningTimers();
        const auto expectedUpdate = primeAnUpdate (*fresh);

        ReusableDevice reused (reusedFactory, modelId, "in", "out");
        juce::Random random (modelId);

        for (int round = 0; round < conversationsPerModel; ++round)
        {
            SCOPED_TRACE (round);
            {
                InstrumentQuestions page;
                leaveQuestionsOpen (reused.get(), page);
                Observer observer (reused.get());
                const auto conversation =
                    round == 0 ? updateBegun (modelId) : drawConversation (random, reused.get().getState(), modelId);
                conversation.play (reused.get(), reusedRig.clock);
            }
            reused.reset();

            EXPECT_EQ (reusedRig.clock.countRunningTimers(), 0) << "a timer of the last conversation still runs";
            const auto afterReset = converse (reused.get(), reusedRig.clock, "Running", probe);
            EXPECT_EQ (afterReset.tree, expected.tree);
            EXPECT_EQ (afterReset.relayed, expected.relayed);
            EXPECT_EQ (afterReset.onBus, expected.onBus);
            EXPECT_EQ (reusedRig.clock.countRunningTimers(), expectedTimers);

            const auto update = primeAnUpdate (reused.get());
            EXPECT_EQ (update.tree, expectedUpdate.tree);
            EXPECT_EQ (update.onBus, expectedUpdate.onBus);
            reused.reset();
        }

        EXPECT_EQ (reused.getRebuilds(), 0) << "the reset rebuilt the device instead of resetting it";
    }
}
