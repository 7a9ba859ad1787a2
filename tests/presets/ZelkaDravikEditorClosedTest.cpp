// The plug-in editor of a Zelka 8 or a Dravik 5S (the 5S frames send through their own route) closed by the host in the
// middle of each kind of work the editor runs (its librarian's transfers, a bank's names, the sequencer's paced step
// edits) while the processor, the device and its state object stay: the instrument has received what ends the work, and
// the editor opened again follows the instrument's next patch and its name.

#include "ZelkaDravikTransferRig.h"
#include "sequencer/SequencerSubTab.h"
#include "sequencer/StepSequencerComponent.h"
#include "sequencer/device/SequenceMessages.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/PluginEditorRig.h"

namespace
{
using Bytes = std::vector<int>;
constexpr int panelModeStart = 3, panelModeEnd = 4, bulkStart = 6, bulkEnd = 7;

struct ClosedEditor : testing::TestWithParam<int>
{
    void SetUp() override
    {
        memory.model = GetParam();
        ASSERT_TRUE (
            plugin.start (GetParam(), [this] (SimulatedInstrument& instrument) { memory.teach (instrument); }));
        ASSERT_NE (frame(), nullptr);
        settle();
    }

    ZelkaDravikFrame* frame() const { return plugin.shownFrame<ZelkaDravikFrame>(); }
    ZelkaDravikPresetPage& page() const
    {
        return dynamic_cast<ZelkaDravikPresetPage&> (*frame()->getPage (ZelkaDravikFrameTables::Role::preset));
    }
    PresetTransfer& transfer() const { return page().getTransfer(); }
    ZelkaDravikState& state() const { return plugin.state<ZelkaDravikState>(); }
    PresetItem patch (int slot) const { return page().getPresetList().getBank (patchPreset, 0)->itemAt (slot); }
    PresetItem sequence (int slot) const { return page().getPresetList().getBank (sequencePreset, 0)->itemAt (slot); }

    /** The instrument's answers so far have reached the editor. */
    void settle()
    {
        plugin.instrument->waitUntilRepliesSent();
        pumpPendingMessages();
    }

    /** Moves the driven clock in steps, the instrument answering between them. */
    void run (int milliseconds, int step = 5)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += step)
        {
            plugin.rig.clock.advance (step);
            settle();
        }
    }

    /** The page asks for the current bank's names, which the instrument holds back. */
    void awaitNamesTheInstrumentHoldsBack()
    {
        plugin.instrument->filterReplies (
            [] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies, const auto&)
            { return request.getRawData()[5] == 0x07 ? std::vector<juce::MidiMessage>() : replies; });
        frame()->showMainPage (ZelkaDravikControls::presetManager);
        page().selectCurrentBank();
        ASSERT_TRUE (state().awaitsNames());
    }

    void showPresetManager() { clickOn (*frame()->getControls().mainPageButtons[ZelkaDravikControls::presetManager]); }

    /** The preset page with bank 0's names and the sequences' names loaded. */
    void openPresetPage()
    {
        showPresetManager();
        ASSERT_TRUE (pumpMessagesUntil ([&] { return page().getPresetList().getBank (patchPreset, 0)->namesLoaded; }));
        clickOn (page().getSeqButton());
        ASSERT_TRUE (
            pumpMessagesUntil ([&] { return page().getPresetList().getBank (sequencePreset, 0)->namesLoaded; }));
        clickOn (page().getPatchButton());
    }

    /** "Yes" to the prepared operation's question. */
    void confirm()
    {
        page().displayConfirmationWindow ({});
        clickOn (*transfer().getProgressPopup()->getButton (QVT_Loading_Popup::yesButton));
    }

    /** Eight notes clicked into the sequencer's grid, one per step, as fast as a hand can. */
    void drawEightNotes()
    {
        frame()->showMainPage (ZelkaDravikControls::sequencer);
        auto& sequencer = frame()->getSequencerTab();
        clickOn (sequencer.getControlPanel().getModeButton (1));
        sequencer.getSelectionBar().getLaneBox().setSelectedId (SequencerSelectionBar::notesId,
                                                                juce::sendNotificationSync);
        auto& grid = sequencer.getNoteLane().getGrid();
        for (int step = 0; step < 8; ++step)
        {
            const auto centre = grid.getCellBounds (step, 60).getCentre().toFloat();
            grid.mouseDown (mouseEventAt (grid, centre));
            grid.mouseUp (mouseEventAt (grid, centre));
        }
    }

    /** Everything the device has sent so far has reached the instrument: a marker sent last shows. */
    std::vector<Bytes> receivedByNow() const
    {
        const auto marker = DeviceProbe::bytesOf (juce::MidiMessage::noteOff (16, 127, (juce::uint8) 0));
        plugin.handle().send (juce::MidiMessage::noteOff (16, 127, (juce::uint8) 0));
        std::vector<Bytes> received;
        EXPECT_TRUE (pumpMessagesUntil (
            [&]
            {
                received = DeviceProbe::receivedBytes (*plugin.instrument);
                return std::find (received.begin(), received.end(), marker) != received.end();
            }));
        return received;
    }

    /** The values of controller 127 the instrument received, in order (panel mode, bulk bracket). */
    std::vector<int> panelCommands() const
    {
        std::vector<int> values;
        for (const auto& message : receivedByNow())
            if (message.size() == 3 && (message[0] & 0xF0) == 0xB0 && message[1] == 127)
                values.push_back (message[2]);
        return values;
    }

    // The instrument answers from the memory until the rig has closed its ports.
    SimulatedPresetMemory memory;
    PluginEditorRig plugin;
};

