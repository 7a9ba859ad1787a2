// Moves on the Wendra and Tovin synthesizer 2.0 preset pages inside their frames, against simulated
// instruments taught the transfers: drops, the windows of bank moves, renames, the pacing of writes
// on the driven clock, silent instruments, and what a transfer leaves of the current patch.

#include "TovinWendraPresetPages.h"

#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "support/LogCapture.h"
#include "support/gui/TovinWendraFrameRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TovinWendraFrameRig;

namespace
{
// Besides patches, the Wendra is taught a sequence dump in two parts, 1536 bytes from one pattern
// and 270 from another. The different seeds let a test tell whether both parts were stored, and in
// which order. It also accepts sequence uploads.
void teachWendra (SimulatedInstrument& instrument)
{
    SimulatedWendraTovinDumps::teachPresetTransfers (instrument, 120, SimulatedWendraTovinDumps::patternBytes (1536, 4),
                                                     SimulatedWendraTovinDumps::patternBytes (270, 9));
    SimulatedWendraTovinDumps::acceptSequenceUpload (instrument);
}

void teachSynth2 (SimulatedInstrument& instrument)
{
    SimulatedWendraTovinDumps::teachPresetTransfers (instrument, 104);
}

/** Drops the button named `source` on `target`, as a finished drag does. */
juce::Array<juce::uint8> taughtPatch (int bank, int slot, int size)
{
    // Recomputes, byte by byte, what the simulated instrument answers for this bank and slot, so
    // that a stored patch can be compared as one array.
    juce::Array<juce::uint8> values;
    for (int i = 0; i < size; ++i)
        values.add ((juce::uint8) SimulatedWendraTovinDumps::taughtPatchValue (bank, slot, i));
    return values;
}

// The mask keeps each value within the seven bits a SysEx data byte may hold. The first byte is
// seed * 7, so seeds 0 to 15 all start differently, from 0 to 105, and one byte is enough to tell
// the slots of a bank apart. Seed 15 counts from 105 to 127 and then goes on from 0.
juce::Array<juce::uint8> localPatch (int seed, int size)
{
    juce::Array<juce::uint8> values;
    for (int i = 0; i < size; ++i)
        values.add ((juce::uint8) ((seed * 7 + i) & 0x7F));
    return values;
}

juce::Array<juce::uint8> asArray (const SimulatedWendraTovinDumps::Bytes& bytes)
{
    return juce::Array<juce::uint8> (bytes.data(), (int) bytes.size());
}

/** The sequence writes the instrument received, in order: "name <number> <text>" for a name
    write, "data <number>" for a run of upload chunks to one slot. */
std::vector<std::string> sequenceWritesReceived (const SimulatedInstrument& instrument)
{
    std::vector<std::string> writes;
    for (const auto& received : instrument.getReceived())
    {
        const auto& m = received.message;
        const auto* bytes = m.getRawData();
        // Nine bytes is the least that lets bytes[4] to bytes[7] be read and still leaves the
        // closing 0xF7 out of the text. Messages for another model are passed over.
        if (!m.isSysEx() || m.getRawDataSize() < 9 || bytes[4] != 0x78)
            continue;
        std::string write;
        // The text runs from the ninth byte up to, but without, the closing 0xF7. A name write
        // without text gives "name 6 " with nothing after the number.
        if (bytes[5] == 0x13 && bytes[6] == 0x01)
            write = "name " + std::to_string (bytes[7]) + " " + std::string (bytes + 8, bytes + m.getRawDataSize() - 1);
        else if (bytes[5] == 0x10 && bytes[6] == 0x02)
            write = "data " + std::to_string (bytes[7]);
        // Equal neighbours are folded into one entry, so the eleven chunks of an upload to slot 6
        // give a single "data 6". Two interleaved uploads would alternate and show up as repeated
        // entries, which is what the order check relies on.
        if (!write.empty() && (writes.empty() || writes.back() != write))
            writes.push_back (write);
    }
    return writes;
}

/** Clicks "NEW LOCAL BANK" until the patch library has `count` banks. */
template <typename Area>
void addLocalBanksUpTo (Area& patches, const LocalRecordBanks& banks, int count)
{
    // With `count` banks or more already there the difference is zero or negative and nothing is
    // clicked. A triggered click is delivered as a message, so the banks exist only after the pump
    // below.
    const auto missing = count - banks.getNumBanks();
    for (int i = 0; i < missing; ++i)
        patches.newLocalBank.triggerClick();
    pumpPendingMessages();
}

/** A family's rig, page, local patch library and patch size; each family adds the instrument's
    answer to a patch request, `patchAnswer`. */
template <typename RigType, typename PageType, typename Library, int size>
struct Family
{
    using Rig = RigType;
    using Page = PageType;
    // The tests take sizes, pages and libraries from here, so one test body serves both
    // instruments. The library is opened on the rig's own root, the one its page works on.
    static constexpr int patchSize = size;
    static Page& page (Rig& rig) { return rig.frame->template get<Page> (Control::presetPage); }
    static auto library (Rig& rig) { return Library::open (rig.libraryRoot); }
};

struct WendraFamily : Family<WendraRig, WendraPresetSection, LocalWendraFileManager, 81>
{
    // The name comes first and the dump second, the order of an answer to a fetch. Tests that need
    // the instrument's own report reverse the list. The dump is filled with 5, a value that can be
    // looked for in the patch image afterwards.
    static std::vector<juce::MidiMessage> patchAnswer (int bank, int slot, const std::string& name)
    {
        return { SimulatedWendraTovinDumps::wendraName (0x03, bank, slot, name),
                 SimulatedWendraTovinDumps::wendraPatchDump (bank, slot, std::vector<int> (patchSize, 5)) };
    }
};

struct TovinSynth2Family : Family<TovinSynth2Rig, TovinSynth2PresetSection, LocalTovinSynth2FileManager, 71>
{
    // Same order as the Wendra's answer, name and then dump, with the same fill of 5, so the
    // shared test bodies need not know which instrument they drive.
    static std::vector<juce::MidiMessage> patchAnswer (int bank, int slot, const std::string& name)
    {
        return { SimulatedDumps::tovinSynth2PatchName (bank, slot, juce::String (name)),
                 SimulatedDumps::tovinSynth2PatchDump (bank, slot, [] (int) { return 5; }) };
    }
};

/** A family's page over an instrument that answers nothing until the test says so, with four
    local patch banks: slot `slot` of bank 2 holds "Chosen", of bank 3 "Neighbour"; bank 2 shows. */
template <typename Family>
struct FourLocalBanks
{
    explicit FourLocalBanks (int slotToUse)
        : slot (slotToUse)
    {
        // The banks must exist before records are set in them, and bank 2 is clicked last so that
        // the page shows it with "Chosen" already stored. The two patches use seeds 2 and 3, so
        // their first bytes are 14 and 21 and a mix-up shows in the data as well as in the name.
        addLocalBanksUpTo (patches, banks, 4);
        banks.setRecord (2, slot, localPatch (2, Family::patchSize), "Chosen");
        banks.setRecord (3, slot, localPatch (3, Family::patchSize), "Neighbour");
        patches.localBanks->getBank (2)->getButton().triggerClick();
        pumpPendingMessages();
    }

