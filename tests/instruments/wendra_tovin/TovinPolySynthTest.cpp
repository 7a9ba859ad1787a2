// The poly chain over real units: first Tovin synthesizers on the virtual rig, each with its own
// simulated instrument and channel, and a chain on the driven clock. What each instrument receives
// is what the chain played on it.

#include "instruments/polychain/TovinPolySynth.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "support/StateRig.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

using namespace StateObjectRig;

namespace
{
using Sent = std::vector<std::vector<int>>;

constexpr int marker = 119; // the chain never sends controller 119

struct ChainRig
{
    explicit ChainRig (int unitCount)
    {
        for (int i = 0; i < unitCount; ++i)
        {
            auto& unit = units.emplace_back (std::make_unique<StateRig<TovinSynth>> (TovinSynth::modelId));
            SimulatedModels::acceptCommands (unit->instrument, TovinSynth::modelId);
            unit->instrument.acceptSilently ([] (const juce::MidiMessage& m) { return m.isSysEx(); });
            unit->handle->midiChannel = i + 1;
            chain.addVoice (*unit->state);
        }
    }

    MidiDevice& handle (int i) { return *units[(size_t) i]->handle; }

    /** Plays the notes one after another, `gapMs` apart on the chain's clock. */
    void playInTurn (std::initializer_list<int> notes, int velocity, int gapMs)
    {
        for (const int note : notes)
        {
            chain.noteOn (note, velocity);
            clock.advance (gapMs);
        }
    }
    TovinSynth& synth (int i) { return *units[(size_t) i]->state; }

    /** What unit i's instrument received since the last call, closed by a marker sent after it. */
    Sent sentTo (int i)
    {
        auto& unit = *units[(size_t) i];
        handle (i).send (juce::MidiMessage::controllerEvent (1, marker, 0));
        pumpMessagesUntil (
            [&]
            {
                const auto received = unit.instrument.getReceived();
                return received.size() > taken[(size_t) i] && received.back().message.isController() &&
                       received.back().message.getControllerNumber() == marker;
            });

        auto all = DeviceProbe::receivedBytes (unit.instrument);
        Sent fresh (all.begin() + (long) taken[(size_t) i], all.end() - 1);
        taken[(size_t) i] = all.size();
        return fresh;
    }

    std::vector<Sent> sentToAll()
    {
        std::vector<Sent> result;
        for (int i = 0; i < (int) units.size(); ++i)
            result.push_back (sentTo (i));
        return result;
    }

    ManualClock clock;
    TovinPolySynth chain { clock };
    std::vector<std::unique_ptr<StateRig<TovinSynth>>> units;
    std::array<size_t, 8> taken {};
};

std::vector<int> on (int midiChannel, int note, int velocity = 100)
{
    return { 0x90 + midiChannel - 1, note, velocity };
}
std::vector<int> off (int midiChannel, int note) { return { 0x80 + midiChannel - 1, note, 0 }; }

constexpr int c3 = 48, e3 = 52, g3 = 55, c4 = 60;
} // namespace

TEST (TovinPolySynth, FreeUnitsTakeNotesLeastRecentlyUsedFirst)
{
    ChainRig r (3);
    r.playInTurn ({ c3, e3, g3 }, 100, 10);
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { { on (1, c3) }, { on (2, e3) }, { on (3, g3) } }));

    // Released in another order; the unit used longest ago plays next.
    for (const int note : { g3, c3, e3 })
        r.chain.noteOff (note);
    r.chain.noteOn (c4, 127);
    EXPECT_EQ (r.sentToAll(),
               (std::vector<Sent> { { off (1, c3), on (1, c4, 127) }, { off (2, e3) }, { off (3, g3) } }));

    // A key no unit holds: nothing.
    r.chain.noteOff (70);
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, {}, {} }));
}

TEST (TovinPolySynth, StealingKeepsTheLowestAndHighestNotesSounding)
{
    ChainRig r (3);
    r.playInTurn ({ c3, e3, g3 }, 90, 5);
    r.sentToAll();

    r.chain.noteOn (c4, 90);
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, { on (2, c4, 90), off (2, e3) }, {} }));
}

TEST (TovinPolySynth, TheOldestUnitIsStolenButNeverOneStartedThisMillisecond)
{
    ChainRig r (2);
    r.playInTurn ({ c3, g3 }, 90, 5);
    r.sentToAll();

    // Both notes are outer notes, so age decides; the unit stamped now is never taken.
    r.chain.noteOn (e3, 90);
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { { on (1, e3, 90), off (1, c3) }, {} }));

    r.chain.noteOn (c4, 90); // unit 1 was stamped in this millisecond, unit 2 five earlier
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, { on (2, c4, 90), off (2, g3) } }));

    r.chain.noteOn (70, 90); // both stamped now: the note is dropped
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, {} }));
}