/** One kind of work, started and left unfinished; `opened` is the controller-127 value it sends
    first (0: none), which the instrument must see ended. */
struct Work
{
    const char* name;
    std::function<void (ClosedEditor&)> start;
    int opened;
};

const std::vector<Work> works {
    { "replace, fetching",
      [] (ClosedEditor& t)
      {
          t.openPresetPage();
          ASSERT_TRUE (
              t.transfer().prepareMove (PresetOperation::replace, patchPreset, { t.patch (1) }, { t.patch (10) }));
          t.confirm();
      },
      panelModeStart },
    { "replace, between the name and the data",
      [] (ClosedEditor& t)
      {
          t.openPresetPage();
          ASSERT_TRUE (
              t.transfer().prepareMove (PresetOperation::replace, patchPreset, { t.patch (1) }, { t.patch (10) }));
          t.confirm();
          ASSERT_TRUE (pumpMessagesUntil ([&] { return t.transfer().getRequestPhase() == 0; }));
          t.run (PresetTransfer::nextWriteMs);
      },
      panelModeStart },
    { "swap",
      [] (ClosedEditor& t)
      {
          t.openPresetPage();
          ASSERT_TRUE (t.transfer().prepareMove (PresetOperation::swap, patchPreset, { t.patch (1) }, { t.patch (2) }));
          t.confirm();
          t.run (20);
      },
      panelModeStart },
    { "sequence replace, sending its parts",
      [] (ClosedEditor& t)
      {
          t.openPresetPage();
          ASSERT_TRUE (t.transfer().prepareMove (PresetOperation::replace, sequencePreset, { t.sequence (1) },
                                                 { t.sequence (2) }));
          t.confirm();
          ASSERT_TRUE (pumpMessagesUntil ([&] { return t.transfer().getRequestPhase() == 0; }));
          t.run (PresetTransfer::nextWriteMs + 3 * PresetTransfer::sequencePartMs);
      },
      panelModeStart },
    { "export",
      [] (ClosedEditor& t)
      {
          t.openPresetPage();
          ASSERT_TRUE (t.transfer().prepareExport (patchPreset, { t.patch (1), t.patch (2) },
                                                   [] (const auto&, const auto&)
                                                   { return PresetTransfer::Written::later; }));
          t.confirm();
          t.run (20);
      },
      panelModeStart },
    { "import",
      [] (ClosedEditor& t)
      {
          t.openPresetPage();
          ASSERT_TRUE (t.transfer().prepareImport (patchPreset, { t.patch (10) }));
          t.transfer().addImportedPreset (t.patch (1), { SimulatedPresetMemory::patchDump (0, 1, t.GetParam()) });
          t.confirm();
      },
      panelModeStart },
    // What a click on "Preset Manager" does, closed before any of the names it asks for arrive.
    { "bank names",
      [] (ClosedEditor& t)
      {
          t.frame()->showMainPage (ZelkaDravikControls::presetManager);
          t.page().selectCurrentBank();
          ASSERT_TRUE (t.state().awaitsNames());
      },
      0 },
    { "step edits",
      [] (ClosedEditor& t)
      {
          t.drawEightNotes();
          t.run (25);
      },
      bulkStart },
};