    /** Bank 2's old neighbour, now bank 2, keeps its patch. */
    void expectTheNeighbourKept()
    {
        // Holds once a bank below 2 has been deleted: old bank 3 is then bank 2. Both name and
        // bytes are compared, since a write that used the old number 2 would land exactly here.
        EXPECT_EQ (banks.getName (2, slot), "Neighbour");
        juce::Array<juce::uint8> neighbour;
        banks.getRecord (2, slot, neighbour);
        EXPECT_EQ (neighbour, localPatch (3, Family::patchSize));
    }

    // The order of these members matters, as each is initialised from those above it: the page is
    // taken from the rig, the area from the page, the library from the rig's root and the banks
    // from the library. Moving one up would bind it to something not yet built.
    const int slot;
    typename Family::Rig rig;
    typename Family::Page& page = Family::page (rig);
    typename Family::Page::Area& patches = page.area (0);
    const decltype (Family::library (rig)) library = Family::library (rig);
    LocalRecordBanks& banks = library->getPatchBanks();
};

// Checks that a pending fetch follows its destination when banks are renumbered. The patch is
// dropped on bank 2; deleting bank 0 makes that bank 1, and an answer stored under the remembered
// number 2 would overwrite the neighbour.
template <typename Family>
void localBankDeletedWhileAPatchIsOnItsWay()
{
    FourLocalBanks<Family> local (0);
    auto& patches = local.patches;
    auto& banks = local.banks;

    // Instrument patch 003 dropped on local bank 2, slot 0; bank 0 deleted before the answer.
    drop (*patches.local[0], *patches.device[3]);
    // The delete button works on the bank being shown, so bank 0 is selected first. The window's
    // answer is then given straight to the page, where 2 confirms the deletion, as the next check
    // proves.
    patches.localBanks->getBank (0)->getButton().triggerClick();
    patches.deleteLocalBank.triggerClick();
    pumpPendingMessages();
    local.page.alertWindowResult (patches.spec.deleteWindow, 2);
    ASSERT_EQ (banks.getName (1, 0), "Chosen") << "the bank dropped on is now bank 1";
    EXPECT_EQ (patches.shownLocal, 0);

    // Only now does the instrument answer, with the banks already renumbered. The emptied queue
    // marks the end of the move, after which the library can be inspected.
    local.rig.fromInstrument (Family::patchAnswer (0, 3, "Arrived"));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return local.page.getMoveQueue().isEmpty(); }));
    EXPECT_EQ (banks.getName (1, 0), "Arrived") << "where it was dropped";
    local.expectTheNeighbourKept();
    EXPECT_FALSE (local.rig.state().owedAnswers()->owesAnything());
}

// Deletes a bank through the shared library object instead of through the page's own button, so
// the page has to learn of it from the library. It showed bank 2 and must now show bank 1, with
// the same contents.
template <typename Family>
void bankDeletedByAnotherPage()
{
    // Two instruments' pages share the library, as two plug-in instances do.
    FourLocalBanks<Family> local (5);
    auto& patches = local.patches;
    auto& banks = local.banks;

    // The other page deletes bank 0; this one shows the bank it showed, renumbered.
    banks.deleteBank (0);
    // The number shown, the count of bank buttons and the slot's name are checked apart, because
    // each could go stale without the others: 2 has become 1, the list is one shorter, and slot 5
    // still reads "Chosen".
    EXPECT_EQ (patches.shownLocal, 1);
    EXPECT_EQ (patches.localBanks->getNumBanks(), banks.getNumBanks());
    EXPECT_EQ (patches.local[5]->getPresetName(), "Chosen");

    // Its next save lands in the bank it shows.
    drop (*patches.local[5], *patches.toolbox[0]);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return local.page.getMoveQueue().isEmpty(); }));
    // A save that still used the old number would go to bank 2 and replace "Neighbour". It has to
    // replace "Chosen" in bank 1 instead.
    EXPECT_EQ (banks.getName (1, 5), patches.toolboxNames[0]);
    local.expectTheNeighbourKept();
}

/** The instrument answers a fetched patch twice, or once past the page's wait: neither copy is
    its report of the patch it plays; a report once another wait has passed is. */
template <typename Family>
void aPatchAnsweredTwiceOrLateLeavesTheCurrentPatch (bool late)
{
    SCOPED_TRACE (late ? "answered late" : "answered twice");
    typename Family::Rig rig; // silent until the test answers
    auto& patches = Family::page (rig).area (0);
    // Bank 5, slot 1 differs from the fetched bank 0, slot 3 in both numbers, so any answer
    // wrongly taken as the current patch shows. The image is copied too, as a dump could change
    // the bytes and leave the place alone.
    rig.state().patchBank = 5;
    rig.state().patchSlot = 1;
    const auto current = rig.state().patchImage;

    drop (*patches.local[0], *patches.device[3]);
    if (late)
    {
        // One millisecond past the wait ends the move without an answer. The answer sent below is
        // then the first and a late one; in the other case it is the second copy.
        rig.clock().advance (PresetMoveQueue::timeoutMs + 1);
        pumpPendingMessages();
        ASSERT_TRUE (Family::page (rig).getMoveQueue().isEmpty()) << "the page's wait has ended";
    }
    else
        rig.fromInstrument (Family::patchAnswer (0, 3, "Arrived"));
    rig.fromInstrument (Family::patchAnswer (0, 3, "Arrived"));
    pumpPendingMessages();
    EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (5, 1));
    EXPECT_EQ (rig.state().patchImage, current);
    EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());

    // A further wait is let pass before the same place is reported again under a new name. From
    // then on even a message pair in the order of an answer counts as the instrument's own report,
    // so the state must move to bank 0, slot 3.
    rig.clock().advance (PresetMoveQueue::timeoutMs + 1);
    rig.fromInstrument (Family::patchAnswer (0, 3, "Picked"));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.state().patchBank == 0 && rig.state().patchSlot == 3; }));
    EXPECT_EQ (rig.state().patchName, "Picked");
}

