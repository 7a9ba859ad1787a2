// The instrument's "name taken" acknowledgements on the Wendra and Tovin synthesizer 2.0 preset
// pages inside their frames: they name nothing, so only their order tells whose they are, and one
// that comes when no write awaits it (a copy, another program's) moves no transfer on.

#include "TovinWendraPresetPages.h"

#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

using namespace TovinWendraFrameRig;

namespace
{
int sentOfType (const std::vector<Bytes>& sent, int type)
{
    return (int) std::count_if (sent.begin(), sent.end(),
                                [type] (const Bytes& b) { return b.size() > 5 && b[5] == type; });
}

std::vector<juce::MidiMessage> wendraAnswer (int bank, int slot)
{
    return { SimulatedWendraTovinDumps::wendraName (0x03, bank, slot, "Read"),
             SimulatedWendraTovinDumps::wendraPatchDump (bank, slot, std::vector<int> (81, 5)) };
}

std::vector<juce::MidiMessage> synth2Answer (int bank, int slot)
{
    return { SimulatedDumps::tovinSynth2PatchName (bank, slot, "Read"),
             SimulatedDumps::tovinSynth2PatchDump (bank, slot, [] (int) { return 5; }) };
}

/** An instrument bank copied onto another on a silent instrument: each slot is read, then written,
    and the next read waits for the write's acknowledgement and 600 ms. Acknowledgements come where
    the test sends them: `extra` (none, one, two) beside each the write awaits. */
template <typename Rig, typename Page>
void aBankCopiedWithStrayAcknowledgements (Rig& rig, Page& page, int modelId, int deviceAlert,
                                           std::vector<juce::MidiMessage> (*answer) (int, int))
{
    auto& patches = page.area (0);
    const auto acknowledgement = SimulatedModels::frame (modelId, { 0x08, 2 });
    rig.markSent();
    drop (*patches.deviceBanks[3], *patches.deviceBanks[1]);
    page.alertWindowResult (deviceAlert, 2);
    ASSERT_EQ (sentOfType (rig.sent(), 0x17), 1) << "slot 0 is asked for";

    // Another program's write is acknowledged while the read is on its way.
    rig.fromInstrument ({ acknowledgement });
    rig.clock().advance (PresetMoveQueue::patchAckMs + 1);
    EXPECT_EQ (sentOfType (rig.sent(), 0x17), 0) << "slot 0 is not asked for again";

    for (int slot = 0; slot < 3; ++slot)
    {
        SCOPED_TRACE (slot);
        rig.fromInstrument (answer (1, slot));
        auto sent = rig.sent();
        ASSERT_EQ (sentOfType (sent, 0x08), 1) << "the read slot's name is written";
        ASSERT_EQ (sentOfType (sent, 0x02), 1);

        // Its acknowledgement, and the copy the instrument sends of it once the next read is on its way.
        rig.fromInstrument ({ acknowledgement });
        rig.clock().advance (PresetMoveQueue::patchAckMs);
        sent = rig.sent();
        ASSERT_EQ (sentOfType (sent, 0x17), 1);
        EXPECT_EQ (sent.back()[7], slot + 1);
        rig.fromInstrument ({ acknowledgement });
        rig.clock().advance (PresetMoveQueue::patchAckMs + 1);
        EXPECT_EQ (sentOfType (rig.sent(), 0x17), 0) << "the next slot is not asked for again";
        EXPECT_FALSE (rig.frame->isEnabled()) << "the copy goes on";
    }
}
/** A rename written just before a local bank goes onto the instrument: the first acknowledgement is
    the rename's, the second the first patch's, which alone lets the next one go. */
template <typename Rig, typename Page>
void aRenameAcknowledgedBeforeABankWrite (Rig& rig, Page& page, int modelId, int deviceAlert)
{
    auto& patches = page.area (0);
    const auto acknowledgement = SimulatedModels::frame (modelId, { 0x08, 2 });
    page.presetButtonRenamed (*patches.device[0], "Renamed");
    drop (*patches.deviceBanks[2], *patches.localBanks->getBank (0));
    page.alertWindowResult (deviceAlert, 2);
    rig.markSent();

    rig.fromInstrument ({ acknowledgement });
    rig.clock().advance (PresetMoveQueue::patchAckMs + 1);
    EXPECT_TRUE (rig.sent().empty()) << "the rename's acknowledgement lets no patch go";
    rig.fromInstrument ({ acknowledgement });
    rig.clock().advance (PresetMoveQueue::patchAckMs);
    const auto sent = rig.sent();
    ASSERT_EQ (sentOfType (sent, 0x08), 1) << "the first patch's lets the next go";
    EXPECT_EQ (sent.front()[7], 2 * patches.spec.slots + 1);
}

/** A patch moved within the instrument ends its transfer once its write is sent; a read dropped
    right after is on its way when that write's acknowledgement comes, which neither asks the read
    again nor moves the new transfer on. */
template <typename Rig, typename Page>
void aReadDroppedBeforeTheLastWritesAcknowledgement (Rig& rig, Page& page, int modelId,
                                                     std::vector<juce::MidiMessage> (*answer) (int, int))
{
    auto& patches = page.area (0);
    drop (*patches.device[5], *patches.device[3]);
    rig.fromInstrument (answer (0, 3));
    ASSERT_EQ (sentOfType (rig.sent(), 0x08), 1) << "the read slot's name is written";
    ASSERT_TRUE (page.getMoveQueue().isEmpty());

    rig.markSent();
    drop (*patches.local[0], *patches.device[4]);
    ASSERT_EQ (sentOfType (rig.sent(), 0x17), 1) << "slot 4 is asked for";
    rig.fromInstrument ({ SimulatedModels::frame (modelId, { 0x08, 2 }) });
    rig.clock().advance (PresetMoveQueue::patchAckMs + 1);
    EXPECT_EQ (sentOfType (rig.sent(), 0x17), 0) << "slot 4 is not asked for again";

    rig.fromInstrument (answer (0, 4));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return patches.local[0]->getPresetName() == "Read"; }));
    EXPECT_TRUE (page.getMoveQueue().isEmpty());
}
} // namespace