TEST_P (ClosedEditor, WorkCutShortEndsOnTheInstrumentAndTheReopenedEditorFollowsIt)
{
    for (size_t index = 0; index < works.size(); ++index)
    {
        const auto& work = works[index];
        SCOPED_TRACE (work.name);
        plugin.instrument->clearReceived();
        work.start (*this);
        if (HasFatalFailure())
            return;

        plugin.closeEditor();
        // What was on its way arrives, and the time-outs of the work would have run out.
        run (PresetTransfer::timeoutMs + 500, 100);

        const auto commands = panelCommands();
        if (work.opened != 0)
        {
            ASSERT_FALSE (commands.empty()) << "the work never started";
            EXPECT_EQ (commands.front(), work.opened);
            EXPECT_EQ (commands.back(), work.opened == panelModeStart ? panelModeEnd : bulkEnd);
        }
        EXPECT_FALSE (state().owedAnswers()->owesAnything());
        EXPECT_FALSE (state().awaitsNames());

        plugin.openEditor();
        ASSERT_NE (frame(), nullptr);
        const auto imageBefore = state().patchImage;
        plugin.instrument->sendToHost ({ SimulatedDumps::zelkaDravikPatchDump (GetParam(), [index] (int p)
                                                                               { return (p * 7 + (int) index) % 128; }),
                                         SimulatedDumps::zelkaDravikName (GetParam(), 0x03, 0, 7, "Brass") });
        settle();
        EXPECT_EQ (frame()->getControls().presetNameLabel->getText(), "Brass");
        EXPECT_EQ (frame()->getControls().presetNumberLabel->getText(), "007");
        EXPECT_NE (state().patchImage, imageBefore) << "the dump went unapplied";
        EXPECT_TRUE (plugin.instrument->takeUnexpected().empty());

        // The next case starts from an editor showing no page of its own.
        plugin.closeEditor();
        plugin.openEditor();
    }
}

TEST_P (ClosedEditor, NamesNeverSentForAClosedPageAreAwaitedNoLongerThanTheirTimeOut)
{
    // The instrument leaves the bank's names unanswered, and the page that asked goes before its
    // own wait ends.
    awaitNamesTheInstrumentHoldsBack();
    plugin.closeEditor();
    run ((int) 2000 + 100, 100);

    // The instrument's next name report is its current patch's again.
    plugin.instrument->sendToHost (SimulatedDumps::zelkaDravikName (GetParam(), 0x03, 1, 7, "Brass"));
    settle();
    EXPECT_EQ (state().patchName, "Brass");
    EXPECT_FALSE (state().awaitsNames());
    EXPECT_FALSE (state().owedAnswers()->owesAnything());
}

TEST_P (ClosedEditor, WhileABanksNamesAreAwaitedANameOfAnotherBankOrKindIsWhatTheInstrumentPlays)
{
    // The list of the current bank's names is held back by the instrument while the page that
    // asked for it goes; the musician meanwhile picks a patch of another bank, a sequence and an
    // effect preset on the instrument.
    awaitNamesTheInstrumentHoldsBack();
    const auto awaited = state().patchBank, other = (awaited + 1) % 3;
    plugin.closeEditor();

    const auto model = GetParam();
    struct Report
    {
        const char* what;
        juce::MidiMessage message;
        std::function<juce::String (ZelkaDravikState&)> taken;
        const char* expected;
    };
    const std::vector<Report> reports {
        { "a patch name of another bank", SimulatedDumps::zelkaDravikName (model, 0x03, other, 7, "Brass"),
          [] (auto& s) { return s.patchName; }, "Brass" },
        { "a sequence name, slot 99", SimulatedDumps::zelkaDravikName (model, 0x11, 0, 99, "Groove"),
          [] (auto& s) { return s.sequenceName; }, "Groove" },
        { "an effect preset name, slot 99", SimulatedDumps::zelkaDravikName (model, 0x31, 0, 99, "Hall"),
          [] (auto& s) { return s.fxPresetName; }, "Hall" },
    };
    for (const auto& report : reports)
    {
        SCOPED_TRACE (report.what);
        plugin.instrument->sendToHost (report.message);
        settle();
        EXPECT_EQ (report.taken (state()), report.expected);
        EXPECT_TRUE (state().awaitsNames()) << "a name of another list ended the awaited one";
    }
    EXPECT_EQ (state().patchBank, other);
    EXPECT_EQ (state().patchSlot, 7);

    // The awaited bank's name of the list's next slot is the list's.
    plugin.instrument->sendToHost (SimulatedDumps::zelkaDravikName (model, 0x03, awaited, 0, "Listed"));
    settle();
    EXPECT_EQ (state().patchName, "Brass");
}