/** The instrument answers a fetched patch with the next slot's, a name and then its dump: the
    answer to a question put elsewhere (another program's fetch), not the musician's pick, whose
    report opens with the dump. Neither the current patch nor the page's read takes it, and the
    question waits on for its own answer. */
template <typename Family>
void aPatchAnsweredForAnotherSlotIsAnAnswerPutElsewhereAndLeavesTheCurrentPatchAndTheRead()
{
    typename Family::Rig rig; // silent until the test answers
    auto& patches = Family::page (rig).area (0);
    // The current patch is set through a real report, the dump before the name, so that the state
    // holds a name and an image from the instrument which a wrong answer could damage.
    auto own = Family::patchAnswer (5, 1, "Own");
    std::reverse (own.begin(), own.end());
    rig.fromInstrument (own);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.state().patchName == "Own"; }));
    const auto current = rig.state().patchImage;
    const auto read = patches.local[0]->getPresetName();

    LogCapture log;
    drop (*patches.local[0], *patches.device[3]);
    // Slot 4 answers while slot 3 is asked for. The messages are well formed and in answer order,
    // so the slot number is all that separates them from the expected ones.
    rig.fromInstrument (Family::patchAnswer (0, 4, "Wrong"));
    pumpPendingMessages();
    EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (5, 1));
    EXPECT_EQ (rig.state().patchName, "Own");
    EXPECT_EQ (rig.state().patchImage, current);
    EXPECT_EQ (patches.local[0]->getPresetName(), read);
    // The question must still be open: had the wrong answer settled it, the right one sent next
    // would find nothing waiting and the local slot would keep its old name.
    EXPECT_TRUE (rig.state().owedAnswers()->owes (OwedAnswers::Kind::patch));
    EXPECT_FALSE (log.getLines().isEmpty()) << "an answer put elsewhere is logged";

    rig.fromInstrument (Family::patchAnswer (0, 3, "Arrived"));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return patches.local[0]->getPresetName() == "Arrived"; }));
    EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (5, 1));
    EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());
}

/** The instrument reports the patch it plays where a page has just fetched, answered or left
    unanswered: the same messages as the fetch's answer, the dump first, which no copy or late answer
    of the fetch sends. It is the patch the instrument plays. */
template <typename Family>
void theInstrumentsOwnReportOfAFetchedPatchIsItsCurrentPatch (bool answered)
{
    SCOPED_TRACE (answered ? "the fetch answered" : "the fetch left unanswered");
    typename Family::Rig rig; // silent until the test answers
    auto& page = Family::page (rig);

    // Both cases leave the queue empty, either through the answer or by running out the wait, so
    // the report below meets a page that expects nothing more.
    drop (*page.area (0).local[0], *page.area (0).device[3]);
    if (answered)
        rig.fromInstrument (Family::patchAnswer (0, 3, "Arrived"));
    else
        rig.clock().advance (PresetMoveQueue::timeoutMs + 1);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getMoveQueue().isEmpty(); }));

    // Reversing the answer puts the dump before the name. That order is the sole difference in
    // kind from a second copy of the answer, and the name "Played" shows which of the two the
    // state took.
    auto own = Family::patchAnswer (0, 3, "Played");
    std::reverse (own.begin(), own.end());
    rig.fromInstrument (own);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.state().patchName == "Played"; }));
    EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (0, 3));
    EXPECT_EQ (rig.state().patchImage.size(), Family::patchSize);
    EXPECT_EQ (rig.state().patchImage[0], 5);
}

// Byte 5 holds the message type, for instance 0x08 for a patch name and 0x02 for patch data.
// Shorter messages are skipped before that byte is read.
int countOf (const std::vector<Bytes>& sent, int type)
{
    return (int) std::count_if (sent.begin(), sent.end(),
                                [type] (const Bytes& b) { return b.size() > 5 && b[5] == type; });
}
} // namespace

// Fetches one patch from each instrument, into the local library on the Wendra and into the
// toolbox on the synthesizer. In both cases one request goes out and the patch being edited stays
// as it was.
TEST (TovinWendraTransfers, AnInstrumentPatchDroppedOnALocalSlotArrivesNamedAndLeavesTheCurrentPatchAlone)
{
    {
        WendraRig rig (
            [] (SimulatedInstrument& instrument)
            {
                teachWendra (instrument);
                SimulatedWendraTovinDumps::teachNameRequests (instrument, 120);
            });
        auto& patches = wendraPage (rig).area (0);
        rig.state().patchBank = 5;
        rig.state().patchSlot = 9;
        // Showing bank 2 makes the page ask for that bank's names. The pump and markSent put those
        // requests behind the test, so the list compared later holds the fetch alone.
        patches.deviceBanks[2]->getButton().triggerClick();
        pumpPendingMessages();
        rig.markSent();

        drop (*patches.local[4], *patches.device[7]);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return patches.local[4]->getPresetName() == "P2-07"; }));
        // One request with the bank before the slot, 2 and 7, brings back both the name and the
        // dump.
        EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xF0, 0, 0x51, 0x56, 0x78, 0x17, 2, 7, 0xF7 } }));

        auto files = LocalWendraFileManager::open (rig.libraryRoot);
        juce::Array<juce::uint8> stored;
        files->getPatch (0, 4, stored);
        EXPECT_EQ (stored, taughtPatch (2, 7, 81));
        EXPECT_EQ (files->getPatchName (0, 4), "P2-07");
        EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (5, 9))
            << "the transfer's name and dump are not the sound being edited";
        EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());
        EXPECT_TRUE (rig.frame->isEnabled());
        // The driven clock counts its timers, so a time-out left running after a finished move
        // would be found here and not in a later test.
        EXPECT_EQ (rig.clock().countRunningTimers(), 0) << "no wait is left running";
    }
    {
        TovinSynth2Rig rig (teachSynth2);
        auto& patches = synth2Page (rig).area (0);
        rig.state().patchBank = 3;
        rig.state().patchSlot = 6;
        rig.markSent();

        drop (*patches.toolbox[2], *patches.device[5]);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return patches.toolbox[2]->getPresetName() == "P0-05"; }));
        EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xF0, 0, 0x51, 0x56, 0x68, 0x17, 0, 5, 0xF7 } }));
        // A toolbox slot is kept by the page itself, in toolboxData, so the bytes are read from
        // there and no library is opened.
        EXPECT_EQ (patches.toolboxData[2], taughtPatch (0, 5, 71));
        EXPECT_FALSE (patches.toolbox[2]->isShownEmpty());
        EXPECT_EQ (std::make_pair (rig.state().patchBank, rig.state().patchSlot), std::make_pair (3, 6));
        EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());
    }
}

