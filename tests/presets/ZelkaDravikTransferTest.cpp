// The Zelka 8's preset page moving presets the whole way: a device manager on virtual ports, the
// simulated instrument answering requests with dumps and writes with acknowledgements, the real
// tab and frame, the transfer engine paced on the driven clock, its progress popup on the window's
// overlay. Replace, Swap, a sequence's 22 parts, an import fed directly, a silent instrument, and
// the replies that must not advance a step (a stray sequence part, a foreign acknowledgement).

#include "ZelkaDravikTransferRig.h"
#include "support/gui/ControlGestures.h"

#include <tuple>

namespace
{
using DeviceProbe::bytesOf;

using Bytes = ZelkaDravikTabRig::Bytes;
using Messages = std::vector<Bytes>;

/** A sequence part as the page stores and sends it: byte 6 says part 2. */
Bytes storedPart (const juce::MidiMessage& part)
{
    // bytesOf hands back a separate byte vector, so setting byte 6 here leaves the simulated part
    // untouched and the same part can be compared again.
    auto bytes = bytesOf (part);
    bytes[6] = 2;
    return bytes;
}
} // namespace

// The driven clock moves only in after(), so the pauses are exact: one millisecond short of a
// pause nothing may be sent, and the last millisecond must bring exactly one message. The fetch at
// the start needs no clock at all, because each answer sets off what follows.
TEST_F (ZelkaDravikTransferRig, AReplaceOfTwoPatchesFetchesThenWritesEachNameAndDumpAtItsPace)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    // Loading bank 0's names first gives the items their names "P1" and "P2", which the name
    // writes below must carry. It also empties the list of sent messages, so later checks start
    // with the operation's own.
    openPresetPage();
    auto& bank0 = bank (patchPreset, 0);

    // Sources and destinations pair up by index: slot 1 goes to 10 and slot 2 to 11.
    ASSERT_TRUE (transfer().prepareMove (PresetOperation::replace, patchPreset, { bank0.itemAt (1), bank0.itemAt (2) },
                                         { bank0.itemAt (10), bank0.itemAt (11) }));
    // Taken before the fetch, because a dump that answers a fetch looks much like one the
    // instrument sends of its own sound. The comparison below shows that the two are kept apart.
    const auto imageBefore = state().patchImage;
    auto& popup = confirm();

    // Each dump brings the next request; after the last the writes wait 50 ms.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return transfer().getRequestPhase() == 0; }));
    EXPECT_EQ (state().patchImage, imageBefore) << "the fetched dumps are the transfer's, not the current patch";
    // Exact equality also proves that no write has slipped out yet: since "Yes" there was only the
    // panel mode message and one request for each source, in order.
    EXPECT_EQ (takeSent(), (Messages { panelMode (3), request (0x17, 0, 1), request (0x17, 0, 2) }));
    EXPECT_EQ (popup.getMessageLabel().getText(), "Saving presets to Zelka...");

    for (const int slot : { 1, 2 })
    {
        SCOPED_TRACE (slot);
        // 49 ms pass in silence and the 50th brings the name write; then 9 ms of silence and the
        // 10th brings the dump. Slot + 9 is the destination: 1 gives 10, 2 gives 11.
        EXPECT_EQ (after (49), Messages {});
        EXPECT_EQ (after (1), (Messages { nameWrite (0x08, 0, slot + 9, "P" + juce::String (slot)) }));
        EXPECT_EQ (after (9), Messages {});
        EXPECT_EQ (after (1), (Messages { bytesOf (SimulatedPresetMemory::patchDump (0, slot)) }));
        // The two fetches are half of the four steps and each acknowledged write adds a quarter:
        // 0.75 after slot 1, 1.0 after slot 2. Waiting for the value also makes sure the
        // acknowledgement was handled before the clock moves on to the next write's pause.
        // Quarters are exact in binary, so == is fine here.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return popup.getProgress() == slot * 0.25 + 0.5; }));
    }

    ASSERT_TRUE (waitUntilIdle());
    // Only the closing panel mode message is left. The new names in the list therefore come from
    // the transfer itself, not from asking the instrument for the bank's names again.
    EXPECT_EQ (takeSent(), Messages { panelMode (4) });
    EXPECT_EQ (popup.getMessageLabel().getText(), "All operations complete!");
    EXPECT_TRUE (popup.getButton (QVT_Loading_Popup::doneButton)->isVisible());
    EXPECT_EQ (transfer().getTotalSteps(), 4);
    EXPECT_TRUE (frame().isEnabled());
    // A question still held as owed could make a later message from the instrument pass for its
    // answer, so a completed operation must leave none open.
    EXPECT_FALSE (state().owedAnswers()->owesAnything());
    EXPECT_FALSE (transfer().isTiming());
    EXPECT_EQ (bank0.items[10].name, "P1");
    EXPECT_EQ (page().getPresetList().buttons[11]->getPresetName(), "P2");
    expectSevenBitSysEx (*instrument);
}

// Both presets have to be fetched before the first write, or the second would be lost under it.
// The simulated memory works out its dumps from the slot number and never changes on a write, so
// it would not show such a loss; the order of the sent messages is what proves it.
TEST_F (ZelkaDravikTransferRig, ASwapWritesEachPresetOverTheOther)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    openPresetPage();
    auto& bank0 = bank (patchPreset, 0);

    ASSERT_TRUE (
        transfer().prepareMove (PresetOperation::swap, patchPreset, { bank0.itemAt (1) }, { bank0.itemAt (2) }));
    auto& popup = confirm();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return transfer().getRequestPhase() == 0; }));

    // Starts with what went out during the fetch, so that the final comparison covers the
    // operation from the first panel mode message to the last.
    Messages sent = takeSent();
    // Each write takes two moves of the clock: 50 ms to its name and 10 ms more to its dump. The
    // acknowledgement is handled inside after(), so the next write's pause starts in time.
    for (int write = 0; write < 2; ++write)
        for (const auto pause : { 50, 10 })
            for (auto& message : after (pause))
                sent.push_back (message);

    ASSERT_TRUE (waitUntilIdle());
    // The closing panel mode message follows the last acknowledgement, which arrives after that
    // step's messages were taken, so it has to be collected separately.
    for (auto& message : takeSent())
        sent.push_back (message);
    EXPECT_EQ (sent,
               (Messages { panelMode (3), request (0x17, 0, 1), request (0x17, 0, 2), nameWrite (0x08, 0, 2, "P1"),
                           bytesOf (SimulatedPresetMemory::patchDump (0, 1)), nameWrite (0x08, 0, 1, "P2"),
                           bytesOf (SimulatedPresetMemory::patchDump (0, 2)), panelMode (4) }));
    EXPECT_EQ (popup.getProgress(), 1.0);
    EXPECT_EQ (transfer().getTotalSteps(), 4);
}

