// The rhythm machine's state object, end to end: kit, pattern, animation and sample messages from
// the simulated rhythm machine, what the editor frame gets for them, and a whole kit and pattern
// transfer driven by the state object's requests.

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "support/StateRig.h"
#include "support/models/SimulatedDumps.h"

using namespace StateObjectRig;

using SimulatedModels::frame;
namespace D = SimulatedDumps;

namespace
{
constexpr int rhythmModelId = D::rhythmModel;
using RhythmStateRig = StateRig<TovinRhythm>;

/** The names a bank dump was told, in order. */
struct RecordedDump final : TovinRhythm::DumpListener
{
    void dumpedName (int slot, const juce::String& name) override { names.push_back ({ slot, name }); }

    std::vector<std::pair<int, juce::String>> names;
};

Relay programChange (int program, int kind) { return { { 0xC0, program }, kind }; }

D::RhythmSteps stepsOf (int pattern)
{
    D::RhythmSteps steps {};
    for (int t = 0; t < 8; ++t)
        for (int s = 0; s < 16; ++s)
            steps[(size_t) t][(size_t) s] = ((t + s + pattern) % 3) == 0;
    return steps;
}

std::vector<int> requestBytes (int type)
{
    const auto& id = QVT_Sysex::manufacturerId;
    return { 0xF0, id[0], id[1], id[2], rhythmModelId, type, 0x7F, 0xF7 };
}
} // namespace

TEST (TovinRhythmState, RelaysEachMessageTypeAsItsTableSays)
{
    RhythmStateRig rig (rhythmModelId);
    ASSERT_NE (rig.state, nullptr);

    struct Row
    {
        std::vector<int> bytes;
        std::function<std::vector<Relay> (const juce::MidiMessage&)> expected;
    };

    const auto fwd = [] (const juce::MidiMessage& m) { return std::vector { forwarded (m) }; };
    const auto nothing = [] (const juce::MidiMessage&) { return std::vector<Relay> {}; };

    const Row rows[] {
        { { 0x17, 1 }, fwd },
        { { 0x1B }, fwd },
        { { 0x64, 1, 2 }, fwd },
        { { 0x19, 4 }, [] (const juce::MidiMessage& m) { return std::vector { forwardedWhole (m) }; } },
        { { 0x05, 1 }, nothing },
        { { 0x14 }, nothing },
        { { 0x09, 1, 7 }, nothing },
        { { 0x0A, 5 }, fwd },
        { { 0x0A, 0 }, fwd }, // no channel: passed on, the channel stays 5
        { { 0x12, 2, 4 }, fwd },
        { { 0x12, 3, 4 },
          [] (const juce::MidiMessage& m) {
              return std::vector { forwarded (m), programChange (4, 3) };
          } },
        { { 0x11, 3, 6 },
          [] (const juce::MidiMessage& m) {
              return std::vector { forwarded (m), cc (1, 0, 6) };
          } },
        { { 0x11, 3 }, fwd },
        { { 0x1D, 1, 2, 3, 4, 5, 6, 7, 8 },
          [] (const juce::MidiMessage&)
          {
              std::vector<Relay> muted;
              for (int v = 1; v <= 8; ++v)
                  muted.push_back (cc (1, 118, v));
              return muted;
          } },
        { { 0x1D, 1, 2 }, nothing },       // mute states cut short
        { { 0x0B, 1, 9 }, nothing },       // pattern cut short
        { { 0x1C, 0x7F, 1, 2 }, nothing }, // animation cut short
        { { 0x1C, 0x20, 1, 2 }, [] (const juce::MidiMessage& m) { return std::vector { forwardedWhole (m) }; } },
    };

    for (const auto& row : rows)
    {
        const auto message = frame (rhythmModelId, row.bytes);
        SCOPED_TRACE (DeviceProbe::bytesOf (message).size());
        SCOPED_TRACE (juce::String::toHexString (row.bytes[0]));
        EXPECT_EQ (rig.deliver (message), row.expected (message));
    }

    EXPECT_EQ (rig.state->firmwareVersion, "1.7");
    EXPECT_EQ (rig.handle->midiChannel, 5);
}