// Compares the whole messages of a write. The name carries bank 1, slot 5 in one byte, 1 * 16 + 5
// = 0x15, while the data carries 5 and 1 in two bytes, the slot first.
TEST (TovinWendraTransfers, ALocalPatchDroppedOnTheInstrumentWritesNameThenDataWithTheSlotFirst)
{
    WendraRig rig (teachWendra);
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    auto files = LocalWendraFileManager::open (rig.libraryRoot);
    for (int i = 0; i < 2; ++i)
        patches.newLocalBank.triggerClick();
    pumpPendingMessages();
    // The patch is put into the library directly, behind the page's back, so the page must be told
    // to read its names again. Local bank 2 exists because of the two banks added just before.
    files->setPatch (2, 3, localPatch (1, 81), "Warm Pad");
    page.refreshLocalPatchNames();
    // The slot buttons stand for whichever bank is shown, so device[5] and local[3] mean bank 1
    // and bank 2 only after these clicks have been delivered.
    for (auto* bank : { &patches.deviceBanks[1]->getButton(), &patches.localBanks->getBank (2)->getButton() })
        bank->triggerClick();
    pumpPendingMessages();
    rig.markSent();

    drop (*patches.device[5], *patches.local[3]);
    std::vector<int> data { 0xF0, 0, 0x51, 0x56, 0x78, 0x02, 5, 1 };
    for (auto v : localPatch (1, 81))
        data.push_back (v);
    data.push_back (0xF7);
    const Bytes name { 0xF0, 0, 0x51, 0x56, 0x78, 0x08, 0x01, 0x15, 'W', 'a', 'r', 'm', ' ', 'P', 'a', 'd', 0xF7 };
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { name, data }));
    // The button and the list of bank names are updated separately, so both are checked.
    EXPECT_EQ (patches.device[5]->getPresetName(), "Warm Pad");
    EXPECT_EQ (patches.deviceNames[1][5], "Warm Pad");
}

// Runs the same bank move twice, first cancelled and then confirmed. The cancelled run must leave
// nothing behind that a later acknowledgement or the clock could start; the confirmed one must
// write sixteen slots at the pace the instrument allows.
TEST (TovinWendraTransfers, ABankMoveAsksFirstCancelLeavesNothingAndOkWritesPacedByTheAcknowledgements)
{
    WendraRig rig (teachWendra);
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    auto files = LocalWendraFileManager::open (rig.libraryRoot);
    for (int slot = 0; slot < 16; ++slot)
        files->setPatch (0, slot, localPatch (slot, 81), "Local " + juce::String (slot));
    rig.markSent();

    struct Answer
    {
        int button;
        bool writes;
    };
    for (const auto answer : { Answer { 0, false }, Answer { 1, true } })
    {
        drop (*patches.deviceBanks[3], *patches.localBanks->getBank (0));
        EXPECT_FALSE (rig.frame->isEnabled()) << "a bank move holds the editor";
        auto* window = openWindow (editor);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getTag(), 5);
        EXPECT_EQ (window->getTitleLabel().getText(), "Overwrite Bank");
        // The text counts banks from 1 where the code counts from 0: deviceBanks[3] is "synth bank
        // 4" and local bank 0 is "Bank 1".
        EXPECT_EQ (window->getMessageLabel().getText(),
                   "This will overwrite synth bank 4 with \nBank 1 from this device.\n Do you wish to continue?");
        // All sixteen slots are held back until the window is answered, and either answer releases
        // them, to be dropped or to be written.
        EXPECT_EQ (page.countWaitingForAnswer(), 16);
        window->reportResult (answer.button, true);
        EXPECT_EQ (page.countWaitingForAnswer(), 0);
        if (!answer.writes)
        {
            EXPECT_TRUE (rig.frame->isEnabled());
            EXPECT_TRUE (page.getMoveQueue().isEmpty());
            // A rename's acknowledgement does not start what was cancelled.
            page.presetButtonRenamed (*patches.device[0], "Renamed");
            EXPECT_EQ (rig.sent().size(), 1u) << "the rename alone";
            // Sending an empty list waits until what the instrument had already answered, here the
            // acknowledgement of the rename, has arrived. Then 5000 ms pass, far more than the 600
            // ms between two writes, and still nothing may go out. Each call of sent() starts from
            // where the last one ended.
            rig.fromInstrument ({});
            rig.clock().advance (5000);
            EXPECT_TRUE (rig.sent().empty());
        }
    }

    // Slot 0 is written at once, each next slot 600 ms after the instrument took the last name.
    auto sent = rig.sent();
    // Just one name and one data message are out: the first slot needs no acknowledgement, the
    // other fifteen wait for theirs.
    EXPECT_EQ (countOf (sent, 0x08), 1);
    EXPECT_EQ (countOf (sent, 0x02), 1);
    for (int slot = 1; slot < 16; ++slot)
    {
        rig.fromInstrument ({}); // the acknowledgement has arrived
        // Stepping to 599 ms and then one more pins the pause to exactly 600 ms, counted from the
        // acknowledgement. A shorter pause fails the first check, a longer one the second.
        rig.clock().advance (599);
        EXPECT_EQ (rig.sent().size(), 0u) << "slot " << slot << " before 600 ms";
        rig.clock().advance (1);
        sent = rig.sent();
        ASSERT_EQ (sent.size(), 2u) << "slot " << slot;
        // The name's place byte runs from 3 * 16 = 48 for slot 0 to 63 for slot 15. The first data
        // byte is slot * 7, so slot 2 must bring 14, which ties each write to its own local patch.
        EXPECT_EQ (sent[0][7], 3 * 16 + slot);
        EXPECT_EQ (sent[1][6], slot);
        EXPECT_EQ (sent[1][7], 3);
        EXPECT_EQ (sent[1][8], localPatch (slot, 81)[0]);
    }
    EXPECT_TRUE (rig.frame->isEnabled());
    EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());
    EXPECT_NE (patches.device[15]->getPresetName(), "Local 15") << "bank 3 is not shown";
    EXPECT_EQ (patches.deviceNames[3][15], "Local 15");
    editor.page.removeChildComponent (rig.frame.get());
}

