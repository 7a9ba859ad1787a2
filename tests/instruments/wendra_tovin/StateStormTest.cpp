// Storms of random, truncated, corrupted and interrupted messages into each state object and the
// chain, run under the sanitizers: nothing may read past a message, and the fields keep their
// shapes whatever arrives.

#include "core/handle/InstrumentQuestions.h"
#include "instruments/polychain/TovinPolySynth.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "instruments/wendra/state/Wendra.h"
#include "support/StateRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

using namespace StateObjectRig;

namespace
{
/** A message from a storm: mostly our own frames of known and unknown types, of every length,
    some cut short, some with a status byte inside, some of another maker. */
juce::MidiMessage stormMessage (juce::Random& random, int model, const std::vector<int>& types)
{
    std::vector<juce::uint8> bytes { 0xF0, 0x00, 0x51, 0x56, (juce::uint8) model };
    bytes.push_back ((juce::uint8) (random.nextInt (4) == 0 ? random.nextInt (128)
                                                            : types[(size_t) random.nextInt ((int) types.size())]));

    const int length = random.nextInt (4) == 0 ? random.nextInt (120) : random.nextInt (12);
    for (int i = 0; i < length; ++i)
        bytes.push_back ((juce::uint8) random.nextInt (128));

    switch (random.nextInt (10))
    {
        case 0:
            break; // no F7
        case 1:
            bytes[(size_t) (1 + random.nextInt ((int) bytes.size() - 1))] = (juce::uint8) (0x80 | random.nextInt (128));
            bytes.push_back (0xF7);
            break;
        case 2:
            bytes[2] = 0x20;
            bytes.push_back (0xF7);
            break;
        default:
            bytes.push_back (0xF7);
            break;
    }

    if (random.nextInt (8) == 0)
        bytes.resize ((size_t) random.nextInt ((int) bytes.size()) + 1);

    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

const std::vector<int> wendraTypes { 0x02, 0x03, 0x04, 0x08, 0x09, 0x0A, 0x0C, 0x10,
                                     0x11, 0x13, 0x19, 0x1A, 0x27, 0x28, 0x2A };
const std::vector<int> tovinTypes { 0x02, 0x03, 0x04, 0x08, 0x09, 0x0A };
} // namespace

TEST (WendraTovinStorm, WendraKeepsItsShapeThroughRandomAndInterruptedDumps)
{
    VirtualMidiRig rig;
    auto device = Legacy_Velto_Device_Factory (rig.context()).createDevice (Wendra::modelId);
    auto& handle = *Velto_Device_Legacy::findMidiDevice (*device);
    RecordingTab tab;
    handle.setUiListener (&tab);
    auto& state = dynamic_cast<Wendra&> (*handle.getState());
    InstrumentQuestions page;

    juce::Random random (8128);
    const auto dump = SimulatedWendraTovinDumps::wendraSequenceDump (
        SimulatedWendraTovinDumps::patternBytes (1540, 1), SimulatedWendraTovinDumps::patternBytes (271, 2), 150);
    for (int round = 0; round < 4000; ++round)
    {
        if (random.nextInt (5) == 0)
            state.handleSysEx (dump[(size_t) random.nextInt ((int) dump.size())]); // fragments of dumps, out of line
        else
            state.handleSysEx (stormMessage (random, Wendra::modelId, wendraTypes));

        if (random.nextInt (50) == 0)
            rig.clock.advance (random.nextInt (3000));
        // Now and then a preset page waits for something, or goes and leaves it owed.
        if (random.nextInt (10) == 0)
            for (const auto kind : { OwedAnswers::Kind::patch, OwedAnswers::Kind::sequence })
                page.ask (state.owedAnswers(), { kind }, 2000.0);
        else
            page.letGo();

        ASSERT_TRUE (state.patchImage.size() == 0 || state.patchImage.size() == Wendra::patchDataSize);
        ASSERT_TRUE (state.sequenceNotes.isEmpty() || state.sequenceNotes.size() == 1540);
        ASSERT_TRUE (state.sequenceSettings.isEmpty() || state.sequenceSettings.size() == 271);
        ASSERT_TRUE (handle.midiChannel >= 1 && handle.midiChannel <= 16);
        ASSERT_TRUE (state.patchSlot >= 0 && state.patchSlot <= 127);
        tab.relays.clear();
    }

    // After the storm a whole dump still decodes exactly, once the rest of an answer begun in it
    // can no longer come.
    rig.clock.advance (4001);
    for (const auto& m : dump)
        state.handleSysEx (m);
    EXPECT_EQ (state.sequenceNotes[1539], SimulatedWendraTovinDumps::patternBytes (1540, 1)[1539]);
    EXPECT_EQ (state.sequenceSettings[270], SimulatedWendraTovinDumps::patternBytes (271, 2)[270]);

    // And an upload started and cut short by the object's end leaves nothing running.
    ASSERT_TRUE (state.startSequenceUpload ({}, 0));
}

TEST (WendraTovinStorm, TovinSynthAndItsChainKeepTheirShape)
{
    StateRig<TovinSynth> r (TovinSynth::modelId);
    r.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    ManualClock clock;
    TovinPolySynth chain (clock);
    chain.addVoice (*r.state);

    juce::Random random (4711);
    for (int round = 0; round < 3000; ++round)
    {
        r.state->handleSysEx (stormMessage (random, TovinSynth::modelId, tovinTypes));
        r.handle->presetTransfer.active = random.nextInt (10) == 0;

        const auto channel = random.nextInt (4) == 0 ? random.nextInt (16) + 1 : chain.getChainMidiChannel();
        switch (random.nextInt (4))
        {
            case 0:
                chain.handleMidiMessage (nullptr, juce::MidiMessage::noteOn (channel, random.nextInt (128),
                                                                             (juce::uint8) random.nextInt (128)));
                break;
            case 1:
                chain.handleMidiMessage (nullptr, juce::MidiMessage::noteOff (channel, random.nextInt (128)));
                break;
            case 2:
                chain.handleMidiMessage (
                    r.handle, juce::MidiMessage::controllerEvent (channel, random.nextInt (128), random.nextInt (128)));
                break;
            default:
                clock.advance (random.nextInt (20));
                break;
        }

        ASSERT_EQ (r.state->imageA.size(), TovinSynth::patchSize);
        ASSERT_EQ (r.state->imageB.size(), TovinSynth::patchSize);
        ASSERT_TRUE (chain.getChainPatch().size() <= TovinSynth::patchSize);
        ASSERT_TRUE (r.handle->polyNote >= -1 && r.handle->polyNote <= 127);
        ASSERT_TRUE (r.handle->midiChannel >= 1 && r.handle->midiChannel <= 16);
        r.takeRelays();
    }

    // Every key released: the unit is free again.
    for (int note = 0; note < 128; ++note)
        chain.noteOff (note);
    EXPECT_EQ (r.handle->polyNote, -1);
}