/** A fetch from the instrument the preset page starts. */
struct Fetch
{
    const char* name;
    std::function<void (ClosedEditor&)> start;
};

TEST_P (ClosedEditor, WhatTheClosedPageWasStillOwedBecomesNeitherTheCurrentSoundNorTheCurrentSequence)
{
    const auto later = [] (const auto&, const auto&) { return PresetTransfer::Written::later; };
    const std::vector<Fetch> fetches {
        { "a replace fetching its patch",
          [] (ClosedEditor& t)
          {
              ASSERT_TRUE (
                  t.transfer().prepareMove (PresetOperation::replace, patchPreset, { t.patch (1) }, { t.patch (10) }));
              t.confirm();
          } },
        { "an export fetching its patch",
          [later] (ClosedEditor& t)
          {
              ASSERT_TRUE (t.transfer().prepareExport (patchPreset, { t.patch (2) }, later));
              t.confirm();
          } },
        { "an export fetching its sequence",
          [later] (ClosedEditor& t)
          {
              ASSERT_TRUE (t.transfer().prepareExport (sequencePreset, { t.sequence (3) }, later));
              t.confirm();
          } },
        { "a replace fetching its sequence",
          [] (ClosedEditor& t)
          {
              ASSERT_TRUE (t.transfer().prepareMove (PresetOperation::replace, sequencePreset, { t.sequence (1) },
                                                     { t.sequence (2) }));
              t.confirm();
          } },
    };

    for (const auto& fetch : fetches)
    {
        SCOPED_TRACE (fetch.name);
        openPresetPage();
        if (HasFatalFailure())
            return;
        const auto image = state().patchImage;
        const auto notes = state().sequenceNotes;
        const auto settings = state().sequenceSettings;

        // The instrument's answer is still on its way when the editor closes.
        plugin.instrument->holdReplies (true);
        fetch.start (*this);
        if (HasFatalFailure())
            return;
        plugin.closeEditor();
        plugin.instrument->holdReplies (false);
        run (PresetTransfer::timeoutMs + 500, 100);

        EXPECT_EQ (state().patchImage, image) << "a fetched patch became the sound being edited";
        EXPECT_EQ (state().sequenceNotes, notes) << "a fetched sequence became the sequencer's";
        EXPECT_EQ (state().sequenceSettings, settings);
        EXPECT_FALSE (state().owedAnswers()->owesAnything());

        // The reopened editor's sequencer page has nothing new to show.
        plugin.openEditor();
        ASSERT_NE (frame(), nullptr);
        frame()->showMainPage (ZelkaDravikControls::sequencer);
        settle();
        EXPECT_EQ (state().sequenceNotes, notes);
        EXPECT_TRUE (plugin.instrument->takeUnexpected().empty());
    }
}

/** One kind of preset written into a slot: what one preset's messages are, and how long its
    name and data take to go out. */
struct Write
{
    const char* name;
    int type;
    std::function<juce::Array<juce::MidiMessage> (int model)> messages;
    int sendingMs;
};

