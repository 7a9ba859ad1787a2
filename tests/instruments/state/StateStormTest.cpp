// Every state object under a storm of what a broken cable or a confused instrument delivers:
// random frames of its own model, dumps cut short or carrying status bytes, interrupted sequence
// dumps, with its flags and transfer state changing in between. Under the sanitizers nothing may
// read outside a message, and afterwards a whole dump still decodes exactly.

#include "core/handle/InstrumentQuestions.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "support/StateRig.h"
#include "support/models/SimulatedDumps.h"

using namespace StateObjectRig;

namespace D = SimulatedDumps;

namespace
{
using DeviceProbe::bytesOf;

constexpr int stormSize = 3000;

/** One message of the storm, from the model's whole messages and random frames, often broken. */
juce::MidiMessage stormMessage (juce::Random& random, int modelId, const std::vector<juce::MidiMessage>& whole)
{
    std::vector<int> bytes;

    // Two draws in three start from a whole message, so the storm often gets past the first checks
    // on a frame. The rest are random frames.
    if (random.nextInt (3) > 0)
    {
        bytes = bytesOf (whole[(size_t) random.nextInt ((int) whole.size())]);
    }
    else
    {
        // One data byte plus 0 to 169 more, all below 0x80, so a random frame carries no stray
        // status byte until the switch below puts one in.
        std::vector<int> body { random.nextInt (128) };
        for (int i = random.nextInt (170); i > 0; --i)
            body.push_back (random.nextInt (128));
        bytes = bytesOf (SimulatedModels::frame (modelId, body));
    }

    // Draws 0 to 2 damage the message; 3 and 4 leave it alone, so whole messages keep arriving
    // between broken ones.
    switch (random.nextInt (5))
    {
        case 0:
            // Keeps between one byte and the full length, so the message is never empty and now
            // and then stays uncut.
            bytes.resize ((size_t) (1 + random.nextInt ((int) bytes.size())));
            break; // cut, F7 lost
        case 1:    // bytes lost from the middle, F7 kept
            // The size check keeps the end of the range behind its start, and the cap at size - 1
            // spares the last byte. With 10 bytes and a draw of 11 the end is min (9, 17) = 9, so
            // bytes 6 to 8 go and 7 remain. A draw of 0 removes nothing.
            if (bytes.size() > 8)
                bytes.erase (bytes.begin() + 6,
                             bytes.begin() + juce::jmin ((int) bytes.size() - 1, 6 + random.nextInt (12)));
            break;
        case 2:
            // Any position may be hit, the first and last byte included, with a value from 0x80 to
            // 0xFF.
            bytes[(size_t) random.nextInt ((int) bytes.size())] = 0x80 + random.nextInt (0x80);
            break;
        default:
            break; // whole
    }

    return rawMessage (bytes);
}

// Sends stormSize messages to the state, calling flip before about one in fifty so that the next
// message meets changed flags or waits.
template <typename State>
void storm (StateRig<State>& rig, const std::vector<juce::MidiMessage>& whole, const std::function<void (State&)>& flip)
{
    // The seed depends on the model id alone, so a failing storm repeats exactly on the next run.
    juce::Random random (rig.modelId * 31 + 5);
    rig.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });

    for (int i = 0; i < stormSize; ++i)
    {
        if (random.nextInt (50) == 0)
            flip (*rig.state);
        // Steps reach 2999, beyond the 2000 a page waits in askOrLetGo, so some questions run out
        // while others are still open when messages come.
        if (random.nextInt (40) == 0)
            rig.rig.clock.advance (random.nextInt (3000));

        rig.handle->routeSysExToState (stormMessage (random, rig.modelId, whole));
    }
}

/** A page that asks for anything of these kinds, or lets go of what it asked (its answers still
    on their way become nobody's). */
void askOrLetGo (InstrumentQuestions& page, MidiDeviceState& state, std::initializer_list<OwedAnswers::Kind> kinds)
{
    // The first kind alone decides: while it is awaited the page drops everything, otherwise it
    // asks for all the kinds, even if one of the others is still open.
    if (page.awaits (*kinds.begin()))
        return page.letGo();
    for (const auto kind : kinds)
        page.ask (state.owedAnswers(), { kind }, 2000.0);
}

std::vector<juce::uint8> ramp (int size, int step)
{
    std::vector<juce::uint8> block ((size_t) size);
    // Values wrap at 256: with step 3, index 86 gives 258, stored as 2. Many exceed 127, so the
    // blocks also show that the eighth bit survives the trip through 7-bit data bytes.
    for (int i = 0; i < size; ++i)
        block[(size_t) i] = (juce::uint8) (i * step);
    return block;
}
} // namespace