// Asks for a whole bank from an instrument that never answers. The first missing answer must end
// the bank as a whole: one request, one time-out, one window, and no attempt at the other fifteen
// slots.
TEST (TovinWendraTransfers, ASilentInstrumentEndsTheBankWithOperationTimedOutAndTheEditorEnabled)
{
    TovinSynth2Rig rig; // takes every message silently
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = synth2Page (rig);
    auto& patches = page.area (0);
    rig.markSent();

    drop (*patches.localBanks->getBank (0), *patches.deviceBanks[6]);
    auto* window = openWindow (editor);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTag(), 3);
    EXPECT_EQ (window->getTitleLabel().getText(), "Overwrite Bank");
    window->reportResult (1, true);
    EXPECT_TRUE (rig.state().owedAnswers()->owes (OwedAnswers::Kind::patch));
    // Only slot 0 of bank 6 has been asked for. The next request depends on an answer, so a silent
    // instrument is not sent sixteen of them.
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xF0, 0, 0x51, 0x56, 0x68, 0x17, 6, 0, 0xF7 } }));

    // The wait is 2000 ms to the millisecond: at 1999 the editor is still held, one more frees it
    // and clears the owed answer.
    rig.clock().advance (1999);
    EXPECT_FALSE (rig.frame->isEnabled());
    rig.clock().advance (1);
    EXPECT_TRUE (rig.frame->isEnabled());
    EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());
    EXPECT_TRUE (page.getMoveQueue().isEmpty());
    // The confirmation window has been answered, so the one now open is the failure notice,
    // recognised by the page's own tag.
    window = openWindow (editor);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTag(), page.transferFailedWindow);
    EXPECT_EQ (window->getMessageLabel().getText(), "Operation timed out");
    rig.clock().advance (5000);
    EXPECT_TRUE (rig.sent().empty()) << "nothing is asked again";
    editor.page.removeChildComponent (rig.frame.get());
}

TEST (TovinWendraTransfers, RenamesGoToTheLocalLibraryOrStraightToTheInstrument)
{
    WendraRig rig (teachWendra);
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    auto& sequences = page.area (1);
    patches.deviceBanks[2]->getButton().triggerClick();
    pumpPendingMessages();
    rig.markSent();

    page.presetButtonRenamed (*patches.local[9], "Local Name");
    // A local rename stays in the library and off the wire, yet the frame's patch name follows it
    // just as it does a rename on the instrument.
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_EQ (LocalWendraFileManager::open (rig.libraryRoot)->getPatchName (0, 9), "Local Name");
    EXPECT_EQ (text (*rig.frame, Control::patchName), "Local Name");

    page.presetButtonRenamed (*patches.device[9], "Lead");
    page.presetButtonRenamed (*sequences.device[2], "Run");
    // The patch name goes to bank 2, slot 9, packed as 2 * 16 + 9 = 0x29. The sequence name has a
    // type of its own, 0x13, and goes to slot 2 of bank 0, hence 0x02. Both leave at once, in the
    // order of the calls.
    EXPECT_EQ (rig.sent(),
               (std::vector<Bytes> { { 0xF0, 0, 0x51, 0x56, 0x78, 0x08, 0x01, 0x29, 'L', 'e', 'a', 'd', 0xF7 },
                                     { 0xF0, 0, 0x51, 0x56, 0x78, 0x13, 0x01, 0x02, 'R', 'u', 'n', 0xF7 } }));
    EXPECT_EQ (patches.deviceNames[2][9], "Lead");
    EXPECT_EQ (text (*rig.frame, Control::patchName), "Lead");

    TovinSynth2Rig synth2 (teachSynth2);
    auto& tovin = synth2Page (synth2).area (0);
    synth2.markSent();
    // Emptied before the rename, so that the list compared below holds that one write and nothing
    // routed while the frame was set up.
    synth2.frame->takeRouted();
    synth2Page (synth2).presetButtonRenamed (*tovin.device[3], "Bass");
    const Bytes write { 0xF0, 0, 0x51, 0x56, 0x68, 0x08, 0x01, 0x03, 'B', 'a', 's', 's', 0xF7 };
    EXPECT_EQ (synth2.frame->takeRouted(), (std::vector<Routed> { { 256, write } }));
}

// Saves the untouched toolbox into a local bank. No instrument takes part, so the work is done as
// soon as the window is answered, without any pumping or clock.
TEST (TovinWendraTransfers, TheToolboxSavedIntoALocalBankArrivesWithItsInitialNames)
{
    WendraRig rig;
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& patches = page.area (0);
    patches.newLocalBank.triggerClick();
    pumpPendingMessages();
    // The selector counts from 0, so 1.0 is the bank the window calls "Local bank 2". It is set
    // without a notification, which means the save has to read the value itself when the button is
    // clicked.
    patches.localSelector.setValue (1.0, juce::dontSendNotification);
    rig.markSent();

    patches.saveToLocal.triggerClick();
    pumpPendingMessages();
    auto* window = openWindow (editor);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTag(), 3);
    EXPECT_EQ (window->getMessageLabel().getText(),
               "This will overwrite Local bank 2 with \nBank from TOOLBOX.\n Do you wish to continue?");
    window->reportResult (1, true);

    EXPECT_TRUE (rig.frame->isEnabled());
    // The library is opened anew to read the result through the file manager and not from what the
    // page shows. Slot 7 must hold the initial patch under its numbered name, "Init Patch 007".
    auto reread = LocalWendraFileManager::open (rig.libraryRoot);
    juce::Array<juce::uint8> stored;
    reread->getPatch (1, 7, stored);
    EXPECT_EQ (stored, ToolboxContents::initPatch (81));
    EXPECT_EQ (reread->getPatchName (1, 7), "Init Patch 007");
    EXPECT_TRUE (rig.sent().empty());
    editor.page.removeChildComponent (rig.frame.get());
}