TEST (TovinPolySynth, AKeyStolenFromItsOwnUnitStillSounds)
{
    ChainRig r (2);
    r.playInTurn ({ c3, g3 }, 90, 5);
    r.sentToAll();

    // No unit is free and unit 2 already plays G3: it is reused, and the note off for G3 comes
    // before the new note on, so the new note is the one left sounding.
    r.chain.noteOn (g3, 70);
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, { off (2, g3), on (2, g3, 70) } }));
    EXPECT_EQ (r.handle (1).polyNote, g3);

    r.chain.noteOff (g3);
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, { off (2, g3) } }));
}

TEST (TovinPolySynth, OnlyTheChainsChannelAndItsMessageKindsArePlayed)
{
    ChainRig r (2);
    const juce::MidiMessage ignored[] = {
        juce::MidiMessage::noteOn (2, c3, (juce::uint8) 90), // another channel
        juce::MidiMessage::midiStart(),
        juce::MidiMessage::midiStop(),
        juce::MidiMessage::channelPressureChange (1, 40),
        juce::MidiMessage::aftertouchChange (1, c3, 40),
        juce::MidiMessage::controllerEvent (1, 119, 5),
    };
    for (const auto& m : ignored)
        r.chain.handleMidiMessage (nullptr, m);
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, {} }));

    r.chain.handleMidiMessage (nullptr, juce::MidiMessage::noteOn (1, c3, (juce::uint8) 90));
    r.chain.handleMidiMessage (nullptr, juce::MidiMessage::noteOn (1, c3, (juce::uint8) 0)); // a note off
    r.chain.handleMidiMessage (nullptr, juce::MidiMessage::pitchWheel (1, 0x2000));
    r.chain.handleMidiMessage (nullptr, juce::MidiMessage::programChange (1, 4));
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { { on (1, c3, 90), off (1, c3), { 0xE0, 0, 0x40 }, { 0xC0, 4 } },
                                                   { { 0xE1, 0, 0x40 }, { 0xC1, 4 } } }));
}

TEST (TovinPolySynth, APatchControlChangeReachesEveryUnitEditorAndImage)
{
    ChainRig r (3);
    std::deque<RecordingTab> tabs (3);
    for (int i = 0; i < 3; ++i)
        r.handle (i).setUiListener (&tabs[(size_t) i]);

    const auto cc16 = juce::MidiMessage::controllerEvent (1, 16, 99);
    r.chain.handleMidiMessage (&r.handle (0), cc16);

    EXPECT_TRUE (r.chain.isPolyMode());
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { { { 0xB0, 16, 99 } }, { { 0xB1, 16, 99 } }, { { 0xB2, 16, 99 } } }));
    EXPECT_TRUE (tabs[0].relays.empty());
    for (size_t i : { 1u, 2u })
        EXPECT_EQ (tabs[i].relays, std::vector<Relay> { sysExRelay (cc16, 3) });
    EXPECT_EQ (r.chain.getChainPatch()[0], 99);
    EXPECT_EQ (r.synth (0).imageA[0], 0);
    EXPECT_EQ (r.synth (1).imageA[0], 99);
    EXPECT_EQ (r.synth (2).imageA[0], 99);

    // A later parameter lands in its own place even in a chain patch that is still short.
    r.chain.mirrorPatchCc (nullptr, juce::MidiMessage::controllerEvent (1, 42, 7));
    EXPECT_EQ (r.chain.getChainPatch().size(), 32);
    EXPECT_EQ (r.chain.getChainPatch()[31], 7);
    EXPECT_EQ (r.synth (0).imageA[31], 7);
}

TEST (TovinPolySynth, ChannelAndPatchSyncReachEveryUnit)
{
    ChainRig r (2);
    r.chain.syncChain(); // outside chain mode: nothing
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { {}, {} }));

    r.chain.setChainMidiChannel (5);
    r.chain.setChainMidiChannel (0); // no such channel
    const std::vector<int> channel5 { 0xF0, 0x00, 0x51, 0x56, 0x64, 0x0A, 5, 0xF7 };
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { { channel5 }, { channel5 } }));
    EXPECT_EQ (r.handle (0).midiChannel, 5);
    EXPECT_EQ (r.handle (1).midiChannel, 5);

    juce::Array<juce::int16> patch;
    for (int j = 0; j < 32; ++j)
        patch.add ((juce::int16) (j + 100));
    r.chain.setChainPatch (patch);

    Sent expected { channel5 };
    for (int j = 0; j < 32; ++j)
        expected.push_back ({ 0xB4, QVT_Tovin_Synth_Patch_Table::patchControllers[(size_t) j], (j + 100) & 0x7F });
    EXPECT_EQ (r.sentToAll(), (std::vector<Sent> { expected, expected }));
    EXPECT_EQ (r.synth (1).imageA, patch);
}