TEST (TovinRhythmState, KitDumpSelectsEachSoundAndRelaysItsControllers)
{
    RhythmStateRig rig (rhythmModelId);
    rig.state->selectedTrack = 5;

    const auto relays = rig.deliver (D::rhythmKit (3, [] (int i) { return i % 128; }));

    std::vector<Relay> expected { programChange (3, 2) };
    for (int sound = 0; sound < 8; ++sound)
    {
        expected.push_back (cc (1, 95, sound));
        const int perSound[] = { 9, 17, 25, 44, 52 };
        int index = sound * 19;
        for (const auto first : perSound)
            expected.push_back (cc (1, first + sound, index++ % 128));
        for (int shared = 70; shared <= 83; ++shared)
            expected.push_back (cc (1, shared, index++ % 128));
    }
    expected.push_back (cc (1, 95, 5));

    EXPECT_EQ (relays, expected);
    EXPECT_EQ (rig.state->currentKit, 3);
    EXPECT_EQ (rig.state->kit[151], 151 % 128);

    EXPECT_EQ (TovinRhythm::getKitValueForCc (rig.state->kit, 70, 5), rig.state->kit[5 * 19 + 5]);
    EXPECT_EQ (TovinRhythm::getKitValueForCc (rig.state->kit, 33, 2), 0);
    EXPECT_EQ (TovinRhythm::getKitValueForCc (rig.state->kit, 70, 8), 0); // no such sound

    TovinRhythm::setKitValueFromCc (rig.state->kit, juce::MidiMessage::controllerEvent (1, 51, 99), 0);
    EXPECT_EQ (rig.state->kit[7 * 19 + 3], 99); // CC 51 is slot 3 of sound 7
    const auto before = rig.state->kit;
    TovinRhythm::setKitValueFromCc (rig.state->kit, juce::MidiMessage::controllerEvent (1, 40, 1), 0);
    TovinRhythm::setKitValueFromCc (rig.state->kit, juce::MidiMessage::controllerEvent (1, 75, 1), 9);
    EXPECT_EQ (rig.state->kit, before);

    // The name of the current kit is kept; another kit's only passed on.
    rig.deliver ({ D::rhythmName (0x0E, 3, "Tight"), D::rhythmName (0x0E, 4, "Loose") });
    EXPECT_EQ (rig.state->kitName, "Tight");
}

TEST (TovinRhythmState, PatternStepsBecomeStepControllersOrAPackedPatternInATransfer)
{
    RhythmStateRig rig (rhythmModelId);
    D::RhythmSteps steps {};
    steps[0][0] = steps[0][3] = true; // first data byte 0x09
    steps[7][15] = true;
    const auto pattern = D::rhythmPattern (12, steps);
    ASSERT_EQ (DeviceProbe::bytesOf (pattern)[7], 0x09);

    const auto relays = rig.deliver (pattern);
    ASSERT_EQ (relays.size(), 1u + 128u);
    EXPECT_EQ (relays[0], cc (1, 0, 12));
    EXPECT_EQ (std::vector (relays.begin() + 1, relays.begin() + 5),
               (std::vector { cc (1, 102, 0x40), cc (1, 102, 1), cc (1, 102, 2), cc (1, 102, 0x43) }));
    EXPECT_EQ (relays.back(), cc (1, 109, 0x4F));
    EXPECT_EQ (rig.state->steps[0][3], 1);
    EXPECT_EQ (rig.state->secondSteps[7][15], 1);
    EXPECT_EQ (rig.state->currentPattern, 12);

    // The pattern a bank dump asked for is packed for it, and the editor hears nothing of it.
    RecordedDump dump;
    rig.state->startDump (0, 1, 5, dump);
    EXPECT_TRUE (rig.deliver (D::rhythmPattern (0, steps)).empty());
    ASSERT_EQ (rig.state->packedPattern.size(), 16);
    EXPECT_EQ (rig.state->packedPattern[0], 0x90);
    EXPECT_EQ (rig.state->packedPattern[15], 0x01);
    EXPECT_EQ (rig.handle->presetTransfer.slot, 0);
}