// Fetches a sequence, whose answer is a name and a dump of 1806 bytes, and checks that it is
// stored whole. The second pass makes the bank's name list overlap with the fetch, when the same
// name is awaited for two reasons.
TEST (TovinWendraTransfers, AnInstrumentSequenceDroppedOnALocalSlotArrivesWhenTheWholeDumpHas)
{
    // The bank's names come before the fetch's answer, as they were asked: read before the drop,
    // or after it (the instrument slow to answer), when the list still awaits the dropped slot's name.
    for (const auto listAnsweredLate : { false, true })
    {
        SCOPED_TRACE (listAnsweredLate ? "the list answered after the drop" : "the list answered before the drop");
        WendraRig rig (
            [] (SimulatedInstrument& instrument)
            {
                teachWendra (instrument);
                SimulatedWendraTovinDumps::teachNameRequests (instrument, 120);
            });
        auto& page = wendraPage (rig);
        auto& sequences = page.area (1);
        page.setViewMode (1);
        rig.state().sequenceBank = 1;
        rig.state().sequenceSlot = 1;
        // Replies are held before the bank is clicked, so the requests for its names go out but
        // stay unanswered until after the drop.
        if (listAnsweredLate)
            rig.states.instrument.holdReplies (true);
        sequences.deviceBanks[2]->getButton().triggerClick();
        pumpPendingMessages();
        rig.markSent();

        drop (*sequences.local[4], *sequences.device[3]);
        pumpPendingMessages();
        rig.states.instrument.holdReplies (false);
        auto files = LocalWendraFileManager::open (rig.libraryRoot);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return sequences.local[4]->getPresetName() == "S2-03"; }));
        // The number is one byte again, 2 * 16 + 3 = 35, after a zero byte. No second request may
        // appear, even while the list is still unanswered.
        EXPECT_EQ (rig.sent(), (std::vector<Bytes> { { 0xF0, 0, 0x51, 0x56, 0x78, 0x1B, 0, 2 * 16 + 3, 0xF7 } }));
        // The name can reach the button before everything owed has come in, so this is waited for
        // and not checked at once.
        EXPECT_TRUE (pumpMessagesUntil ([&] { return !rig.state().owedAnswers()->owesAnything(); }));

        juce::Array<juce::uint8> stored;
        files->getSequence (0, 4, stored);
        const auto notes = SimulatedWendraTovinDumps::patternBytes (1536, 4);
        const auto settings = SimulatedWendraTovinDumps::patternBytes (270, 9);
        // 1536 bytes of notes and 270 of settings make 1806. The size is asserted first because
        // the comparisons below walk the stored array up to that end.
        ASSERT_EQ (stored.size(), 1806);
        EXPECT_TRUE (std::equal (notes.begin(), notes.end(), stored.begin()));
        EXPECT_TRUE (std::equal (settings.begin(), settings.end(), stored.begin() + 1536));
        EXPECT_EQ (files->getSequenceName (0, 4), "S2-03");
        EXPECT_EQ (std::make_pair (rig.state().sequenceBank, rig.state().sequenceSlot), std::make_pair (1, 1));
    }
}

// Sends sixteen sequences, each an upload of eleven chunks. The time-out must not count the length
// of an upload, and the next upload must wait until the last one is through, since the
// instrument's state runs one at a time.
TEST (TovinWendraTransfers, ASequenceBankIsUploadedOneSequenceAtATimeHoweverLongEachUploadTakes)
{
    WendraRig rig (teachWendra);
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& sequences = page.area (1);
    page.setViewMode (1);
    // Counted from 0, so 2.0 is the bank the window calls "synth bank 3", and its sequences are
    // numbered 32 to 47.
    sequences.deviceSelector.setValue (2.0, juce::dontSendNotification);
    rig.markSent();

    sequences.saveToDevice.triggerClick();
    pumpPendingMessages();
    auto* window = openWindow (editor);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTag(), 5);
    EXPECT_EQ (window->getMessageLabel().getText(),
               "This will overwrite synth bank 3 with \nBank from TOOLBOX.\n Do you wish to continue?");
    window->reportResult (1, true);

    for (int slot = 0; slot < 16; ++slot)
    {
        // The upload hands its chunks over on the message thread: without it the upload lasts, and
        // 2.5 s of it end nothing.
        ASSERT_TRUE (rig.state().isUploading()) << "slot " << slot;
        // 2500 ms is longer than the 2000 ms after which a silent instrument is given up, so a
        // time-out that ran during the upload would open its window here.
        rig.clock().advance (2500);
        // The queue holds the slots still to come. It is empty during the last upload already,
        // which is why slot 15 differs from the rest.
        EXPECT_EQ (page.getMoveQueue().isEmpty(), slot == 15);
        EXPECT_EQ (openWindow (editor), nullptr) << "no time-out during the upload, slot " << slot;

        EXPECT_TRUE (pumpMessagesUntil ([&] { return !rig.state().isUploading(); }));
        // The chunks are handed over, not yet received: once the name write and every chunk have
        // reached the instrument, its acknowledgement of the name is on its way before the sentinel.
        rig.markSent();
        rig.fromInstrument ({}); // the name's acknowledgement has arrived
        // Moves the driven clock on far enough for the next slot to start, which the assertion at
        // the top of the loop then demands. Without the acknowledgement before it the pause would
        // not have begun.
        rig.clock().advance (10 + 25);
    }
    EXPECT_TRUE (rig.frame->isEnabled());
    EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());

    const auto upload = SimulatedWendraTovinDumps::receivedUpload (rig.states.instrument);
    EXPECT_TRUE (upload.wellFormed);
    // Sixteen uploads of eleven chunks give 176. Dividing a chunk's index by 11 gives the sequence
    // it belongs to: chunks 0 to 10 go to 32, chunk 11 is the first for 33, and chunk 175 goes to
    // 47.
    ASSERT_EQ (upload.chunks, 16 * 11);
    for (int chunk = 0; chunk < upload.chunks; ++chunk)
        ASSERT_EQ (upload.slots[(size_t) chunk], 2 * 16 + chunk / 11)
            << "chunk " << chunk << ": no two uploads interleave";
    const auto empty = ToolboxContents::initSequence();
    EXPECT_TRUE (std::equal (empty.begin(), empty.end(), upload.data.begin()));
    EXPECT_EQ (sequences.deviceNames[2][15], "Init Seq 15");
    editor.page.removeChildComponent (rig.frame.get());
}