namespace
{
/** Replaces sequence 3 with itself onto slot 7: 22 parts fetched, then one every 50 ms. */
void replaceSequence (ZelkaDravikTransferRig& rig, SimulatedPresetMemory& memory)
{
    // The tests that call this differ only in how they set up the memory. The same strict
    // expectations must hold for both, so anything specific to one of them belongs in its memory,
    // not here.
    rig.openZelka (&memory);
    clickOn (rig.page().getSeqButton());
    // The names must be in before the move is prepared, because the item taken from the bank
    // carries the name "S3" that is written to slot 7.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.bank (sequencePreset, 0).namesLoaded; }));
    rig.takeSent();

    auto& sequences = rig.bank (sequencePreset, 0);
    ASSERT_TRUE (rig.transfer().prepareMove (PresetOperation::replace, sequencePreset, { sequences.itemAt (3) },
                                             { sequences.itemAt (7) }));
    auto& popup = rig.confirm();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.transfer().getRequestPhase() == 0; }));
    // A single request brings the whole sequence, unlike patches, where each slot is asked for on
    // its own.
    EXPECT_EQ (rig.takeSent(), (Messages { rig.panelMode (3), rig.request (0x1B, 0, 3) }));
    // After the name the first part waits a full 50 ms, as every later part does, and not the 10
    // ms between a patch's name and its dump.
    EXPECT_EQ (rig.after (50), (Messages { rig.nameWrite (0x13, 0, 7, "S3") }));

    // Only sequence 3's parts, each with "part 2" in byte 6, one every 50 ms.
    const auto parts = SimulatedPresetMemory::sequence (3);
    // A wrong count from the simulation would make the loop below check too few or too many steps,
    // so the helper stops here instead.
    ASSERT_EQ (parts.size(), 22u);
    for (const auto& part : parts)
    {
        EXPECT_EQ (rig.after (49), Messages {});
        EXPECT_EQ (rig.after (1), Messages { storedPart (part) });
    }

    // The simulated instrument answers the first 21 parts with nothing and acknowledges the slot
    // on the 22nd, so the operation can end only once the last part has gone out.
    ASSERT_TRUE (rig.waitUntilIdle());
    EXPECT_EQ (rig.takeSent(), Messages { rig.panelMode (4) });
    EXPECT_EQ (popup.getMessageLabel().getText(), "All operations complete!");
    EXPECT_EQ (rig.transfer().getTotalSteps(), 45);
    EXPECT_EQ (popup.getProgress(), 1.0);
    EXPECT_EQ (sequences.items[7].name, "S3");
}
} // namespace

TEST_F (ZelkaDravikTransferRig, ASequenceGoesOutInItsTwentyTwoPartsOneEvery50Ms)
{
    SimulatedPresetMemory memory;
    replaceSequence (*this, memory);
}

// The memory puts sequence 4's sixth part in front of sequence 3's sixth, so 23 messages answer
// the request. A transfer that merely counted 22 parts would take the stray one and drop the last
// real one; the part by part comparison in the helper would then fail.
TEST_F (ZelkaDravikTransferRig, AStrayPartOfAnotherSequenceIsNoPartOfTheRequestedOne)
{
    SimulatedPresetMemory memory;
    memory.strayPart = true;
    replaceSequence (*this, memory);
}

TEST_F (ZelkaDravikTransferRig, ASilentInstrumentEndsTheOperationAfter2000MsWithEverythingIdle)
{
    // With no memory to teach, the instrument stays connected but has no replies to preset
    // requests. The bank's names are not loaded either, which itemAt does not need in order to
    // address a slot.
    openZelka (nullptr);
    auto& bank0 = bank (patchPreset, 0);
    ASSERT_TRUE (
        transfer().prepareMove (PresetOperation::replace, patchPreset, { bank0.itemAt (1) }, { bank0.itemAt (2) }));
    auto& popup = confirm();
    // Moving the clock by 0 ms just collects what "Yes" sent. Slot 1's request is the only one,
    // since its answer would have to come before anything else is asked or written.
    EXPECT_EQ (after (0), (Messages { panelMode (3), request (0x17, 0, 1) }));
    EXPECT_EQ (popup.getMessageLabel().getText(), "Requesting presets from Zelka...");

    EXPECT_EQ (after (1999), Messages {});
    EXPECT_NE (transfer().getOperation(), PresetOperation::idle);
    // 1999 + 1 ms make the full wait. Giving up must still send the closing panel mode message, or
    // the instrument would be left in the mode the operation set.
    EXPECT_EQ (after (1), Messages { panelMode (4) });

    EXPECT_EQ (transfer().getOperation(), PresetOperation::idle);
    EXPECT_EQ (popup.getMessageLabel().getText(), "Operation timed out");
    EXPECT_TRUE (popup.getButton (QVT_Loading_Popup::doneButton)->isVisible());
    EXPECT_FALSE (popup.getProgressBar().isVisible());
    EXPECT_TRUE (frame().isEnabled());
    // A timeout has to undo everything the start switched on: the editor's lock, the panel mode,
    // the timer and the open question. Anything left over would disturb the next operation.
    EXPECT_FALSE (transfer().isPanelModeOn());
    EXPECT_FALSE (transfer().isTransferActive());
    EXPECT_FALSE (transfer().isTiming());
    EXPECT_FALSE (state().owedAnswers()->owesAnything());

    // The user's "Done" closes the popup; nothing else happens.
    clickOn (*popup.getButton (QVT_Loading_Popup::doneButton));
    EXPECT_EQ (transfer().getProgressPopup(), nullptr);
    EXPECT_EQ (takeSent(), Messages {});
}

