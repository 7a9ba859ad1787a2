// The sequencer against a simulated Zelka 8 on the virtual MIDI ports: what the user draws leaves
// paced, in a bulk bracket, and reaches the instrument; what the instrument sends fills the grid
// and goes back nowhere. A test frame and a test page stand in for the editor frame and the
// sequencer page, doing only what they will do between the queue, the state object and the grid.

#include "GridRig.h"
#include "SequencerTestSupport.h"
#include "WireRig.h"
#include "sequencer/device/SequenceNotes.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/models/SimulatedDumps.h"

using namespace SequencerTest;
using namespace GridTest;

namespace
{
using WireRig::slotsPerStep;
using WireRig::zelka8;

/** Stands for the sequencer page and its note lane: the grid's reports become step edits on the
    queue, the note block goes into the grid. */
struct TestPage final : SequencerInterface::InputListener, StepsContainerMidiInterface::Listener
{
    TestPage (SequencerInterface& sequencerToUse, StepsContainer& gridToUse)
        : sequencer (sequencerToUse)
        , grid (gridToUse)
    {
        sequencer.setInputListener (this);
        grid.getMidiInterface().setListener (this);
    }

    void stepNoteChanged (int step, int note, int slot, bool, int velocity) override
    {
        ++reports;
        sequencer.queueMessage (SequenceMessages::stepEdit (zelka8, { step, slot, note, velocity }));
    }

    void noteBlockReceived (const juce::Array<juce::uint8>& block) override
    {
        SequenceNotes::readNoteBlock (block, slotsPerStep, grid.getMidiInterface());
    }
    void settingsBlockReceived (const juce::Array<juce::uint8>&) override {}
    void midiMessageReceived (const juce::MidiMessage&) override {}
    void nrpnReceived (const juce::MidiRPNMessage&) override {}
    void setViewMode (int) override {}
    void sequenceNameReceived (const juce::String&, int, int) override {}
    void recordStateChanged (bool) override {}

    SequencerInterface& sequencer;
    StepsContainer& grid;
    int reports = 0;
};

/** The wire with the test page on a grid. */
struct OnTheWire : WireRig::Wire
{
    GridRig grid { slotsPerStep };
    TestPage page { frame.sequencer, grid.grid };
};
} // namespace

TEST (SequencerOnTheWire, ADrawnLineOfEightNotesReachesTheInstrumentPacedInABulkBracket)
{
    OnTheWire wire;
    const auto start = wire.rig.rig.clock.nowMs();

    wire.grid.dragAcross (0, 60, 7, 60);
    EXPECT_EQ (wire.page.reports, 8);
    ASSERT_TRUE (wire.allReceived());
    wire.runFor (200);

    const auto received = wire.rig.instrument.getReceived();
    std::vector<Sent> arrived;
    for (auto i = wire.before; i < received.size(); ++i)
        arrived.push_back ({ received[i].timeMs - start, bytesOf (received[i].message) });

    std::vector<Sent> expected { { 0, bulkStart } };
    for (int step = 0; step < 8; ++step)
        expected.push_back ({ 2.0 + 20.0 * step, bytesOf (stepEdit (step, 0, 60, 100)) });
    expected.push_back ({ 142, bulkEnd });
    EXPECT_EQ (arrived, expected);
    EXPECT_TRUE (wire.rig.instrument.takeUnexpected().empty());
}