// Drops a second sequence while the first is still being uploaded. The page has to queue it, not
// refuse it or mix the two, and each name must appear on its button once the instrument has the
// sequence.
TEST (TovinWendraTransfers, TwoSequencesDroppedDuringAnUploadArriveWholeInTheirOrder)
{
    WendraRig rig (teachWendra);
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& sequences = page.area (1);
    page.setViewMode (1);
    // Two seeds give two different contents, so bytes swapped between the uploads would be
    // noticed. Both are 1806 bytes, the full length of a stored sequence.
    const auto first = SimulatedWendraTovinDumps::patternBytes (1806, 21);
    const auto second = SimulatedWendraTovinDumps::patternBytes (1806, 22);
    auto files = LocalWendraFileManager::open (rig.libraryRoot);
    files->setSequence (0, 3, asArray (first), "First Run");
    files->setSequence (0, 4, asArray (second), "Second Run");
    rig.states.instrument.clearReceived();

    // The second drop comes 100 ms after the first, while the first upload (11 chunks 40 ms apart)
    // is still running.
    const auto shownBefore = sequences.device[6]->getPresetName();
    drop (*sequences.device[6], *sequences.local[3]);
    rig.clock().advance (100);
    drop (*sequences.device[7], *sequences.local[4]);
    // The upload has begun but is not complete, so the button still shows the old name; a name
    // shown now would claim something the instrument does not yet hold.
    EXPECT_EQ (sequences.device[6]->getPresetName(), shownBefore) << "not before the instrument has it";

    // One pass for each drop. The upload is run to its end, the acknowledgement is let in, and the
    // clock is moved on, which lets the waiting second write start before the next pass looks for
    // its end.
    for (int write = 0; write < 2; ++write)
    {
        EXPECT_EQ (openWindow (editor), nullptr) << "write " << write;
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !rig.state().isUploading(); })) << "write " << write;
        rig.markSent();          // the name write and every chunk have reached the instrument
        rig.fromInstrument ({}); // and so has its acknowledgement of the name
        rig.clock().advance (10 + 25);
    }

    // Each name directly precedes its own data, and all chunks of slot 6 come before anything for
    // slot 7. Since neighbouring chunks are folded into one entry, four entries mean that nothing
    // was interleaved.
    EXPECT_EQ (sequenceWritesReceived (rig.states.instrument),
               (std::vector<std::string> { "name 6 First Run", "data 6", "name 7 Second Run", "data 7" }));
    const auto upload = SimulatedWendraTovinDumps::receivedUpload (rig.states.instrument);
    EXPECT_TRUE (upload.wellFormed);
    ASSERT_EQ (upload.chunks, 2 * 11);
    // The received data is one run of 2 * 1806 = 3612 bytes, the first sequence followed by the
    // second, compared as a whole.
    auto both = first;
    both.insert (both.end(), second.begin(), second.end());
    EXPECT_EQ (upload.data, both);

    EXPECT_EQ (sequences.device[6]->getPresetName(), "First Run");
    EXPECT_EQ (sequences.device[7]->getPresetName(), "Second Run");
    EXPECT_EQ (sequences.deviceNames[0][7], "Second Run");
    EXPECT_EQ (openWindow (editor), nullptr) << "nothing failed";
    EXPECT_TRUE (rig.frame->isEnabled());
    EXPECT_FALSE (page.getMoveQueue().isWaiting());
    editor.page.removeChildComponent (rig.frame.get());
}

// Here the running upload was started outside the page, so the page's queue knows nothing of it.
// The drop is refused at once with a window, in contrast to a second drop on the page, which waits
// its turn.
TEST (TovinWendraTransfers, ASequenceDroppedWhileAnotherUploadRunsWritesNothingAndSaysSo)
{
    WendraRig rig (teachWendra);
    popup_test::EditorStandIn editor;
    editor.page.addAndMakeVisible (*rig.frame);
    auto& page = wendraPage (rig);
    auto& sequences = page.area (1);
    page.setViewMode (1);
    LocalWendraFileManager::open (rig.libraryRoot)
        ->setSequence (0, 3, asArray (SimulatedWendraTovinDumps::patternBytes (1806, 6)), "Dropped");
    const auto shownBefore = sequences.device[5]->getPresetName();
    const auto listedBefore = sequences.deviceNames[0][5];

    // The instrument's one upload is busy with a local sequence sent to its current slot.
    ASSERT_TRUE (rig.state().startSequenceUpload (asArray (SimulatedWendraTovinDumps::patternBytes (1806, 5)), 1));
    drop (*sequences.device[5], *sequences.local[3]);

    auto* window = openWindow (editor);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTitleLabel().getText(), "Transfer Failed");
    EXPECT_EQ (window->getMessageLabel().getText(), "Operation Failed");
    // A refused write must leave both the button and the name list as they were, or the page would
    // show a sequence the instrument never got.
    EXPECT_EQ (sequences.device[5]->getPresetName(), shownBefore);
    EXPECT_EQ (sequences.deviceNames[0][5], listedBefore);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return !rig.state().isUploading(); }));
    const auto sent = rig.sent();
    // The foreign upload is first run to its end, so that everything sent is counted. No sequence
    // name may be among it, and the eleven chunks are those of one upload.
    EXPECT_EQ (countOf (sent, 0x13), 0) << "no name without its data";
    EXPECT_EQ (SimulatedWendraTovinDumps::receivedUpload (rig.states.instrument).chunks, 11) << "the local one alone";
    EXPECT_TRUE (rig.frame->isEnabled());
    editor.page.removeChildComponent (rig.frame.get());
}