TEST_F (ZelkaDravikTransferRig,
        AWriteLeftUnacknowledgedEndsTheOperation2000MsAfterItsLastDataAndItsLateAckChangesNothing)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);

    // The instrument takes every write but acknowledges none in time.
    std::mutex mutex;
    // The mutex guards this list between the filter, which adds to it while the instrument
    // answers, and the test body, which reads and clears it.
    std::vector<juce::MidiMessage> acknowledgements;
    instrument->filterReplies (
        [&] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies, const auto&)
        {
            const auto type = request.getRawData()[5];
            // Only replies to patch data (0x02) and sequence parts (0x10) are held back. Other
            // replies pass, so the rest of the exchange goes on as usual.
            if (type != 0x02 && type != 0x10)
                return replies;
            const std::scoped_lock lock (mutex);
            // A sequence's first 21 parts have no replies to add, so each write leaves exactly one
            // acknowledgement here, whether it had one data message or 22.
            acknowledgements.insert (acknowledgements.end(), replies.begin(), replies.end());
            return std::vector<juce::MidiMessage>();
        });

    struct Case
    {
        const char* what;
        int type;
        std::vector<juce::MidiMessage> data;
        // The pause between the name write and the first data message, which differs between the
        // two kinds; the parts after it keep to sequencePartMs.
        int nameToDataMs;
    };
    const auto sequence = SimulatedPresetMemory::sequence (3);
    const std::vector<Case> cases {
        { "a patch", patchPreset, { SimulatedPresetMemory::patchDump (3, 4) }, PresetTransfer::nameToDataMs },
        { "a sequence", sequencePreset, sequence, PresetTransfer::sequencePartMs },
    };

    for (const auto& write : cases)
    {
        SCOPED_TRACE (write.what);
        // An import is given only its destinations here and its data through addImportedPreset, so
        // it has nothing to fetch and goes straight to writing.
        ASSERT_TRUE (transfer().prepareImport (write.type, { bank (write.type, 0).itemAt (20) }));
        // Only the name of this item reaches the instrument. The bank and slot written come from
        // the destination given to prepareImport, so the zeros address nothing.
        transfer().addImportedPreset ({ "File", 0, 0 },
                                      juce::Array<juce::MidiMessage> (write.data.data(), (int) write.data.size()));
        auto& popup = confirm();
        after (PresetTransfer::nextWriteMs);
        for (size_t message = 0; message < write.data.size(); ++message)
            ASSERT_EQ (after (message == 0 ? write.nameToDataMs : PresetTransfer::sequencePartMs).size(), 1u);

        // The wait runs from the last data message, not from the start of the write. A sequence
        // needs 22 x 50 = 1100 ms from its name to its last part, so a 2000 ms wait begun at the
        // name would end after 900 ms here and fail this check.
        EXPECT_EQ (after (PresetTransfer::timeoutMs - 1), Messages {});
        EXPECT_NE (transfer().getOperation(), PresetOperation::idle);
        EXPECT_EQ (after (1), Messages { panelMode (4) });
        EXPECT_EQ (popup.getMessageLabel().getText(), "Operation timed out");
        EXPECT_TRUE (frame().isEnabled());
        EXPECT_FALSE (transfer().isTiming());
        EXPECT_FALSE (state().owedAnswers()->owesAnything());

        // The acknowledgement that comes after all ends nothing more and sends nothing.
        {
            const std::scoped_lock lock (mutex);
            // The lock is held while the acknowledgement is passed on, and the list is emptied so
            // that the next case again finds only its own.
            ASSERT_EQ (acknowledgements.size(), 1u);
            fromInstrument (acknowledgements.front());
            acknowledgements.clear();
        }
        // Moving the clock by the pause before a write shows that the late acknowledgement has not
        // set off another one. The popup's text must stay as well and not turn into a success.
        EXPECT_EQ (after (PresetTransfer::nextWriteMs), Messages {});
        EXPECT_EQ (popup.getMessageLabel().getText(), "Operation timed out");
        clickOn (*popup.getButton (QVT_Loading_Popup::doneButton));
    }
}

// While slot 20 is written, the instrument first acknowledges slot 21, which is the very
// destination of the next item. A transfer that accepted any acknowledgement, or any of its own
// destinations, would step on too early and then count the right one for the wrong item.
TEST_F (ZelkaDravikTransferRig, AForeignAcknowledgementNeverWritesAnItemAgain)
{
    SimulatedPresetMemory memory;
    memory.foreignAckFirst = true;
    openZelka (&memory);
    auto& bank0 = bank (patchPreset, 0);

    // Two files' patches fed to an import as its file checks would.
    ASSERT_TRUE (transfer().prepareImport (patchPreset, { bank0.itemAt (20), bank0.itemAt (21) }));
    // The two dumps differ at each position, so a mix-up would show: slot 304 starts at 304 % 128
    // = 48 and slot 305 at 49.
    const auto fileA = SimulatedPresetMemory::patchDump (3, 4), fileB = SimulatedPresetMemory::patchDump (3, 5);
    transfer().addImportedPreset ({ "File A", 0, 0 }, { fileA });
    transfer().addImportedPreset ({ "File B", 0, 0 }, { fileB });
    auto& popup = confirm();

    // Holds only the opening panel mode message, since an import requests nothing.
    Messages sent = takeSent();
    for (int write = 0; write < 2; ++write)
        for (const auto pause : { 50, 10 })
            for (auto& message : after (pause))
                sent.push_back (message);

    ASSERT_TRUE (waitUntilIdle());
    for (auto& message : takeSent())
        sent.push_back (message);
    // Each name and each dump appears once, in order. A repeated item would show here as extra
    // messages even if the operation still ended well.
    EXPECT_EQ (sent, (Messages { panelMode (3), nameWrite (0x08, 0, 20, "File A"), bytesOf (fileA),
                                 nameWrite (0x08, 0, 21, "File B"), bytesOf (fileB), panelMode (4) }));
    EXPECT_EQ (popup.getMessageLabel().getText(), "All operations complete!");
    EXPECT_EQ (popup.getProgress(), 1.0);
}