TEST (TovinRhythmState, AnimationMessagesWriteTheirPlacesAndNothingElse)
{
    RhythmStateRig rig (rhythmModelId);
    const auto lane = D::rhythmLane (2, [] (int i) { return 100 + i; });
    EXPECT_EQ (rig.deliver (lane), std::vector { forwardedWhole (lane) });

    for (const auto* block : { &rig.state->animation, &rig.state->secondAnimation })
    {
        for (int i = 0; i < 80; ++i)
        {
            const bool step = i >= 32 && i < 48;
            const bool setting = i == 66 || i == 70 || i == 74 || i == 78;
            const int expected = step ? 100 + i - 32 : setting ? 116 + (i - 66) / 4 : 0;
            EXPECT_EQ ((*block)[(size_t) i], expected) << i;
        }
    }

    const auto lane2 = rig.state->getAnimationLane (2);
    EXPECT_EQ (lane2[0], 100);
    EXPECT_EQ (lane2[19], 119);

    // A single value goes to the set the editor chose; an offset past the block goes nowhere.
    rig.state->secondSet = true;
    rig.deliver ({ D::rhythmAnimationValue (0, 68, 55), D::rhythmAnimationValue (1, 80, 66) });
    EXPECT_EQ (rig.state->secondAnimation[68], 55);
    EXPECT_EQ (rig.state->animation[68], 0);
    EXPECT_EQ (rig.state->getAnimationLane (0)[17], 55); // setting 1 of lane 0
    rig.state->clearSecondSet();
    EXPECT_EQ (rig.state->getAnimationLane (0)[17], 0);
}

TEST (TovinRhythmState, LaneValueSettingsLandInTheNamedLanesOwnSlot)
{
    struct Case
    {
        int lane, offset, value, slot;
    };
    const Case cases[] = {
        { 1, 0x40, 2, 65 }, // parameter code of lane 1, not lane 0's
        { 3, 0x44, 6, 71 }, // instrument of lane 3
        { 2, 0x48, 5, 74 }, // multiplier of lane 2
        { 3, 0x4C, 1, 79 }, // on flag of lane 3
        { 0, 0x4C, 1, 76 }, // lane 0 keeps the base position
        { 2, 37, 10, 37 },  // a step value keeps its own position
    };

    for (const auto& c : cases)
    {
        RhythmStateRig rig (rhythmModelId);
        rig.deliver (D::rhythmAnimationValue (c.lane, c.offset, c.value));
        for (int i = 0; i < 80; ++i)
            EXPECT_EQ (rig.state->animation[(size_t) i], i == c.slot ? c.value : 0)
                << "lane " << c.lane << " offset " << c.offset << " byte " << i;
    }
}