TEST (TovinWendraTransfers, Pictures)
{
    ContactSheet sheet;
    WendraRig rig;
    popup_test::EditorStandIn editor (1100, 620);
    editor.page.addAndMakeVisible (*rig.frame);
    rig.frame->setBounds (editor.getLocalBounds());
    auto& page = wendraPage (rig);
    rig.frame->setPresetView (true, false);
    page.refreshLocalPatchNames();
    auto& patches = page.area (0);
    // Takes the picture first and answers afterwards, as the answer closes the window. Without an
    // open window only the picture is taken, so the helper also serves for the view during a
    // transfer.
    const auto shootAndAnswer = [&] (const juce::String& name, int answer)
    {
        sheet.push_back ({ name, snapshotOf (editor) });
        if (auto* window = openWindow (editor))
            window->reportResult (answer, true);
    };

    drop (*patches.toolbox[0], *patches.deviceBanks[2]);
    shootAndAnswer ("bank onto the toolbox (2)", 0);
    drop (*patches.localBanks->getBank (0), *patches.deviceBanks[6]);
    shootAndAnswer ("instrument bank onto a local bank (3)", 0);
    // This move is confirmed with 1 while the two before it were cancelled with 0. The instrument
    // is silent, so the transfer stays under way for the next picture, and 2000 ms later its
    // failure can be shown.
    drop (*patches.deviceBanks[0], *patches.localBanks->getBank (0));
    shootAndAnswer ("local bank onto the instrument (5)", 1);
    shootAndAnswer ("during the bank transfer", 0);
    rig.clock().advance (2000);
    shootAndAnswer ("a silent instrument", 0);
    page.alertWindowResult (0, 0);

    TemporaryRoot temporary;
    const auto folder = temporary.created();
    const auto wrong = folder.getChildFile ("Wrong.syx");
    wrong.replaceWithText ("not a patch");
    // Stands in for the file dialogs: the menu does nothing, and a choice returns the prepared
    // files immediately, so the import runs through within the call and its error window is open
    // for the next picture.
    struct Dialogs : PresetFileDialogs
    {
        void showMenu (juce::Component&, const MenuItems&, std::function<void (int)>) override {}
        void choose (const juce::String&, const juce::File&, int,
                     std::function<void (const juce::Array<juce::File>&)> chosen) override
        {
            chosen (files);
        }
        juce::Array<juce::File> files;
        Scope scope { *this };
    } dialogs;
    dialogs.files = { wrong };
    page.handlePatchBankSysExImport();
    shootAndAnswer ("import error (9)", 0);

    TovinSynth2Rig synth2;
    popup_test::EditorStandIn tovinEditor (1100, 620);
    tovinEditor.page.addAndMakeVisible (*synth2.frame);
    synth2.frame->setBounds (tovinEditor.getLocalBounds());
    synth2.frame->setPresetView (true);
    synth2Page (synth2).refreshLocalPatchNames();
    auto& tovin = synth2Page (synth2).area (0);
    drop (*tovin.deviceBanks[1], *tovin.localBanks->getBank (0));
    sheet.push_back ({ "tovin 2.0: local bank onto the instrument (4)", snapshotOf (tovinEditor) });
    // Answered with 0, so the pictured bank move is cancelled and nothing is left waiting when the
    // rig goes.
    openWindow (tovinEditor)->reportResult (0, true);

    Pictures::expectWritten (writeContactSheet ("tovin_wendra_transfer_windows", sheet, 2));
    editor.page.removeChildComponent (rig.frame.get());
    tovinEditor.page.removeChildComponent (synth2.frame.get());
}

// The page goes away in the middle of a fetch. What the instrument still owes is kept by its
// state, which outlives the frame, and it must lapse with time or later dumps would be taken for
// the missing answer.
TEST (TovinWendraTransfers, AFrameClosedDuringATransferLeavesTheInstrumentsSoundToItsEditor)
{
    WendraRig rig; // silent
    auto& patches = wendraPage (rig).area (0);
    drop (*patches.local[0], *patches.device[1]);
    ASSERT_TRUE (rig.state().owedAnswers()->owes (OwedAnswers::Kind::patch));

    // The listener is cleared before the frame is destroyed, so from here on the state alone deals
    // with what the instrument sends.
    rig.states.handle->setUiListener ({});
    rig.frame.reset();

    // The patch asked for may still come and is no sound being edited; once its wait has timed
    // out, the instrument's next dump is.
    rig.clock().advance (PresetMoveQueue::timeoutMs + 1);
    // A dump for bank 4, slot 2, without a name. It is neither the place asked for nor the current
    // one, so the state can reach it only by taking the dump as the patch being played.
    rig.states.instrument.sendToHost (SimulatedWendraTovinDumps::wendraPatchDump (4, 2, std::vector<int> (81, 9)));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return rig.state().patchBank == 4 && rig.state().patchSlot == 2; }));
    EXPECT_FALSE (rig.state().owedAnswers()->owesAnything());
}

// Both instruments run the same body, each with its own rig and library, so a difference in patch
// size or message format cannot hide a fault in the shared bank handling.
TEST (TovinWendraTransfers, ALocalBankDeletedWhileAPatchIsOnItsWayLeavesTheOtherBanksAlone)
{
    localBankDeletedWhileAPatchIsOnItsWay<WendraFamily>();
    localBankDeletedWhileAPatchIsOnItsWay<TovinSynth2Family>();
}

TEST (TovinWendraTransfers, APageFollowsABankDeletedByAnotherPageOfTheSameLibrary)
{
    bankDeletedByAnotherPage<WendraFamily>();
    bankDeletedByAnotherPage<TovinSynth2Family>();
}

TEST (TovinWendraTransfers, APatchAnsweredTwiceOrPastItsWaitIsNoReportOfThePatchTheInstrumentPlays)
{
    // Four runs in all, the second copy and the late answer on each instrument. Each call builds a
    // new rig, so no owed answer or clock time carries over to the next.
    for (const auto late : { false, true })
    {
        aPatchAnsweredTwiceOrLateLeavesTheCurrentPatch<WendraFamily> (late);
        aPatchAnsweredTwiceOrLateLeavesTheCurrentPatch<TovinSynth2Family> (late);
    }
}

TEST (TovinWendraTransfers, APatchAnsweredForAnotherSlotIsAnAnswerPutElsewhereAndLeavesTheCurrentPatchAndThePagesRead)
{
    aPatchAnsweredForAnotherSlotIsAnAnswerPutElsewhereAndLeavesTheCurrentPatchAndTheRead<WendraFamily>();
    aPatchAnsweredForAnotherSlotIsAnAnswerPutElsewhereAndLeavesTheCurrentPatchAndTheRead<TovinSynth2Family>();
}

TEST (TovinWendraTransfers, TheInstrumentsOwnReportOfAPatchJustFetchedIsThePatchItPlays)
{
    // The report must be accepted whether or not the fetch was answered, as the two cases leave
    // different things behind: a settled question in one, a lapsed one in the other.
    for (const auto answered : { true, false })
    {
        theInstrumentsOwnReportOfAFetchedPatchIsItsCurrentPatch<WendraFamily> (answered);
        theInstrumentsOwnReportOfAFetchedPatchIsItsCurrentPatch<TovinSynth2Family> (answered);
    }
}