TEST_F (ZelkaDravikTransferRig, AnUnnamedSlotIsAddressedByItsBankAndPosition)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    auto& bank1 = bank (patchPreset, 1); // its names never asked for: every slot holds the default item
    // 255 is the bank number of an item that was never filled in. As a byte in a message it would
    // break the 7-bit limit, which is why items[3] itself must not serve as an address.
    ASSERT_EQ (bank1.items[3].bank, 255);

    EXPECT_FALSE (
        transfer().prepareMove (PresetOperation::replace, patchPreset, { PresetItem() }, { bank1.itemAt (8) }))
        << "the default item is no address";
    // A refused preparation must leave nothing behind, or the operation prepared next would start
    // with a question that was never sent.
    EXPECT_FALSE (state().owedAnswers()->owesAnything());

    // itemAt fills in bank and position from where the slot lies, so the request goes to bank 1,
    // slot 3 although the stored item still says 255.
    ASSERT_TRUE (
        transfer().prepareMove (PresetOperation::replace, patchPreset, { bank1.itemAt (3) }, { bank1.itemAt (8) }));
    confirm();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return transfer().getRequestPhase() == 0; }));
    EXPECT_EQ (takeSent(), (Messages { panelMode (3), request (0x17, 1, 3) }));
    // No name is known for the source, so the default item's "Blank" is written in its place.
    EXPECT_EQ (after (50), (Messages { nameWrite (0x08, 1, 8, "Blank") }));
    EXPECT_EQ (after (10), (Messages { bytesOf (SimulatedPresetMemory::patchDump (1, 3)) }));
    ASSERT_TRUE (waitUntilIdle());
    // After the write the destination holds the source's name but its own address, 1 and 8.
    // Copying the whole source item would have left 3 as its number.
    EXPECT_EQ (bank1.items[8].name, "Blank");
    EXPECT_EQ (bank1.items[8].bank, 1);
    EXPECT_EQ (bank1.items[8].number, 8);
    // This would catch a 255 from a default item in any message that went out, including ones the
    // comparisons above do not cover.
    expectSevenBitSysEx (*instrument);
}

// An acknowledgement may count only once this write's data are out. Taken earlier, it would end
// the operation with the new name on the slot but none of the new data.
TEST_F (ZelkaDravikTransferRig, AnAcknowledgementBeforeTheDataIsNoEndOfTheWrite)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    openPresetPage();
    auto& bank0 = bank (patchPreset, 0);
    ASSERT_TRUE (
        transfer().prepareMove (PresetOperation::replace, patchPreset, { bank0.itemAt (1) }, { bank0.itemAt (10) }));
    auto& popup = confirm();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return transfer().getRequestPhase() == 0; }));
    takeSent();
    EXPECT_EQ (after (50), (Messages { nameWrite (0x08, 0, 10, "P1") }));

    // A late acknowledgement of an earlier write of the same slot, before this write's data.
    fromInstrument (SimulatedModels::frame (24, { 0x08, 2, 0, 10 }));
    ASSERT_TRUE (instrument->waitUntilRepliesSent());
    // The early acknowledgement has to be handled before the clock moves; otherwise it could
    // arrive after the dump and the test would prove nothing.
    pumpPendingMessages();
    EXPECT_EQ (after (10), (Messages { bytesOf (SimulatedPresetMemory::patchDump (0, 1)) }));

    ASSERT_TRUE (waitUntilIdle());
    EXPECT_EQ (takeSent(), Messages { panelMode (4) });
    EXPECT_EQ (popup.getMessageLabel().getText(), "All operations complete!");
}

TEST_F (ZelkaDravikTransferRig, AnOperationStartedWhileTheLastOnesPopupWaitsToCloseKeepsItsOwn)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    auto& patches = bank (patchPreset, 0);
    auto& sequences = bank (sequencePreset, 0);

    // "Always Yes": the completed Replace's popup closes 500 ms after its end.
    ASSERT_TRUE (transfer().prepareMove (PresetOperation::replace, patchPreset, { patches.itemAt (1) },
                                         { patches.itemAt (10) }));
    page().displayConfirmationWindow ({});
    // A SafePointer turns null when its component is deleted, so the test can ask whether a popup
    // still exists without touching a deleted one.
    juce::Component::SafePointer<QVT_Loading_Popup> first (transfer().getProgressPopup());
    clickOn (*first->getButton (QVT_Loading_Popup::alwaysYesButton));
    runToEnd();
    // The operation is over but its popup is still there, as its delayed closing has not come due
    // yet. Without this the test would not reach the overlap it is about.
    ASSERT_NE (first, nullptr);

    // 100 ms later a sequence's Replace starts, which runs for over a second.
    after (100);
    ASSERT_TRUE (transfer().prepareMove (PresetOperation::replace, sequencePreset, { sequences.itemAt (1) },
                                         { sequences.itemAt (2) }));
    page().displayConfirmationWindow ({});
    juce::Component::SafePointer<QVT_Loading_Popup> second (transfer().getProgressPopup());
    ASSERT_NE (second, nullptr);
    // The first popup has to go when the second appears. Its closing was due 400 ms from now and
    // must not hit whichever popup is open by then.
    EXPECT_EQ (first, nullptr) << "the finished popup goes at once";

    // 10 x 50 = 500 ms lead past the moment the first popup was due to close. The sequence needs
    // 50 ms to its name and 22 x 50 ms for its parts, 1150 ms in all, so it is still running when
    // the popup is checked. Nobody clicked "Yes" for it: the earlier "Always Yes" holds.
    for (int step = 0; step < 10; ++step)
        after (50);
    EXPECT_NE (transfer().getOperation(), PresetOperation::idle);
    EXPECT_NE (second, nullptr) << "the running operation's popup was closed";
    EXPECT_EQ (transfer().getProgressPopup(), second.getComponent());
    runToEnd();
}

TEST_F (ZelkaDravikTransferRig, WritingTheCurrentSlotShowsTheNewSoundInTheEditor)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    auto& bank0 = bank (patchPreset, 0);

    // The instrument reports patch 010 as its current one.
    fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x03, 0, 10, "Current"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return state().patchSlot == 10; }));
    const auto before = state().patchImage;

    // The neighbour comes first, so the unchanged image can be checked before the write to slot 10
    // replaces it. In the other order there would be no untouched image left to compare with.
    for (const auto destination : { 11, 10 })
    {
        SCOPED_TRACE (destination);
        ASSERT_TRUE (transfer().prepareMove (PresetOperation::replace, patchPreset, { bank0.itemAt (1) },
                                             { bank0.itemAt (destination) }));
        confirm();
        ASSERT_TRUE (pumpMessagesUntil ([&] { return transfer().getRequestPhase() == 0; }));
        after (50);
        after (10);
        ASSERT_TRUE (waitUntilIdle());
        if (destination == 11)
        {
            EXPECT_EQ (state().patchImage, before) << "another slot leaves the sound alone";
        }
    }

    // The editor took slot 1's patch, as if the instrument had sent it.
    const auto written = state().patchImage;
    EXPECT_NE (written, before);
    fromInstrument (SimulatedPresetMemory::patchDump (0, 1));
    pumpPendingMessages();
    ASSERT_TRUE (instrument->waitUntilRepliesSent());
    pumpPendingMessages();
    EXPECT_EQ (state().patchImage, written);
}