TEST (StateStorm, ZelkaAndDravikObjectsSurviveAndStillDecode)
{
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        SCOPED_TRACE (modelId);
        StateRig<ZelkaDravikState> rig (modelId);

        const auto notes = ramp (3073, 3);
        const auto settings = ramp (532, 5);
        // The storm draws single messages from this list, so the parts of the sequence arrive out
        // of order, repeated and mixed with other reports.
        std::vector<juce::MidiMessage> whole = D::zelkaDravikSequence (modelId, 2, notes, settings, 3);
        for (const auto& more :
             { D::zelkaDravikPatchDump (modelId, [] (int p) { return p; }),
               D::zelkaDravikFxDump (modelId, 1, [] (int p) { return p * 5; }),
               D::zelkaDravikName (modelId, 0x03, 1, 1, "Name"), D::zelkaDravikSettings (modelId, 3, 1, 1, 1, 4),
               SimulatedModels::frame (modelId, { 0x04, 0x0F, 0x0F }), SimulatedModels::frame (modelId, { 0x0A, 2 }) })
            whole.push_back (more);

        // Declared outside the callback so that one page keeps its questions from one flip to the
        // next.
        InstrumentQuestions page;
        storm<ZelkaDravikState> (
            rig, whole,
            [&page] (ZelkaDravikState& s)
            {
                askOrLetGo (page, s,
                            { OwedAnswers::Kind::patch, OwedAnswers::Kind::sequence, OwedAnswers::Kind::fxPreset });
                if (s.awaitsNames())
                    s.stopAwaitingNames();
                else
                    s.awaitNames (OwedAnswers::Kind::patchNames, 0);
            });

        // Past every wait, and past the time a late answer of one may still come.
        page.letGo();
        rig.rig.clock.advance (4500);
        rig.deliver (D::zelkaDravikSequence (modelId, 5, notes, settings, 2));
        EXPECT_EQ (std::vector (rig.state->sequenceNotes.begin(), rig.state->sequenceNotes.end()), notes);
        EXPECT_EQ (std::vector (rig.state->sequenceSettings.begin(), rig.state->sequenceSettings.end()), settings);

        // Runs opposite to the dump used in the storm, where place 127 held 127, so an image left
        // over from that dump would fail the checks below.
        rig.deliver (D::zelkaDravikPatchDump (modelId, [] (int p) { return 127 - p; }));
        ASSERT_EQ (rig.state->patchImage.size(), 128);
        EXPECT_EQ (rig.state->patchImage[127], 0);
        EXPECT_EQ (rig.state->patchImage[0], 127);
    }
}

TEST (StateStorm, TovinSynth2ObjectSurvivesAndStillDecodes)
{
    StateRig<TovinSynth2> rig (104);
    const std::vector whole { D::tovinSynth2PatchDump (1, 2, [] (int i) { return i; }),
                              D::tovinSynth2PatchName (1, 2, "Keys"), SimulatedModels::frame (104, { 0x04, 3, 3 }),
                              SimulatedModels::frame (104, { 0x0A, 4 }), SimulatedModels::frame (104, { 0x09, 1, 1 }) };

    InstrumentQuestions page;
    storm<TovinSynth2> (rig, whole,
                        [&page] (TovinSynth2& s) {
                            askOrLetGo (page, s, { OwedAnswers::Kind::patch, OwedAnswers::Kind::patchNames });
                        });

    page.letGo();
    rig.rig.clock.advance (2500);
    // Counts down from 70 to 0 over the 71 values, which keeps each within 7 bits. The storm's
    // dump had 0 in the first place and bank 1, so 70 and bank 6 show that this dump was read.
    const auto relays = rig.deliver (D::tovinSynth2PatchDump (6, 7, [] (int i) { return 70 - i; }));
    EXPECT_EQ (relays.size(), 71u);
    EXPECT_EQ (rig.state->patchImage.size(), 71);
    EXPECT_EQ (rig.state->patchImage[0], 70);
    EXPECT_EQ (rig.state->patchBank, 6);
}

TEST (StateStorm, RhythmObjectSurvivesAndStillDecodes)
{
    StateRig<TovinRhythm> rig (0x66);
    D::RhythmSteps steps {};
    steps[2][5] = true;
    const std::vector whole { D::rhythmKit (7, [] (int i) { return i & 0x7F; }),
                              D::rhythmPattern (15, steps),
                              D::rhythmAllLanes ([] (int i) { return i; }),
                              D::rhythmLane (3, [] (int i) { return i; }),
                              D::rhythmAnimationValue (2, 79, 1),
                              D::rhythmName (0x0E, 7, "Kit"),
                              D::rhythmName (0x0C, 15, "Pat"),
                              D::rhythmSampleSlots (900, std::vector<bool> (64, true)),
                              SimulatedModels::frame (0x66, { 0x1D, 1, 1, 1, 1, 1, 1, 1, 1 }) };

    storm<TovinRhythm> (rig, whole,
                        [] (TovinRhythm& s)
                        {
                            s.secondSet = !s.secondSet;
                            s.nameExpected = !s.nameExpected;
                        });

    auto& transfer = rig.handle->presetTransfer;
    transfer.active = true;
    // Same seed and same messages as the first storm, so the transfer flag now changes at the very
    // points where the two state flags did before.
    storm<TovinRhythm> (rig, whole, [&transfer] (TovinRhythm&) { transfer.active = !transfer.active; });

    // The storm may end with the flag either way, depending on how many flips it drew, so it is
    // set before the closing dump.
    transfer.active = false;
    rig.deliver (D::rhythmKit (2, [] (int i) { return (i * 3) & 0x7F; }));
    EXPECT_EQ (rig.state->currentKit, 2);
    // 300 & 0x7F is 44, while the storm's kit held 100 in this place.
    EXPECT_EQ (rig.state->kit[100], 300 & 0x7F);
}