TEST_P (ClosedEditor, AWriteOfTheClosedPageAcknowledgedLateEndsNoWriteOfTheReopenedOne)
{
    const auto dataOf = [] (int type) { return std::array { 0x02, 0x10, 0x32 }[(size_t) type]; };
    const std::vector<Write> writes {
        { "a patch", patchPreset,
          [] (int model) { return juce::Array<juce::MidiMessage> { SimulatedPresetMemory::patchDump (0, 1, model) }; },
          PresetTransfer::nextWriteMs + PresetTransfer::nameToDataMs },
        { "a sequence", sequencePreset,
          [] (int model)
          {
              juce::Array<juce::MidiMessage> parts;
              for (const auto& part : SimulatedPresetMemory::sequence (1, model))
                  parts.add (part);
              return parts;
          },
          PresetTransfer::nextWriteMs + PresetTransfer::sequenceParts * PresetTransfer::sequencePartMs },
    };

    for (const auto& write : writes)
    {
        SCOPED_TRACE (write.name);

        // The instrument is slow to acknowledge a write: each acknowledgement waits here.
        std::mutex mutex;
        std::vector<juce::MidiMessage> acknowledgements;
        plugin.instrument->filterReplies (
            [&, data = dataOf (write.type)] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                                             const auto&)
            {
                if (request.getRawData()[5] != data)
                    return replies;
                const std::scoped_lock lock (mutex);
                acknowledgements.insert (acknowledgements.end(), replies.begin(), replies.end());
                return std::vector<juce::MidiMessage>();
            });
        const auto acknowledged = [&]
        {
            const std::scoped_lock lock (mutex);
            return acknowledgements.size();
        };
        const auto importInto = [&] (std::initializer_list<int> slots)
        {
            juce::Array<PresetItem> destinations;
            for (const auto slot : slots)
                destinations.add (page().getPresetList().getBank (write.type, 0)->itemAt (slot));
            ASSERT_TRUE (transfer().prepareImport (write.type, destinations));
            for (int file = 0; file < (int) slots.size(); ++file)
                transfer().addImportedPreset ({ "File " + juce::String (file), 0, 0 }, write.messages (GetParam()));
            confirm();
            run (write.sendingMs + 5);
        };

        // The editor closes while the instrument still owes the acknowledgement of slot 10.
        openPresetPage();
        importInto ({ 10 });
        // The data leaves on the device's sending thread: it reaches the instrument in real time.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return acknowledged() == 1u; })) << "the data never went out";
        plugin.closeEditor();

        // The reopened editor writes slot 10 again, then slot 11; the closed page's acknowledgement
        // of slot 10 comes once the new data has gone out.
        plugin.openEditor();
        openPresetPage();
        plugin.instrument->clearReceived();
        importInto ({ 10, 11 });
        ASSERT_TRUE (pumpMessagesUntil ([&] { return acknowledged() == 2u; }));
        plugin.instrument->sendToHost (acknowledgements[0]);
        settle();
        run (PresetTransfer::nextWriteMs + 5);

        const auto received = receivedByNow();
        const auto namesSlot11 = [writeType = std::array { 0x08, 0x13, 0x3D }[(size_t) write.type]] (const Bytes& m)
        { return m.size() > 9 && m[5] == writeType && m[6] == 1 && m[8] == 11; };
        EXPECT_TRUE (std::none_of (received.begin(), received.end(), namesSlot11))
            << "slot 11 was written before the instrument acknowledged slot 10";

        // The instrument's own acknowledgement ends the write of slot 10, and the import goes on.
        plugin.instrument->filterReplies ({});
        plugin.instrument->sendToHost (acknowledgements[1]);
        settle();
        auto* popup = transfer().getProgressPopup();
        ASSERT_NE (popup, nullptr);
        run (write.sendingMs + 100);
        const auto all = receivedByNow();
        EXPECT_EQ (std::count_if (all.begin(), all.end(), namesSlot11), 1);
        EXPECT_EQ (popup->getMessageLabel().getText(), "All operations complete!");
        EXPECT_EQ (transfer().getOperation(), PresetOperation::idle);
        EXPECT_FALSE (state().owedAnswers()->owesAnything());
        clickOn (*popup->getButton (QVT_Loading_Popup::doneButton));
        plugin.closeEditor();
        plugin.openEditor();
    }
}

INSTANTIATE_TEST_SUITE_P (Models, ClosedEditor,
                          testing::Values (ZelkaDravikModels::zelka8, ZelkaDravikModels::dravik5S),
                          [] (const auto& info) { return std::string (ZelkaDravikModels::nameOf (info.param)); });
} // namespace