TEST_F (ZelkaDravikTransferRig, AnExportHandsEachFetchedPresetToItsWriterAndStopsAtAFailedWrite)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    auto& bank0 = bank (patchPreset, 0);

    // Both rounds send the same messages and differ only in what the writer returns for slot 5, so
    // the popup's text is the one thing that may change.
    for (const auto writerFails : { false, true })
    {
        SCOPED_TRACE (writerFails ? "the second file cannot be written" : "both files written");
        Messages written;
        ASSERT_TRUE (
            transfer().prepareExport (patchPreset, { bank0.itemAt (4), bank0.itemAt (5) },
                                      [&] (const PresetItem& preset, const juce::Array<juce::MidiMessage>& dump)
                                      {
                                          EXPECT_EQ (dump.size(), 1);
                                          // Stored before the failure is decided, so the list
                                          // holds both dumps in the failing round too and shows
                                          // that the writer was really called for the second.
                                          written.push_back (bytesOf (dump.getFirst()));
                                          if (writerFails && preset.number == 5)
                                          {
                                              // The writer supplies the text itself; returning
                                              // failed then ends the operation with this text
                                              // instead of the message for success.
                                              transfer().setFailureText ("'P5.syx' could not be written.");
                                              return PresetTransfer::Written::failed;
                                          }
                                          return PresetTransfer::Written::yes;
                                      }));
        auto& popup = confirm();
        // An export has no paced writes to the instrument, so it reaches its end on the answers
        // alone and the clock is not moved.
        ASSERT_TRUE (waitUntilIdle());

        EXPECT_EQ (written, (Messages { bytesOf (SimulatedPresetMemory::patchDump (0, 4)),
                                        bytesOf (SimulatedPresetMemory::patchDump (0, 5)) }));
        // The closing panel mode message must also go out when a file could not be written.
        EXPECT_EQ (takeSent(), (Messages { panelMode (3), request (0x17, 0, 4), request (0x17, 0, 5), panelMode (4) }));
        EXPECT_EQ (popup.getMessageLabel().getText(),
                   writerFails ? "'P5.syx' could not be written." : "All operations complete!");
        EXPECT_FALSE (state().owedAnswers()->owesAnything());
        clickOn (*popup.getButton (QVT_Loading_Popup::doneButton));
    }
}

TEST_F (ZelkaDravikTransferRig, AnExportWaitingForItsYesTakesNoneOfWhatTheInstrumentSendsMeanwhile)
{
    // While the page asks whether to export, the musician picks the slot on the instrument (other
    // values than the slot keeps), or another editor opening syncs with it: the last reply to its
    // sync request has a sequence part's type and names slot 2. Neither answers the export.
    SimulatedPresetMemory memory;
    openZelka (&memory);
    std::vector<juce::uint8> notes (3073, 9), settings (532, 7);
    // The values differ from the kept ones at each position. Slot 4 keeps 4 + p, and 5p + 1 = 4 +
    // p would need 4p = 3 modulo 128, which has no solution as 4p is even. At position 0, for
    // example, it is 1 against 4.
    const auto other = [] (int p) { return (p * 5 + 1) % 128; };
    struct Case
    {
        const char* what;
        int type, slot;
        // What the instrument sends while the question is open, and what the export must write in
        // the end: the slot's content as the simulated memory answers it.
        std::vector<juce::MidiMessage> meanwhile, kept;
    };
    const Case cases[] {
        { "a patch picked",
          patchPreset,
          4,
          { SimulatedDumps::zelkaDravikPatchDump (24, 0, 4, other),
            SimulatedDumps::zelkaDravikName (24, 0x03, 0, 4, "Picked") },
          { SimulatedPresetMemory::patchDump (0, 4) } },
        { "a sequence picked", sequencePreset, 4, SimulatedDumps::zelkaDravikSequence (24, 4, notes, settings, 11),
          SimulatedPresetMemory::sequence (4) },
        { "an effect preset picked",
          fxPreset,
          4,
          { SimulatedDumps::zelkaDravikFxDump (24, 4, other), SimulatedDumps::zelkaDravikName (24, 0x31, 0, 4, "Fx") },
          { SimulatedDumps::zelkaDravikFxDump (24, 4, [] (int p) { return p; }) } },
        { "another editor's sync", sequencePreset, 2, SimulatedModels::forModel (24).syncAnswers,
          SimulatedPresetMemory::sequence (2) },
    };

    // What the page writes: each message as it came, a sequence part as it stores one.
    const auto asWritten = [] (const std::vector<juce::MidiMessage>& messages)
    {
        Messages bytes;
        for (const auto& message : messages)
            bytes.push_back (message.getRawData()[5] == 0x10 ? storedPart (message) : bytesOf (message));
        return bytes;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Messages written;
        ASSERT_TRUE (transfer().prepareExport (c.type, { bank (c.type, 0).itemAt (c.slot) },
                                               [&] (const PresetItem&, const juce::Array<juce::MidiMessage>& dump)
                                               {
                                                   for (const auto& message : dump)
                                                       written.push_back (bytesOf (message));
                                                   return PresetTransfer::Written::yes;
                                               }));
        // The rig's confirm() would press "Yes" at once; here the popup must stay open while the
        // instrument sends.
        page().displayConfirmationWindow ({});
        auto* popup = transfer().getProgressPopup();
        ASSERT_NE (popup, nullptr);
        for (const auto& message : c.meanwhile)
            fromInstrument (message);
        // These messages must be handled while the question is still open. If they were left
        // waiting until after the click, they would arrive during the fetch, which is a different
        // case.
        ASSERT_TRUE (instrument->waitUntilRepliesSent());
        pumpPendingMessages();

        clickOn (*popup->getButton (QVT_Loading_Popup::yesButton));
        runToEnd();
        EXPECT_EQ (popup->getMessageLabel().getText(), "All operations complete!");
        EXPECT_EQ (written, asWritten (c.kept));
        clickOn (*popup->getButton (QVT_Loading_Popup::doneButton));
    }
}