TEST (SequencerOnTheWire, ASequenceFromTheInstrumentFillsTheGridAndSendsNothing)
{
    OnTheWire wire;
    wire.grid.put (40, 100); // drawn before the instrument sent its sequence: it goes

    // Step s holds s % 9 notes (none on every ninth step), slot j note 30 + s + 4j at velocity
    // 10 + s + j; slot 1 of step 5 is switched off, and step 7's empty slot reads note 0, velocity 0.
    std::vector<juce::uint8> notes (3073, 255);
    std::vector<std::string> expected;
    for (int step = 0; step < 64; ++step)
    {
        for (int slot = 0; slot < step % 9; ++slot)
        {
            const auto record = (size_t) ((step * slotsPerStep + slot) * 6);
            const auto off = step == 5 && slot == 1;
            notes[record] = (juce::uint8) (30 + step + 4 * slot);
            notes[record + 1] = (juce::uint8) (off ? 0 : 10 + step + slot);
            if (!off)
                expected.push_back (std::to_string (step) + "/" + std::to_string (30 + step + 4 * slot));
        }
    }
    const auto cutRecord = (size_t) ((7 * slotsPerStep + 7) * 6);
    notes[cutRecord] = notes[cutRecord + 1] = 0;

    std::vector<juce::uint8> settings (532, 0);
    settings[526] = 1;
    settings[527] = 1; // the mode byte is also what announces the note part

    for (const auto& message : SimulatedDumps::zelkaDravikSequence (zelka8, 3, notes, settings, 2))
        wire.rig.instrument.sendToHost (message);
    ASSERT_TRUE (pumpMessagesUntil ([&wire] { return wire.frame.sequencesAnnounced == 1; }));

    EXPECT_EQ (wire.grid.notesOn(), expected);
    EXPECT_EQ (wire.grid.cell (8, 38 + 4 * 7).getSlot(), 7);
    EXPECT_EQ (wire.grid.cell (8, 38 + 4 * 7).getVelocity(), 10 + 8 + 7);
    EXPECT_FALSE (wire.grid.cell (5, 35 + 4).isOn());
    EXPECT_EQ (wire.grid.cell (5, 35 + 4).getVelocity(), 100) << "a switched-off record sets no velocity";

    for (int step = 0; step < 64; ++step)
        for (int slot = 0; slot < slotsPerStep; ++slot)
        {
            const auto taken = slot < step % 9 && !(step == 5 && slot == 1);
            ASSERT_EQ (wire.grid.grid.getStep (step).getSlotMap()[(size_t) slot], taken ? slot : -1)
                << step << "/" << slot;
        }

    wire.runFor (100);
    EXPECT_EQ (wire.page.reports, 0);
    EXPECT_EQ (wire.frame.sent, 0);
    EXPECT_EQ (wire.rig.instrument.getReceived().size(), wire.before);
}

// The editor closed while drawn step edits still wait: the rest reaches the instrument at the same
// pace, 20 ms after each step edit, and the bracket closes after the last.
TEST (SequencerOnTheWire, StepEditsWaitingAsTheEditorClosesArriveAtTheirPace)
{
    StateObjectRig::StateRig<Zelka> rig { zelka8 };
    rig.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
    TovinAppLayoutHelper::getInstance();
    auto frame = ZelkaDravikModels::makeFrame (zelka8, *rig.handle, rig.device->getState());
    auto& clock = rig.rig.clock;
    const auto before = rig.instrument.getReceived().size();
    const auto start = clock.nowMs();

    std::vector<Sent> expected { { 0, bulkStart } };
    for (int step = 0; step < 8; ++step)
    {
        frame->getSequencerInterface().queueMessage (stepEdit (step));
        expected.push_back ({ 2.0 + 20.0 * step, bytesOf (stepEdit (step)) });
    }
    expected.push_back ({ 142, bulkEnd });

    // Time moves in 1 ms steps, each message arriving before it moves on, so the instrument's clock
    // reads the time each one left.
    const auto arrivedBy = [&] (double time)
    {
        const auto due =
            std::count_if (expected.begin(), expected.end(), [&] (const Sent& s) { return s.timeMs <= time; });
        return pumpMessagesUntil ([&] { return rig.instrument.getReceived().size() >= before + (size_t) due; });
    };
    ASSERT_TRUE (arrivedBy (0)) << "the bracket opens at once";
    for (int ms = 1; ms <= 200; ++ms)
    {
        clock.advance (1);
        if (ms == 2)
            frame.reset(); // the first step edit has left
        ASSERT_TRUE (arrivedBy (clock.nowMs() - start)) << ms;
    }

    const auto received = rig.instrument.getReceived();
    std::vector<Sent> arrived;
    for (auto i = before; i < received.size(); ++i)
        arrived.push_back ({ received[i].timeMs - start, bytesOf (received[i].message) });
    EXPECT_EQ (arrived, expected);
}
