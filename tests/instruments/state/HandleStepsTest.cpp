// What the state objects do to their handle beyond decoding: the patch-request timer and its
// answer, the held channel input, the preset transfer's indices, and the handle's one clock.

#include "instruments/tovin/synth1/TovinSynth.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "support/StateRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using namespace StateObjectRig;

namespace
{
using Rig = StateRig<MidiDeviceState>;

constexpr int requestTimeoutMs = 500;

/** A whole patch dump of each model whose state object answers the patch request. */
struct PatchModel
{
    int modelId;
    std::function<juce::MidiMessage()> patchDump;
};

const std::vector<PatchModel>& patchModels()
{
    static const std::vector<PatchModel> models {
        { 24, [] { return SimulatedDumps::zelkaDravikPatchDump (24, [] (int p) { return p & 0x7F; }); } },
        { 26, [] { return SimulatedDumps::zelkaDravikPatchDump (26, [] (int p) { return p & 0x7F; }); } },
        { 104, [] { return SimulatedDumps::tovinSynth2PatchDump (1, 2, [] (int p) { return p & 0x7F; }); } },
        { 120, [] { return SimulatedWendraTovinDumps::wendraPatchDump (1, 2, std::vector<int> (81, 5)); } },
    };
    return models;
}
} // namespace

TEST (HandleSteps, APatchDumpAnswersTheRequestUntilTheStateIsReported)
{
    for (const auto& model : patchModels())
    {
        SCOPED_TRACE (model.modelId);
        Rig rig (model.modelId);
        auto& handle = *rig.handle;
        ASSERT_NE (rig.state, nullptr);
        EXPECT_TRUE (handle.patchAnswered); // set from the start

        // Unanswered: the timer clears the flag and stops itself.
        handle.startTimer (requestTimeoutMs);
        rig.rig.clock.advance (requestTimeoutMs);
        EXPECT_FALSE (handle.patchAnswered);
        EXPECT_FALSE (handle.isTimerRunning());

        // Answered in time: the dump sets the flag and stops the timer before it fires.
        handle.startTimer (requestTimeoutMs);
        rig.deliver (model.patchDump());
        EXPECT_TRUE (handle.patchAnswered);
        EXPECT_FALSE (handle.isTimerRunning());

        // Once the instrument has reported its state a dump leaves both alone.
        handle.stateReported = true;
        handle.patchAnswered = false;
        handle.startTimer (requestTimeoutMs);
        rig.deliver (model.patchDump());
        EXPECT_FALSE (handle.patchAnswered);
        EXPECT_TRUE (handle.isTimerRunning());
        handle.stopTimer();
    }
}

TEST (HandleSteps, HeldChannelInputStopsAtTheHandleUntilTheInstrumentSpeaksSysEx)
{
    struct Case
    {
        int modelId;
        bool sysExReleases; // the state object clears the hold on any message of the maker
    };
    const Case cases[] = { { 24, true }, { 27, true }, { 104, true }, { 120, true }, { 102, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.modelId);
        Rig rig (c.modelId);
        const auto knob = juce::MidiMessage::controllerEvent (1, 74, 33);

        rig.handle->channelInputHeld = true;
        rig.route (rawMessage ({ 0xF0, 0x00, 0x20, 0x33, c.modelId, 0x0C, 0xF7 })); // another maker's
        EXPECT_TRUE (rig.handle->channelInputHeld);

        // The knob stops at the handle; the maker's SysEx that closes the batch may release it.
        EXPECT_TRUE (rig.deliver (knob).empty());
        EXPECT_EQ (rig.handle->channelInputHeld, !c.sysExReleases);

        const auto relays = rig.deliver (knob);
        if (c.sysExReleases)
            EXPECT_EQ (relays, std::vector<Relay> { cc (1, 74, 33) });
        else
            EXPECT_TRUE (relays.empty());
    }
}

TEST (HandleSteps, TheFirstTovinSynthStepsTheHandlesPresetTransfer)
{
    Rig rig (TovinSynth::modelId);
    SimulatedModels::acceptCommands (rig.instrument, TovinSynth::modelId); // the transfer's program changes
    auto& transfer = rig.handle->presetTransfer;
    struct Fetch final : TovinSynth::BankFetchListener
    {
        void presetFetched (int, const juce::String&) override {}
    } fetch;
    auto& synth = dynamic_cast<TovinSynth&> (*rig.state);
    synth.startBankTransfer (9, 4, fetch);

    // A dump the transfer asked for changes nothing; each name asks for the next preset, and the
    // last one ends the transfer by clearing both indices.
    rig.deliver (SimulatedWendraTovinDumps::tovinPatchDump (0, std::vector<int> (32, 70)));
    EXPECT_EQ (synth.imageA[0], 0);
    for (int number = 0; number < 15; ++number)
        rig.deliver (SimulatedWendraTovinDumps::tovinName (number, "Next"));
    EXPECT_EQ (transfer.source, 4);
    rig.deliver (SimulatedWendraTovinDumps::tovinName (15, "Last"));
    EXPECT_EQ (transfer.source, -1);
    EXPECT_EQ (transfer.bank, -1);
}

TEST (HandleSteps, TheHandleAndItsStateObjectKeepTheDevicesClock)
{
    // A sequence dump cut short is dropped after a pause on the device's driven clock: proof the
    // state object reads the same clock the rig drives, not the wall clock.
    Rig rig (25);
    EXPECT_EQ (&rig.handle->getClock(), &rig.rig.clock);

    const auto notes = std::vector<juce::uint8> (3073, 0x11);
    const auto settings = std::vector<juce::uint8> (532, 0x22);
    const auto lost = SimulatedDumps::zelkaDravikSequence (25, 3, std::vector<juce::uint8> (3073, 0x33), settings, 2);
    rig.deliver (lost[0]);
    rig.rig.clock.advance (2001);

    const auto dump = SimulatedDumps::zelkaDravikSequence (25, 3, notes, settings, 2);
    rig.deliver (dump);
    auto& state = dynamic_cast<ZelkaDravikState&> (*rig.state);
    EXPECT_EQ (std::vector (state.sequenceNotes.begin(), state.sequenceNotes.end()), notes);
}