namespace
{
/** The instrument's own patch and sequence as the state object holds them. */
struct CurrentSound
{
    // Copies the values instead of keeping a reference to the state, so that an instance taken
    // earlier can be compared with a later one.
    explicit CurrentSound (ZelkaDravikState& state)
        : image (state.patchImage)
        , name (state.patchName)
        , bank (state.patchBank)
        , slot (state.patchSlot)
        , notes (state.sequenceNotes)
        , sequenceSlot (state.sequenceSlot)
    {
    }

    bool operator== (const CurrentSound& other) const
    {
        // The name of the sequence is not among the compared fields, so a test that depends on it
        // has to check it separately.
        return std::tie (image, name, bank, slot, notes, sequenceSlot) ==
               std::tie (other.image, other.name, other.bank, other.slot, other.notes, other.sequenceSlot);
    }

    juce::Array<juce::uint16> image;
    juce::String name;
    int bank, slot;
    juce::Array<juce::uint8> notes;
    int sequenceSlot;
};

/** The instrument reports patch 0-10 (its dump, then its name) and sequence 20 as its own. */
void reportOwnSound (ZelkaDravikTransferRig& rig)
{
    rig.fromInstrument (SimulatedPresetMemory::patchDump (0, 10));
    rig.fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x03, 0, 10, "Current"));
    for (const auto& part : SimulatedPresetMemory::sequence (20))
        rig.fromInstrument (part);
    // The name message carries the slot, so patchSlot reaching 10 means the dump sent before it
    // has been handled as well. Snapshots taken after this are complete.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.state().patchSlot == 10 && rig.state().sequenceSlot == 20; }));
}

/** The Zelka 8 with its preset memory, answering in the style a test sets, its own sound reported. */
struct ZelkaDravikStyledAnswers : ZelkaDravikTransferRig
{
    void SetUp() override
    {
        openZelka (&memory);
        // The styles act on the instrument's replies, so they can be attached only after openZelka
        // has connected one.
        styles.attach (*instrument);
        reportOwnSound (*this);
    }

    SimulatedPresetMemory memory;
    AnswerStyles styles { SimulatedPresetMemory::questions() };
};
} // namespace

TEST_F (ZelkaDravikStyledAnswers,
        AFetchAnsweredTwiceOrForAnotherSlotLeavesTheOwnPatchAndAnotherSlotsSequenceIsItsReport)
{
    // Not const, because an answer for another sequence counts as the instrument's own report and
    // the expected sound has to follow it from round to round.
    auto own = CurrentSound (state());

    // The last slot's answer for another slot is the first slot's, whose patch names no place, as
    // the instrument's own does.
    for (const auto& [type, slot] : { std::pair { patchPreset, 4 }, std::pair { sequencePreset, 4 },
                                      std::pair { patchPreset, 99 }, std::pair { sequencePreset, 99 } })
    {
        for (const auto style : { AnswerStyles::Style::twice, AnswerStyles::Style::forAnotherSlot })
        {
            SCOPED_TRACE (juce::String (type == patchPreset ? "patch " : "sequence ") + juce::String (slot) + " " +
                          AnswerStyles::nameOf (style));
            styles.set (style);
            int exported = 0;
            ASSERT_TRUE (transfer().prepareExport (type, { bank (type, 0).itemAt (slot) },
                                                   [&, slot = slot] (const PresetItem& preset, const auto&)
                                                   {
                                                       EXPECT_EQ (preset.number, slot);
                                                       ++exported;
                                                       return PresetTransfer::Written::yes;
                                                   }));
            auto& popup = confirm();
            // runToEnd allows 60 steps of 50 ms, 3000 ms in all, which leaves room for the timeout
            // that ends the rounds answered for another slot.
            runToEnd();

            const auto twice = style == AnswerStyles::Style::twice;
            // Answered twice, the writer runs once and the copy is ignored; answered for another
            // slot, it never runs and the operation times out.
            EXPECT_EQ (exported, twice ? 1 : 0) << "only the slot's answer is the export's, once";
            EXPECT_EQ (popup.getMessageLabel().getText(), twice ? "All operations complete!" : "Operation timed out");
            // A sequence of a slot no open question names is the instrument's own report, whatever
            // is awaited meanwhile, as the musician's pick of it would be. A patch's dump with no
            // name after it is an answer's form: the musician's pick brings its name.
            if (type == sequencePreset && !twice)
            {
                // The same step as in the questions' aboutNextSlot: 4 becomes 5, and 99 wraps
                // round to 0.
                own.sequenceSlot = (slot + 1) % 100;
                const auto notes = SimulatedPresetMemory::sequenceNotes (own.sequenceSlot);
                own.notes = juce::Array<juce::uint8> (notes.data(), (int) notes.size());
            }
            EXPECT_TRUE (CurrentSound (state()) == own)
                << "now at slot " << state().patchSlot << ", sequence " << state().sequenceSlot;
            // Twice the timeout lets every wait of this round run out, so that the next one does
            // not take its messages for late answers or copies.
            after (PresetTransfer::timeoutMs * 2);
            EXPECT_FALSE (state().owedAnswers()->owesAnything());
            clickOn (*popup.getButton (QVT_Loading_Popup::doneButton));
        }
    }

    // Once the waits are over, the instrument's report is its own sound again.
    styles.set (AnswerStyles::Style::answers);
    fromInstrument (SimulatedPresetMemory::patchDump (0, 7));
    fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x03, 0, 7, "Picked"));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return state().patchImage != own.image; }));
}

TEST_F (ZelkaDravikStyledAnswers, OneSequenceFetchedTwiceAndAnsweredTwiceLeavesTheInstrumentsOwnSequence)
{
    const CurrentSound own (state());

    // Each answer's copy is told by the bytes of the answer it copies, the last one's too.
    styles.set (AnswerStyles::Style::twice);
    // The same slot twice in one export makes two questions that cannot be told apart by address.
    // With each answered twice, four equal sequences arrive: two are answers and two are copies.
    const auto slot4 = bank (sequencePreset, 0).itemAt (4);
    int exported = 0;
    ASSERT_TRUE (transfer().prepareExport (sequencePreset, { slot4, slot4 },
                                           [&] (const PresetItem&, const auto&)
                                           {
                                               ++exported;
                                               return PresetTransfer::Written::yes;
                                           }));
    confirm();
    runToEnd();
    // Two, not four: a copy must not pass as the answer to the second question, nor be dropped in
    // a way that costs the second question its own answer.
    EXPECT_EQ (exported, 2);
    EXPECT_TRUE (CurrentSound (state()) == own) << "now at sequence " << state().sequenceSlot;
}