TEST (TovinRhythmState, SampleSlotsKeepTheWholeFourteenBitMemoryFigure)
{
    RhythmStateRig rig (rhythmModelId);

    // 01 7F, then 7F 00: 0xFF free, slots 0-6 used, 7-13 free.
    std::vector<bool> used (64, false);
    for (int i = 0; i < 7; ++i)
        used[(size_t) i] = true;
    used[63] = true;
    const auto message = D::rhythmSampleSlots (0xFF, used);
    EXPECT_EQ (rig.deliver (message), std::vector { forwardedWhole (message) });
    EXPECT_EQ (rig.state->freeSampleMemory, 0xFF);
    ASSERT_EQ (rig.state->sampleSlots.size(), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (rig.state->sampleSlots[i], used[(size_t) i]) << i;

    // The instrument counts up to 14 bits; an 8-bit field would read 0x7F 0x7F as 255.
    rig.deliver (D::rhythmSampleSlots (0x3FFF, {}));
    EXPECT_EQ (rig.state->freeSampleMemory, 0x3FFF);
    EXPECT_TRUE (rig.state->sampleSlots.isEmpty());
}

TEST (TovinRhythmState, AKitAndPatternTransferStepsTheInstrumentThroughEverySlot)
{
    RhythmStateRig rig (rhythmModelId);
    D::teachRhythmTransfer (
        rig.instrument, [] (int kit, int i) { return (kit * 7 + i) % 128; }, stepsOf);

    auto& transfer = rig.handle->presetTransfer;

    // Kits: the editor asks for kit 0; every kit dump asks for the next, the last for the names.
    RecordedDump kits;
    rig.state->startDump (1, 2, 5, kits);
    rig.handle->send (juce::MidiMessage::programChange (1, 0));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !transfer.active; }));
    EXPECT_EQ (transfer.model, 0);
    EXPECT_EQ (transfer.source, -1);
    EXPECT_EQ (transfer.bank, -1);

    // The dump was told the eight kit names; the editor heard nothing of the kits.
    EXPECT_TRUE (rig.tab.relays.empty());
    ASSERT_EQ (kits.names.size(), 8u);
    EXPECT_EQ (kits.names.back(), (std::pair<int, juce::String> { 7, "Kit 7" }));

    auto received = DeviceProbe::receivedBytes (rig.instrument);
    ASSERT_EQ (received.size(), 9u);
    for (int kit = 0; kit < 8; ++kit)
        EXPECT_EQ (received[(size_t) kit], (std::vector { 0xC0, kit }));
    EXPECT_EQ (received[8], requestBytes (0x10));

    // Patterns: each pattern's animation asks for the next pattern, the sixteenth for the names.
    RecordedDump patterns;
    rig.state->startDump (0, 2, 5, patterns);
    rig.handle->send (juce::MidiMessage::controllerEvent (1, 0, 0));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !transfer.active; }));

    EXPECT_TRUE (rig.tab.relays.empty());
    ASSERT_EQ (patterns.names.size(), 16u);
    received = DeviceProbe::receivedBytes (rig.instrument);
    ASSERT_EQ (received.size(), 9u + 17u);
    for (int pattern = 0; pattern < 16; ++pattern)
        EXPECT_EQ (received[(size_t) (9 + pattern)], (std::vector { 0xB0, 0, pattern }));
    EXPECT_EQ (received.back(), requestBytes (0x0F));

    // What is left is the last pattern, packed, and its animation in both sets.
    juce::Array<juce::uint8> packed;
    juce::uint8 flags[128];
    const auto last = stepsOf (15);
    for (int i = 0; i < 128; ++i)
        flags[i] = last[(size_t) (i / 16)][(size_t) (i % 16)] ? 1 : 0;
    QVT_Shared::packFlagBytes (flags, packed);
    EXPECT_EQ (rig.state->packedPattern, packed);
    EXPECT_EQ (rig.state->animation[0], 15);
    EXPECT_EQ (rig.state->secondAnimation[79], (15 + 79) & 0x7F);
    EXPECT_EQ (transfer.slot, 16);
}

TEST (TovinRhythmState, ATransferThatStallsIsGivenUpAfterTwoSecondsWithoutADump)
{
    struct Case
    {
        const char* name;
        std::vector<juce::MidiMessage> dumps; // what the instrument sends after the transfer starts
    };

    const Case cases[] = {
        { "silent instrument", {} },
        { "kit of the wrong length", { frame (rhythmModelId, { 0x0D, 2, 1, 2, 3 }) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RhythmStateRig rig (rhythmModelId);
        auto& transfer = rig.handle->presetTransfer;
        transfer.active = true;
        rig.state->watchTransfer();

        if (!c.dumps.empty())
        {
            rig.rig.clock.advance (1500);
            rig.deliver (c.dumps);
        }

        rig.rig.clock.advance (TovinRhythm::transferStallMs - 1);
        EXPECT_TRUE (transfer.active);
        rig.rig.clock.advance (1);
        EXPECT_FALSE (transfer.active);
        EXPECT_EQ (transfer.source, -1);
        EXPECT_EQ (transfer.bank, -1);

        // Afterwards the instrument's kits reach the editor again.
        EXPECT_FALSE (rig.deliver (D::rhythmKit (1, [] (int i) { return i % 100; })).empty());
    }
}
