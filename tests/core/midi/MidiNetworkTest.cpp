// The per-device bus: who hears a broadcast, in which order, and what happens when either side goes.

#include <gtest/gtest.h>

#include "core/midi/QVT_Midi_Network.h"

#include <memory>
#include <vector>

namespace
{
/** A port that writes its name into a shared log whenever it hears something. */
struct LoggingPort : QVT_Midi_Network::Port
{
    LoggingPort (juce::StringArray& log, const juce::String& name)
    {
        callback = [&log, name] (const juce::MidiMessage&) { log.add (name); };
    }
};

const auto anyMessage = juce::MidiMessage::controllerEvent (1, 7, 100);
} // namespace

TEST (MidiNetwork, BroadcastServesEveryOtherPortInOrderOfAdding)
{
    struct Case
    {
        int sender;   // index into the ports, -1 for none
        int excluded; // likewise
        const char* heard;
    };

    const Case cases[] {
        { -1, -1, "a b c d" }, { 0, -1, "b c d" }, { 2, -1, "a b d" },
        { 1, 3, "a c" },       { 2, 2, "a b d" },  { -1, 0, "b c d" },
    };

    for (const auto& c : cases)
    {
        juce::StringArray log;
        QVT_Midi_Network network;
        LoggingPort a (log, "a"), b (log, "b"), c2 (log, "c"), d (log, "d");
        QVT_Midi_Network::Port* ports[] { &a, &b, &c2, &d };
        for (auto* port : ports)
            network.addPort (*port);

        network.broadcast (c.sender < 0 ? nullptr : ports[c.sender], anyMessage,
                           c.excluded < 0 ? nullptr : ports[c.excluded]);

        EXPECT_EQ (log.joinIntoString (" "), c.heard) << "sender " << c.sender << ", excluded " << c.excluded;
    }
}

TEST (MidiNetwork, PortSendReachesTheOthersButItselfAndSkipsPortsWithoutCallback)
{
    juce::StringArray log;
    QVT_Midi_Network network;
    LoggingPort a (log, "a"), b (log, "b");
    QVT_Midi_Network::Port silent;
    network.addPort (a);
    network.addPort (silent);
    network.addPort (b);

    a.send (anyMessage);
    b.send (anyMessage, &a);

    EXPECT_EQ (log.joinIntoString (" "), "b");
}

TEST (MidiNetwork, DestroyedPortsLeaveAndDeadEntriesArePruned)
{
    juce::StringArray log;
    QVT_Midi_Network network;
    LoggingPort first (log, "first"), last (log, "last");
    network.addPort (first);
    {
        LoggingPort gone (log, "gone");
        network.addPort (gone);
        network.addPort (last);
        EXPECT_EQ (network.getNumEntries(), 3);
    }
    EXPECT_EQ (network.getNumEntries(), 2) << "a port leaves its bus when destroyed";

    // A port destroyed while listed under some other bus's nose: its weak entry stays until pruned.
    auto orphan = std::make_unique<LoggingPort> (log, "orphan");
    QVT_Midi_Network other;
    other.addPort (*orphan);
    network.addPort (*orphan); // now points at `network`; `other` keeps a stale entry
    orphan.reset();
    EXPECT_EQ (other.getNumEntries(), 1);

    other.broadcast (nullptr, anyMessage);
    EXPECT_EQ (other.getNumEntries(), 0);

    network.broadcast (nullptr, anyMessage);
    EXPECT_EQ (log.joinIntoString (" "), "first last");
}

TEST (MidiNetwork, PortsOutliveTheirBusAndCallbacksMayTearThingsDown)
{
    juce::StringArray log;
    LoggingPort survivor (log, "survivor");
    {
        QVT_Midi_Network network;
        network.addPort (survivor);
    }
    EXPECT_FALSE (survivor.isOnNetwork());
    survivor.send (anyMessage); // nothing to reach, nothing to crash

    // A callback that destroys a later port and then the whole bus mid-broadcast: on a bus of a few
    // ports, and on one with more ports than a broadcast copies on the stack.
    for (const int fillers : { 0, 12 })
    {
        juce::StringArray heard, expected;
        auto network = std::make_unique<QVT_Midi_Network>();
        std::vector<std::unique_ptr<LoggingPort>> first;

        for (int i = 0; i < fillers; ++i)
        {
            first.push_back (std::make_unique<LoggingPort> (heard, juce::String (i)));
            network->addPort (*first.back());
            expected.add (juce::String (i));
        }

        auto later = std::make_unique<LoggingPort> (heard, "later");
        QVT_Midi_Network::Port destroyer;
        destroyer.callback = [&] (const juce::MidiMessage&)
        {
            heard.add ("destroyer");
            later.reset();
            network.reset();
        };
        network->addPort (destroyer);
        network->addPort (*later);
        expected.add ("destroyer");

        QVT_Midi_Network::Port sender;
        network->addPort (sender);
        sender.send (anyMessage);

        EXPECT_EQ (heard, expected) << fillers << " ports before";
        EXPECT_FALSE (sender.isOnNetwork());
    }
}