TEST_F (ZelkaDravikStyledAnswers, AFetchAnsweredPastItsWaitAndThenAgainLeavesTheInstrumentsOwnSound)
{
    const CurrentSound own (state());

    // The late answer ends what its question is owed; its copy right behind it is told by the
    // late answer's bytes, as an answer's copy is within its wait.
    for (const auto type : { patchPreset, sequencePreset })
    {
        SCOPED_TRACE (type == patchPreset ? "patch" : "sequence");
        // In this style the instrument holds its answers back until takeLate() hands them over, so
        // the operation first has to run into its timeout.
        styles.set (AnswerStyles::Style::late);
        ASSERT_TRUE (transfer().prepareExport (type, { bank (type, 0).itemAt (4) },
                                               [] (const PresetItem&, const auto&)
                                               { return PresetTransfer::Written::yes; }));
        auto& popup = confirm();
        runToEnd();
        ASSERT_EQ (popup.getMessageLabel().getText(), "Operation timed out");

        after (500);
        const auto late = styles.takeLate();
        // With nothing held back the sends below would be empty and the comparison would pass
        // without testing anything.
        ASSERT_FALSE (late.empty());
        instrument->sendToHost (late);
        // The second send is the copy. By now the first has settled the question, so only its
        // remembered bytes can show that this one is no report of the instrument's own sound.
        instrument->sendToHost (late);
        ASSERT_TRUE (instrument->waitUntilExchangesRest());
        pumpPendingMessages();
        EXPECT_TRUE (CurrentSound (state()) == own)
            << "now at slot " << state().patchSlot << ", sequence " << state().sequenceSlot;
        clickOn (*popup.getButton (QVT_Loading_Popup::doneButton));
        // Lets what is remembered of the patch run out before the sequence's round begins.
        after (PresetTransfer::timeoutMs * 2);
    }
}

TEST_F (ZelkaDravikStyledAnswers, APatchExportTakesTheInstrumentsOwnSequenceOfItsSlotForNoPartOfIt)
{
    styles.set (AnswerStyles::Style::late);
    std::vector<juce::MidiMessage> written;
    ASSERT_TRUE (transfer().prepareExport (patchPreset, { bank (patchPreset, 0).itemAt (4) },
                                           [&] (const PresetItem&, const auto& messages)
                                           {
                                               written.assign (messages.begin(), messages.end());
                                               return PresetTransfer::Written::yes;
                                           }));
    confirm();
    // The question reaches the instrument, which holds its answer back.
    ASSERT_TRUE (instrument->waitUntilExchangesRest());
    // While patch 4 is awaited the musician picks sequence 4 on the instrument; then the patch comes.
    instrument->sendToHost (SimulatedPresetMemory::sequence (4));
    instrument->sendToHost (styles.takeLate());
    ASSERT_TRUE (instrument->waitUntilExchangesRest());
    runToEnd();

    // One message and no more: any sequence part that had been collected would raise the count.
    ASSERT_EQ (written.size(), 1u);
    // The sizes are compared first, and && stops there if they differ, so memcmp never reads past
    // the end of the shorter message.
    EXPECT_TRUE (written[0].getRawDataSize() == SimulatedPresetMemory::patchDump (0, 4).getRawDataSize() &&
                 std::memcmp (written[0].getRawData(), SimulatedPresetMemory::patchDump (0, 4).getRawData(),
                              (size_t) written[0].getRawDataSize()) == 0);
}

TEST_F (ZelkaDravikStyledAnswers, TheInstrumentsSyncWithAnotherEditorWhileASequenceIsFetchedIsNoPartOfIt)
{
    // The last reply to a sync request has a sequence part's type and names slot 2, the one fetched.
    styles.set (AnswerStyles::Style::late);
    std::vector<juce::MidiMessage> written;
    ASSERT_TRUE (transfer().prepareExport (sequencePreset, { bank (sequencePreset, 0).itemAt (2) },
                                           [&] (const PresetItem&, const auto& messages)
                                           {
                                               written.assign (messages.begin(), messages.end());
                                               return PresetTransfer::Written::yes;
                                           }));
    confirm();
    ASSERT_TRUE (instrument->waitUntilExchangesRest()); // the question has reached the instrument
    // These arrive while the request is open, with the type and slot the transfer is waiting for,
    // so type and slot are not enough to recognise a part.
    instrument->sendToHost (SimulatedModels::forModel (24).syncAnswers);
    instrument->sendToHost (styles.takeLate());
    ASSERT_TRUE (instrument->waitUntilExchangesRest());
    runToEnd();

    Messages expected, got;
    // The writer receives the parts in their stored form, so the expected ones go through
    // storedPart while the received ones are compared as they are.
    for (const auto& part : SimulatedPresetMemory::sequence (2))
        expected.push_back (storedPart (part));
    for (const auto& part : written)
        got.push_back (bytesOf (part));
    EXPECT_EQ (got, expected);
}

TEST_F (ZelkaDravikTransferRig, TheSlotJustFetchedReportedWithOtherBytesIsTheInstrumentsOwnSoundItsCopyIsNot)
{
    SimulatedPresetMemory memory;
    openZelka (&memory);
    reportOwnSound (*this);

    // Slot 4 as the instrument reports it once the musician picks it there (or it was written
    // meanwhile): other values than the fetch's answer; a patch's dump comes before its name.
    std::vector<juce::uint8> notes (3073, 9), settings (532, 7);
    const std::vector<juce::MidiMessage> pickedPatch { SimulatedDumps::zelkaDravikPatchDump (
                                                           24, 0, 4, [] (int p) { return (p * 5 + 1) % 128; }),
                                                       SimulatedDumps::zelkaDravikName (24, 0x03, 0, 4, "Picked") };
    const auto pickedSequence = SimulatedDumps::zelkaDravikSequence (24, 4, notes, settings, 11);
    const auto send = [this] (const std::vector<juce::MidiMessage>& messages)
    {
        for (const auto& message : messages)
            fromInstrument (message);
    };

    for (const auto type : { patchPreset, sequencePreset })
    {
        SCOPED_TRACE (type == patchPreset ? "patch" : "sequence");
        // Taken anew in each round, since the patch picked in the first one is part of the current
        // sound in the second.
        const CurrentSound before (state());
        ASSERT_TRUE (transfer().prepareExport (type, { bank (type, 0).itemAt (4) },
                                               [] (const PresetItem&, const auto&)
                                               { return PresetTransfer::Written::yes; }));
        auto& popup = confirm();
        runToEnd();
        ASSERT_EQ (popup.getMessageLabel().getText(), "All operations complete!");

        // Within the fetch's wait: slot 4 with other bytes is the instrument's own report.
        send (type == patchPreset ? pickedPatch : pickedSequence);
        if (type == patchPreset)
            ASSERT_TRUE (pumpMessagesUntil (
                [&] { return state().patchName == "Picked" && state().patchImage != before.image; }));
        else
            ASSERT_TRUE (
                pumpMessagesUntil ([&] { return state().sequenceSlot == 4 && state().sequenceNotes[0] == 9; }));

        // The fetch's answer again byte for byte is its copy: it changes nothing.
        const CurrentSound picked (state());
        send (type == patchPreset ? std::vector<juce::MidiMessage> { SimulatedPresetMemory::patchDump (0, 4) }
                                  : SimulatedPresetMemory::sequence (4));
        ASSERT_TRUE (instrument->waitUntilRepliesSent());
        pumpPendingMessages();
        EXPECT_TRUE (CurrentSound (state()) == picked) << "a copy of the answer became the current sound";
        clickOn (*popup.getButton (QVT_Loading_Popup::doneButton));
    }
}