TEST (TovinWendraAcknowledgements, ARenamesAcknowledgementComesInItsTurn)
{
    {
        WendraRig rig;
        aRenameAcknowledgedBeforeABankWrite (rig, wendraPage (rig), 120, MoveVocabulary::wendra.deviceAlert);
    }
    {
        TovinSynth2Rig rig;
        aRenameAcknowledgedBeforeABankWrite (rig, synth2Page (rig), 104, MoveVocabulary::tovinSynth2.deviceAlert);
    }
}

TEST (TovinWendraAcknowledgements, AnAcknowledgementNoWriteAwaitsNeitherRestartsNorAdvancesTheQueue)
{
    {
        WendraRig rig;
        aBankCopiedWithStrayAcknowledgements (rig, wendraPage (rig), 120, MoveVocabulary::wendra.deviceAlert,
                                              wendraAnswer);
    }
    {
        TovinSynth2Rig rig;
        aBankCopiedWithStrayAcknowledgements (rig, synth2Page (rig), 104, MoveVocabulary::tovinSynth2.deviceAlert,
                                              synth2Answer);
    }
}

TEST (TovinWendraAcknowledgements, TheLastWritesLateAcknowledgementLeavesTheNextTransfersReadAlone)
{
    {
        WendraRig rig;
        aReadDroppedBeforeTheLastWritesAcknowledgement (rig, wendraPage (rig), 120, wendraAnswer);
    }
    {
        TovinSynth2Rig rig;
        aReadDroppedBeforeTheLastWritesAcknowledgement (rig, synth2Page (rig), 104, synth2Answer);
    }
}