TEST_F (ZelkaDravikStyledAnswers, ANameListSentAgainIsNoReportOfTheCurrentPreset)
{
    fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x11, 0, 20, "Own sequence"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return state().sequenceName == "Own sequence"; }));
    const CurrentSound own (state());

    // Each list of 100 names now comes twice. If the second run were taken for reports of the
    // current preset, the editor would end up at the last name sent, slot 99.
    styles.set (AnswerStyles::Style::twice);
    openPresetPage();
    clickOn (page().getSeqButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return bank (sequencePreset, 0).namesLoaded; }));
    // namesLoaded turns true with the first list, so the second one may still be on its way; it
    // has to be handled before the sound is compared.
    ASSERT_TRUE (instrument->waitUntilRepliesSent());
    pumpPendingMessages();
    EXPECT_TRUE (CurrentSound (state()) == own) << "now named " << state().patchName << " at " << state().patchSlot;
    // Checked by itself because CurrentSound does not compare this name, which a repeated sequence
    // list would overwrite.
    EXPECT_EQ (state().sequenceName, "Own sequence");
    EXPECT_EQ (bank (patchPreset, 0).items[99].name, "P99");

    // A name the instrument reports on its own right after a list is its current preset's.
    fromInstrument (SimulatedDumps::zelkaDravikName (24, 0x03, 0, 42, "Picked"));
    // Guards against the opposite mistake, where names are ignored for a while after a list and a
    // real pick on the instrument is lost.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return state().patchName == "Picked" && state().patchSlot == 42; }));
}

/** The four Zelka and Dravik pages, each with its simulated instrument. */
struct ZelkaDravikPresetPages : ZelkaDravikTransferRig, testing::WithParamInterface<int>
{
};

TEST_P (ZelkaDravikPresetPages, BrowseLoadAndRenameThroughTheirFrames)
{
    SimulatedPresetMemory memory;
    // openModel also sets the memory's model, so the replies carry the right model byte, and it
    // answers over the device's bus for a model whose instrument has no port.
    openModel (GetParam(), &memory);
    openPresetPage();
    auto& list = page().getPresetList();
    EXPECT_EQ (list.buttons[7]->getPresetName(), "P7");

    // Another bank, then the sequences: each asks for its names once.
    clickOn (page().getBankButton (2));
    EXPECT_EQ (takeSent(), (Messages { sysEx ({ 0x07, 2 }) }));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return bank (patchPreset, 2).namesLoaded; }));
    // The number counts on through the banks: bank 2, slot 7 is 2 x 100 + 7 = 207, in the
    // simulated name as well as on the button.
    EXPECT_EQ (list.buttons[7]->getPresetName(), "P207");
    EXPECT_EQ (list.buttons[7]->getNumberLabel().getText(), "207");

    clickOn (page().getSeqButton());
    EXPECT_EQ (takeSent(), (Messages { sysEx ({ 0x12, 0 }) }));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return bank (sequencePreset, 0).namesLoaded; }));
    EXPECT_EQ (list.buttons[7]->getPresetName(), "S7");

    // Back to the patches: bank 2's names are known, nothing is asked.
    clickOn (page().getPatchButton());
    EXPECT_EQ (takeSent(), Messages {});
    EXPECT_EQ (list.buttons[7]->getPresetName(), "P207");

    // A quick second press loads patch 207 on the instrument; a slow one renames it there.
    for (const auto pause : { 100.0, 300.0 })
    {
        ControlGestures::click (*list.buttons[7], { 5.0f, 5.0f });
        rig.clock.advance (pause);
        ControlGestures::click (*list.buttons[7], { 5.0f, 5.0f });
        // The long pause keeps the two pairs of clicks apart, so that the second pair's first
        // click is not paired with the last click before it.
        rig.clock.advance (600);
    }
    auto& label = list.buttons[7]->getNameLabel();
    ASSERT_TRUE (label.isBeingEdited());
    label.getCurrentTextEditor()->setText ("Pad", false);
    // False keeps the text that was typed; true would throw it away and no rename would be sent.
    label.hideEditor (false);

    // The device chooses the outgoing channel, so the expected channel messages go through the
    // same conversion instead of assuming channel 1.
    const auto onWire = [&] (const juce::MidiMessage& m) { return bytesOf (midiDevice().withOutgoingChannel (m)); };
    // Bank select has to come before the program change, since it takes effect with the next one.
    // The load appears once, which shows that the slow pair of clicks only renamed.
    EXPECT_EQ (takeSent(), (Messages { onWire (juce::MidiMessage::controllerEvent (1, 0, 2)),
                                       onWire (juce::MidiMessage::programChange (1, 7)),
                                       sysEx ({ 0x15, 0, 2, 7, 'P', 'a', 'd' }) }));
    EXPECT_EQ (controls().presetNumberLabel->getText(), "207");
    EXPECT_EQ (bank (patchPreset, 2).items[7].name, "Pad");
}

INSTANTIATE_TEST_SUITE_P (Models, ZelkaDravikPresetPages, testing::Values (24, 25, 26, 27));
