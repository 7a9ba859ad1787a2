// The rhythm machine's librarians and sample page in a plug-in host whose editor is closed in the
// middle of each kind of work and opened again: the processor, the device and its state object
// stay, the pages go. What the work started is ended (the instrument is sent back to the selection
// it had, the state keeps no transfer or compare flag, an edited fill is kept, the sample in flight
// gets its end) and the reopened editor follows the instrument's next pattern and name. A second
// instance on the same instrument tells the musician's picks alike.

#include "RhythmInstrument.h"
#include "SamplePageRig.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/midi/QVT_Midi_Transmitter.h"
#include "frames/TovinRhythmFrame.h"
#include "frames/device/TovinRhythmMessages.h"
#include "instruments/tovin/state/TovinRhythm.h"
#include "library/device/KitTransferBuffer.h"
#include "library/device/LocalRhythmFileManager.h"
#include "support/LogCapture.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/gui/TovinRhythmPageRig.h"
#include "support/models/SimulatedDumps.h"

#include <atomic>
#include <optional>

namespace
{
using Kind = TovinRhythmPresetSection::Kind;
using Bytes = std::vector<int>;

using RhythmInstrument::patternSteps;
using RhythmInstrument::teachStores;
constexpr int loadedMachineMs = 20000; // how long a wait may take on two loaded cores

struct RhythmEditorRig : PluginEditorRig
{
    /** `samples`, when given, teaches the instrument the sample protocol; it must outlive the rig. */
    /** How many edits the musician stored on the instrument: each changes every kit's values and
        pattern's steps the instrument answers with from then on. */
    std::atomic<int> storedEdits { 0 };

    explicit RhythmEditorRig (SimulatedRhythmSamples* samples = nullptr)
    {
        EXPECT_TRUE (start (SimulatedDumps::rhythmModel,
                            [this, samples] (SimulatedInstrument& taught)
                            {
                                SimulatedDumps::teachRhythmTransfer (
                                    taught,
                                    [this] (int kit, int index) { return (kit + index + 10 * storedEdits) % 100; },
                                    [this] (int pattern) { return patternSteps (pattern + storedEdits); });
                                teachStores (taught);
                                if (samples != nullptr)
                                    samples->teach (taught);
                                // Patterns, kits and lane blocks the editor sends.
                                taught.acceptSilently ([] (const juce::MidiMessage& m) { return m.isSysEx(); });
                            }))
            << "the instrument runs";
        expectRhythmFrame();
        settle();
    }

    void openRhythmEditor()
    {
        openEditor();
        expectRhythmFrame();
    }

    /** Waits until the editor's tab shows the rhythm frame (seconds on a loaded machine). */
    void expectRhythmFrame()
    {
        EXPECT_TRUE (
            pumpMessagesUntil ([this] { return shownFrame<TovinRhythmSection>() != nullptr; }, loadedMachineMs))
            << "the tab shows its editor";
    }

    TovinRhythmSection& rhythmFrame() { return *shownFrame<TovinRhythmSection>(); }

    /** Shows the librarians, which ask for what they list, and lets the instrument answer. */
    void showManager()
    {
        rhythmFrame().showSection (TovinRhythmSection::Section::manager);
        settle();
    }
    TovinRhythm& rhythm() { return *dynamic_cast<TovinRhythm*> (handle().getState()); }
    TovinRhythmPresetSection& librarian (Kind kind)
    {
        auto& manager = rhythmFrame().getPages().manager;
        return kind == Kind::patterns ? manager.getPatternSection() : manager.getKitSection();
    }

    /** Runs the message loop until the instrument has answered everything and nothing more comes.
        What the editor or the state object sends reaches the instrument through the output's own
        thread, and its answers come back through the input's: either may lag the message loop on a
        loaded machine, so each round waits for both before it counts what the instrument received. */
    void settle()
    {
        for (size_t before = SIZE_MAX; before != instrument->getReceived().size();)
        {
            before = instrument->getReceived().size();
            EXPECT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Transmitter::anyHoldsUnsent(); }, loadedMachineMs))
                << "an output kept what it was given";
            EXPECT_TRUE (instrument->waitUntilRepliesSent());
            EXPECT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); }, loadedMachineMs))
                << "an input kept what it took";
            pumpPendingMessages();
        }
    }

    /** The open alert of the editor's popup overlay with this tag, or null. */
    QVT_Info_Popup* alert (int tag)
    {
        auto& overlay = host.getEditor()->getTabManager().getPopupOverlay();
        for (int i = 0; i < overlay.getNumPopups(); ++i)
            if (auto* popup = dynamic_cast<QVT_Info_Popup*> (overlay.getPopup (i));
                popup != nullptr && popup->getTag() == tag)
                return popup;
        return nullptr;
    }

    /** The reopened editor shows the instrument's next pattern and takes its name. */
    void expectFollowsTheInstrument()
    {
        instrument->sendToHost (
            { SimulatedDumps::rhythmPattern (12, patternSteps (12)), SimulatedDumps::rhythmName (0x0C, 12, "NEXT") });
        auto& pattern = rhythmFrame().getPages().pattern;
        EXPECT_TRUE (pumpMessagesUntil (
            [&]
            {
                return pattern.getRow (0).getStepButton (12).getToggleState() &&
                       librarian (Kind::patterns).getPresetLabel().getText() == "NEXT";
            },
            loadedMachineMs))
            << "the reopened editor follows the instrument";
    }

    /** What the instrument received after the first `count` messages. */
    std::vector<Bytes> receivedSince (size_t count) const
    {
        std::vector<Bytes> result;
        const auto all = DeviceProbe::receivedBytes (*instrument);
        for (size_t i = count; i < all.size(); ++i)
            result.push_back (all[i]);
        return result;
    }
};

bool contains (const std::vector<Bytes>& received, const Bytes& bytes)
{
    return std::find (received.begin(), received.end(), bytes) != received.end();
}

void clickEntry (TovinRhythmPresetListSection& list, int slot) { clickOn (*list.getEntryButton (slot)); }
} // namespace

TEST (TovinRhythmEditorClosed, LibrarianWorkEndsAndTheReopenedEditorFollowsTheInstrument)
{
    struct Case
    {
        const char* work;
        std::function<void (RhythmEditorRig&)> start;
        /** Checks what ended the work, given what the instrument received while the editor was closed. */
        std::function<void (RhythmEditorRig&, const std::vector<Bytes>&)> ended;
    };

    const auto nothingMore = [] (RhythmEditorRig&, const std::vector<Bytes>&) {};
    const auto selectionBack = [] (Kind kind)
    {
        return [kind] (RhythmEditorRig& rig, const std::vector<Bytes>& received)
        {
            const auto& rhythm = rig.rhythm();
            const int channel = rig.handle().midiChannel;
            const auto selection = kind == Kind::patterns
                                       ? juce::MidiMessage::controllerEvent (channel, 0, rhythm.currentPattern)
                                       : juce::MidiMessage::programChange (channel, rhythm.currentKit);
            EXPECT_TRUE (contains (received, DeviceProbe::bytesOf (selection)))
                << "the instrument is sent back to its slot";
            EXPECT_FALSE (rig.handle().presetTransfer.active);
        };
    };
    const auto saveMove = [] (RhythmEditorRig& rig, Kind kind, const char* bankButton)
    {
        auto& librarian = rig.librarian (kind);
        clickOn (librarian.getButton ("SAVE/MOVE"));
        if (bankButton != nullptr)
            clickOn (librarian.getButton (bankButton));
        else
            clickEntry (librarian.getInstrumentList(), 5);
        clickOn (librarian.getButton ("SAVE"));
    };

    const Case cases[] {
        { "a pattern requested",
          [] (RhythmEditorRig& rig) { clickEntry (rig.librarian (Kind::patterns).getInstrumentList(), 3); },
          nothingMore },
        { "a kit requested",
          [] (RhythmEditorRig& rig) { clickEntry (rig.librarian (Kind::kits).getInstrumentList(), 2); }, nothingMore },
        { "a user pattern sent to its slot",
          [] (RhythmEditorRig& rig) { clickEntry (rig.librarian (Kind::patterns).getUserList(), 4); }, nothingMore },
        { "a user kit sent to its slot",
          [] (RhythmEditorRig& rig) { clickEntry (rig.librarian (Kind::kits).getUserList(), 6); }, nothingMore },
        { "a pattern stored", [&] (RhythmEditorRig& rig) { saveMove (rig, Kind::patterns, nullptr); }, nothingMore },
        { "a kit stored", [&] (RhythmEditorRig& rig) { saveMove (rig, Kind::kits, nullptr); }, nothingMore },
        { "a user pattern bank sent", [&] (RhythmEditorRig& rig) { saveMove (rig, Kind::patterns, "BANK>>"); },
          selectionBack (Kind::patterns) },
        { "a user kit bank sent", [&] (RhythmEditorRig& rig) { saveMove (rig, Kind::kits, "BANK>>"); },
          selectionBack (Kind::kits) },
        { "the pattern bank fetched", [&] (RhythmEditorRig& rig) { saveMove (rig, Kind::patterns, "<<BANK"); },
          selectionBack (Kind::patterns) },
        { "the kit bank fetched", [&] (RhythmEditorRig& rig) { saveMove (rig, Kind::kits, "<<BANK"); },
          selectionBack (Kind::kits) },
        { "the stored pattern compared",
          [] (RhythmEditorRig& rig)
          {
              rig.rhythm().steps = {};
              rig.rhythm().steps[0][9] = 1; // edited since it was stored
              clickOn (rig.librarian (Kind::patterns).getButton ("COMPARE"));
          },
          [] (RhythmEditorRig& rig, const std::vector<Bytes>& received)
          {
              EXPECT_FALSE (rig.rhythm().isSecondSet());
              TovinRhythm::StepFlags edited {};
              edited[0][9] = 1;
              EXPECT_TRUE (contains (
                  received, DeviceProbe::bytesOf (TovinRhythmMessages::pattern (rig.rhythm().currentPattern, edited))))
                  << "the instrument plays the edited pattern again";
          } },
        { "a fill edited",
          [] (RhythmEditorRig& rig)
          {
              auto& grid = rig.rhythmFrame().getPages().live.getFillGrid();
              clickOn (grid.getFillButton (2));
              grid.editStep (6, 11, true); // as the row reports a pressed step
          },
          [] (RhythmEditorRig& rig, const std::vector<Bytes>&)
          {
              TovinRhythm::StepFlags fill {};
              rig.rhythmFrame().getLibrary().getFill (2, fill);
              EXPECT_EQ (fill[6][11], 1) << "the edit is kept";
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.work);
        RhythmEditorRig rig;
        const int idleTimers = rig.rig.clock.countRunningTimers(); // with a freshly opened editor
        rig.showManager();

        // The instrument answers only once the editor has closed: the work is caught in its middle.
        rig.instrument->holdReplies (true);
        c.start (rig);
        const auto atClose = rig.instrument->getReceived().size();
        rig.closeEditor();
        rig.instrument->holdReplies (false);
        rig.settle();
        const auto receivedWhileClosed = rig.receivedSince (atClose);
        rig.openRhythmEditor();
        rig.settle();
        c.ended (rig, receivedWhileClosed);
        EXPECT_FALSE (rig.handle().presetTransfer.active) << "no transfer waits for the closed editor";
        EXPECT_EQ (rig.rig.clock.countRunningTimers(), idleTimers) << "nothing waits for an answer";

        rig.expectFollowsTheInstrument();
    }
}

TEST (TovinRhythmEditorClosed, ASampleBatchClosedMidwayGetsItsSampleInFlightEndedAndNoMore)
{
    using Alert = TovinRhythmFileSection::Alert;
    SimulatedRhythmSamples samples;
    RhythmEditorRig rig (&samples);
    const int idleTimers = rig.rig.clock.countRunningTimers();
    TemporaryRoot sounds { "vaz_closed_samples_" };
    sounds.folder.createDirectory();

    auto& page = rig.rhythmFrame().getPages().manager.getSamplePage();
    chooseSamples (page, sounds.folder, { "1.wav", "2.wav", "3.wav" }, { 44100.0, 1, 16, 44100 });
    clickOn (page.getSendButton());
    ASSERT_NE (rig.alert (Alert::overwriteSlots), nullptr);
    clickOn (*rig.alert (Alert::overwriteSlots)->getButton (0)); // OK

    // The second sample is on its way when the editor closes.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return samples.uploads().size() == 2; }, loadedMachineMs));
    rig.closeEditor();
    EXPECT_TRUE (pumpMessagesUntil ([&] { return samples.uploads()[1].ended; }, loadedMachineMs))
        << "the sample in flight ends";
    rig.settle();
    const auto uploads = samples.uploads();
    ASSERT_EQ (uploads.size(), 2u) << "the rest of the batch stays unsent";
    EXPECT_EQ (uploads[1].data.size(), uploads[1].announcedSize);

    rig.openRhythmEditor();
    rig.settle();
    EXPECT_EQ (rig.rig.clock.countRunningTimers(), idleTimers) << "nothing waits for an answer";
    auto& reopened = rig.rhythmFrame().getPages().manager.getSamplePage();
    EXPECT_FALSE (reopened.isLocked());
    std::vector<bool> used (64, false);
    used[0] = used[1] = true;
    rig.instrument->sendToHost (SimulatedRhythmSamples::slotTable (20, used));
    EXPECT_TRUE (pumpMessagesUntil (
        [&]
        {
            return reopened.getSlotButton (1).getInnerButton().findColour (juce::TextButton::textColourOffId) ==
                   juce::Colour (TovinDragAndDropTextButton::filledTextColour);
        },
        loadedMachineMs))
        << "the reopened page shows the instrument's slots";
    rig.expectFollowsTheInstrument();
}

TEST (TovinRhythmEditorClosed, WhatTheInstrumentReportsOfTheSlotAClosedFetchAwaitsIsWhatItPlays)
{
    // The instrument answers nothing of a bank fetch; the editor closes while the fetch awaits its
    // first item, and the musician then picks that very slot on the instrument.
    for (const auto kind : { Kind::patterns, Kind::kits })
    {
        const auto patterns = kind == Kind::patterns;
        SCOPED_TRACE (patterns ? "patterns" : "kits");
        RhythmEditorRig rig;
        rig.rhythmFrame().showSection (TovinRhythmSection::Section::manager);
        rig.instrument->sendToHost (patterns ? SimulatedDumps::rhythmPattern (3, patternSteps (3))
                                             : SimulatedDumps::rhythmKit (3, [] (int i) { return i % 100; }));
        rig.settle();
        const auto selectsTheFirst = [patterns] (const juce::MidiMessage& m)
        {
            return patterns ? m.isControllerOfType (0) && m.getControllerValue() == 0
                            : m.isProgramChange() && m.getProgramChangeNumber() == 0;
        };
        rig.instrument->filterReplies (
            [selectsTheFirst] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies, const auto&)
            { return selectsTheFirst (request) ? std::vector<juce::MidiMessage> {} : replies; });
        auto& librarian = rig.librarian (kind);
        clickOn (librarian.getButton ("SAVE/MOVE"));
        clickOn (librarian.getButton ("<<BANK"));
        clickOn (librarian.getButton ("SAVE"));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.received (selectsTheFirst); }, loadedMachineMs));
        rig.closeEditor();
        rig.settle(); // the closing puts the selection back, which the instrument answers first

        const auto kitValue = [] (int i) { return (i * 3 + 1) % 100; };
        if (patterns)
            rig.instrument->sendToHost ({ SimulatedDumps::rhythmPattern (0, patternSteps (7)),
                                          SimulatedDumps::rhythmAllLanes ([] (int i) { return i & 0x7F; }),
                                          SimulatedDumps::rhythmName (0x0C, 0, "OWN") });
        else
            rig.instrument->sendToHost (
                { SimulatedDumps::rhythmKit (0, kitValue), SimulatedDumps::rhythmName (0x0E, 0, "OWN") });
        ASSERT_TRUE (pumpMessagesUntil (
            [&]
            {
                return patterns ? rig.rhythm().currentPattern == 0 && rig.rhythm().steps[0][7] != 0
                                : rig.rhythm().currentKit == 0 && rig.rhythm().kit[1] == kitValue (1);
            },
            loadedMachineMs))
            << "the state holds what the instrument plays";
    }
}

TEST (TovinRhythmTwoInstances, TheFirstSlotsNameLongAfterAListIsTheMusiciansPickInEveryInstance)
{
    // A second instance opens and asks for the names as the instrument reports its own item; half
    // a second after the list the musician steps to the first slot, which the instrument reports
    // by its name alone, as it lists it.
    for (const auto kind : { Kind::patterns, Kind::kits })
    {
        const auto patterns = kind == Kind::patterns;
        SCOPED_TRACE (patterns ? "patterns" : "kits");
        RhythmEditorRig rig;
        rig.showManager();
        OtherPluginInstance other (rig);
        ASSERT_TRUE (other.choose (rig));
        other.shownFrame<TovinRhythmSection>()->showSection (TovinRhythmSection::Section::manager);
        rig.settle();

        const auto nameType = patterns ? 0x0C : 0x0E;
        const juce::String item = patterns ? "Pattern " : "Kit ";
        if (patterns)
            rig.instrument->sendToHost ({ SimulatedDumps::rhythmPattern (5, patternSteps (5)),
                                          SimulatedDumps::rhythmAllLanes ([] (int i) { return i & 0x7F; }),
                                          SimulatedDumps::rhythmName (nameType, 5, "OWN") });
        else
            rig.instrument->sendToHost ({ SimulatedDumps::rhythmKit (5, [] (int i) { return i % 100; }),
                                          SimulatedDumps::rhythmName (nameType, 5, "OWN") });
        rig.settle();
        auto& listed = other.shownFrame<TovinRhythmSection>()->getPages().manager;
        auto& otherLibrarian = patterns ? listed.getPatternSection() : listed.getKitSection();
        ASSERT_EQ (otherLibrarian.getInstrumentList().getEntryName (7), item + "7") << "the list came";

        rig.rig.clock.advance (500);
        rig.instrument->sendToHost (SimulatedDumps::rhythmName (nameType, 0, item + "0"));
        rig.settle();
        for (auto* librarian : { &rig.librarian (kind), &otherLibrarian })
            EXPECT_TRUE (pumpMessagesUntil (
                [librarian] { return librarian->getInstrumentList().getSelectedEntry() == 0; }, loadedMachineMs))
                << "the librarian shows the musician's pick";
    }
}

TEST (TovinRhythmEditorClosed, TheReopenedEditorsBankFetchTakesOnlyWhatItAskedFor)
{
    // The first fetch is caught as its sixth kit (or pattern) is on its way; the reopened editor
    // fetches the bank again while that answer, and the answer to the selection the closed page
    // sent back, still come.
    struct Case
    {
        Kind kind;
        const char* item;
        int items;
        std::function<bool (const juce::MidiMessage&)> selects; // the step that selects item `n`
        std::function<int (const juce::MidiMessage&)> selected;
    };
    const Case cases[] {
        { Kind::kits, "kit ", 8, [] (const juce::MidiMessage& m) { return m.isProgramChange(); },
          [] (const juce::MidiMessage& m) { return m.getProgramChangeNumber(); } },
        { Kind::patterns, "pattern ", 16, [] (const juce::MidiMessage& m) { return m.isControllerOfType (0); },
          [] (const juce::MidiMessage& m) { return m.getControllerValue(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        RhythmEditorRig rig;
        rig.showManager();
        const auto fetchBank = [&]
        {
            auto& librarian = rig.librarian (c.kind);
            clickOn (librarian.getButton ("SAVE/MOVE"));
            clickOn (librarian.getButton ("<<BANK"));
            clickOn (librarian.getButton ("SAVE"));
        };

        rig.instrument->holdRepliesFrom ([&] (const juce::MidiMessage& m)
                                         { return c.selects (m) && c.selected (m) == 5; });
        fetchBank();
        ASSERT_TRUE (pumpMessagesUntil (
            [&] { return rig.received ([&] (auto& m) { return c.selects (m) && c.selected (m) == 5; }); },
            loadedMachineMs));
        rig.closeEditor();
        rig.openRhythmEditor();
        rig.rhythmFrame().showSection (TovinRhythmSection::Section::manager);
        const auto atReopen = rig.instrument->getReceived().size();
        LogCapture log;
        fetchBank();
        ASSERT_TRUE (rig.instrument->waitForReceived (atReopen + 1));
        rig.instrument->holdReplies (false);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !rig.handle().presetTransfer.active; }, loadedMachineMs));
        rig.settle();

        std::map<int, int> asked;
        const auto received = rig.instrument->getReceived();
        for (auto r = received.begin() + (long) atReopen; r != received.end(); ++r)
            if (c.selects (r->message))
                ++asked[c.selected (r->message)];
        for (int item = 1; item < c.items; ++item)
            EXPECT_EQ (asked[item], 1) << c.item << item << " asked for once";
        EXPECT_TRUE (log.linesStartingWith ("[TovinRhythmPresetSection] ").isEmpty())
            << "every item of the bank arrived and was written: "
            << log.linesStartingWith ("[TovinRhythmPresetSection] ").joinIntoString ("\n");
        EXPECT_FALSE (rig.rhythm().owedAnswers()->owesAnything());
        rig.expectFollowsTheInstrument();
    }
}

TEST (TovinRhythmEditorClosed, ABankReadStoresWhatTheSlotHoldsNowPastAnEarlierAskersOlderAnswer)
{
    // The instrument answers selections in the order they came, each with what the slot holds
    // then. An earlier asker's selection of the first slot is answered late, after the musician
    // stored an edit on the instrument and a bank read asked for that slot: the read stores the
    // slot's values as they are now, not the earlier answer's.
    enum class Earlier
    {
        pagesPick,
        livePagesPick,
        hostsPick,
        closedPagesRead,
    };
    struct Case
    {
        Kind kind;
        Earlier earlier;
        const char* what;
    };
    const Case cases[] {
        { Kind::kits, Earlier::pagesPick, "kits, a page's pick" },
        { Kind::kits, Earlier::hostsPick, "kits, the host's pick" },
        { Kind::kits, Earlier::closedPagesRead, "kits, a closed page's read" },
        { Kind::patterns, Earlier::pagesPick, "patterns, a page's pick" },
        { Kind::patterns, Earlier::livePagesPick, "patterns, the live page's pick" },
        { Kind::patterns, Earlier::closedPagesRead, "patterns, a closed page's read" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RhythmEditorRig rig;
        rig.showManager();
        const auto selectsFirst = [&] (const juce::MidiMessage& m)
        {
            return c.kind == Kind::kits ? m.isProgramChange() && m.getProgramChangeNumber() == 0
                                        : m.isControllerOfType (0) && m.getControllerValue() == 0;
        };
        const auto selectionsOfFirstSince = [&] (size_t from)
        {
            const auto received = rig.instrument->getReceived();
            return std::count_if (received.begin() + (long) from, received.end(),
                                  [&] (const auto& r) { return selectsFirst (r.message); });
        };
        const auto fetchBank = [&]
        {
            auto& librarian = rig.librarian (c.kind);
            clickOn (librarian.getButton ("SAVE/MOVE"));
            clickOn (librarian.getButton ("<<BANK"));
            clickOn (librarian.getButton ("SAVE"));
        };

        rig.instrument->holdRepliesFrom (selectsFirst);
        const auto atStart = rig.instrument->getReceived().size();
        if (c.earlier == Earlier::pagesPick)
            clickEntry (rig.librarian (c.kind).getInstrumentList(), 0);
        else if (c.earlier == Earlier::hostsPick)
            rig.fromHostDrained ({ juce::MidiMessage::programChange (rig.handle().midiChannel, 0) });
        else if (c.earlier == Earlier::livePagesPick)
        {
            rig.rhythmFrame().showSection (TovinRhythmSection::Section::live);
            auto& live = rig.rhythmFrame().getPages().live;
            clickOn (live.getModeButton (TovinRhythmLiveSection::Mode::replace));
            clickOn (live.getPatternButton (0));
            rig.rhythmFrame().showSection (TovinRhythmSection::Section::manager);
        }
        else
            fetchBank();
        ASSERT_TRUE (pumpMessagesUntil ([&] { return selectionsOfFirstSince (atStart) == 1; }, loadedMachineMs));
        if (c.earlier == Earlier::closedPagesRead)
        {
            rig.closeEditor();
            rig.openRhythmEditor();
            rig.rhythmFrame().showSection (TovinRhythmSection::Section::manager);
        }

        ++rig.storedEdits;
        const auto atRead = rig.instrument->getReceived().size();
        fetchBank();
        ASSERT_TRUE (pumpMessagesUntil ([&] { return selectionsOfFirstSince (atRead) > 0; }, loadedMachineMs));
        rig.instrument->holdReplies (false);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !rig.handle().presetTransfer.active; }, loadedMachineMs));
        rig.settle();

        auto& library = rig.rhythmFrame().getLibrary();
        const int bank = (int) rig.librarian (c.kind).getBankSelector().getValue();
        if (c.kind == Kind::kits)
        {
            library.loadKit (bank, 0);
            EXPECT_EQ (kitTransferBuffer[20], 30) << "the first kit's values as stored now";
        }
        else
        {
            TovinRhythm::StepFlags steps {};
            TovinRhythm::AnimationBlock lanes {};
            library.getPattern (bank, 0, steps, lanes);
            EXPECT_EQ (steps[0][1], 1) << "the first pattern's steps as stored now";
            EXPECT_EQ (steps[0][0], 0);
        }
    }
}

TEST (TovinRhythmEditorClosed, ABankReadThatStallsOnAPicksLostAnswerLeavesTheEditorOnThePickedSlot)
{
    // A pick's answer is lost; a bank read then asks for that slot while the pick still awaits it.
    // The instrument answers the read with the slot, which is taken for the pick's (the wire cannot
    // tell), so the read stalls and is given up: the instrument plays the picked slot, and so must
    // the editor.
    enum class Picker
    {
        page,
        host,
        otherInstance,
    };
    struct Case
    {
        Kind kind;
        Picker picker;
        const char* what;
    };
    const Case cases[] {
        { Kind::patterns, Picker::page, "patterns, a page's pick" },
        { Kind::patterns, Picker::host, "patterns, the host's pick" },
        { Kind::patterns, Picker::otherInstance, "patterns, another instance's pick" },
        { Kind::kits, Picker::page, "kits, a page's pick" },
        { Kind::kits, Picker::host, "kits, the host's pick" },
        { Kind::kits, Picker::otherInstance, "kits, another instance's pick" },
    };
    constexpr int picked = 3;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RhythmEditorRig rig;
        rig.showManager();
        std::optional<OtherPluginInstance> other;
        if (c.picker == Picker::otherInstance)
        {
            other.emplace (rig);
            ASSERT_TRUE (other->choose (rig));
            other->shownFrame<TovinRhythmSection>()->showSection (TovinRhythmSection::Section::manager);
            rig.settle();
        }
        const auto patterns = c.kind == Kind::patterns;
        const auto selectsPicked = [patterns] (const juce::MidiMessage& m)
        {
            return patterns ? m.isControllerOfType (0) && m.getControllerValue() == picked
                            : m.isProgramChange() && m.getProgramChangeNumber() == picked;
        };
        auto firstLost = std::make_shared<std::atomic<bool>> (false);
        rig.instrument->filterReplies (
            [selectsPicked, firstLost] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                                        const auto&)
            {
                if (selectsPicked (request) && !firstLost->exchange (true))
                    return std::vector<juce::MidiMessage> {};
                return replies;
            });

        if (c.picker == Picker::host)
            rig.fromHostDrained ({ patterns ? juce::MidiMessage::controllerEvent (rig.handle().midiChannel, 0, picked)
                                            : juce::MidiMessage::programChange (rig.handle().midiChannel, picked) });
        else if (c.picker == Picker::page)
            clickEntry (rig.librarian (c.kind).getInstrumentList(), picked);
        else
        {
            auto& manager = other->shownFrame<TovinRhythmSection>()->getPages().manager;
            clickEntry ((patterns ? manager.getPatternSection() : manager.getKitSection()).getInstrumentList(), picked);
        }
        auto& librarian = rig.librarian (c.kind);
        clickOn (librarian.getButton ("SAVE/MOVE"));
        clickOn (librarian.getButton ("<<BANK"));
        clickOn (librarian.getButton ("SAVE"));
        rig.settle();
        rig.rig.clock.advance (TovinRhythm::transferStallMs);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !rig.handle().presetTransfer.active; }, loadedMachineMs));
        rig.settle();

        if (patterns)
        {
            EXPECT_EQ (rig.rhythm().currentPattern, picked);
            const auto steps = patternSteps (picked);
            for (size_t track = 0; track < steps.size(); ++track)
                for (size_t step = 0; step < steps[track].size(); ++step)
                    EXPECT_EQ (rig.rhythm().steps[track][step] != 0, (bool) steps[track][step])
                        << "the picked pattern's step " << track << "/" << step;
        }
        else
        {
            EXPECT_EQ (rig.rhythm().currentKit, picked);
            EXPECT_EQ (rig.rhythm().kit[1], (picked + 1) % 100) << "the picked kit's values";
        }
    }
}

TEST (TovinRhythmEditorClosed, TheReopenedSamplePageWaitsForTheSampleInFlightAndThenSendsItsOwn)
{
    SimulatedRhythmSamples samples;
    SimulatedRhythmSamples::Behaviour silentStart;
    silentStart.answerStart = false;
    samples.setBehaviour (silentStart);
    RhythmEditorRig rig (&samples);
    TemporaryRoot sounds { "vaz_reopened_samples_" };
    sounds.folder.createDirectory();
    const auto samplePage = [&rig]() -> TovinRhythmFileSection&
    { return rig.rhythmFrame().getPages().manager.getSamplePage(); };

    chooseSamples (samplePage(), sounds.folder, { "first.wav" }, { 44100.0, 1, 16, 441 });
    clickOn (samplePage().getSendButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return samples.uploads().size() == 1; }, loadedMachineMs));

    rig.closeEditor();
    rig.openRhythmEditor();
    rig.settle();
    EXPECT_TRUE (samplePage().waitsForUploadInFlight());
    EXPECT_EQ (samplePage().getSendButton().getButtonText(), "WAITING...");
    chooseSamples (samplePage(), sounds.folder, { "second.wav" }, { 44100.0, 1, 16, 882 });
    samplePage().getSlotSelector().setValue (2.0, juce::sendNotificationSync);
    clickOn (samplePage().getSendButton());
    rig.settle();
    EXPECT_EQ (samples.uploads().size(), 1u) << "the instrument takes one upload at a time";

    // The first sample's go-ahead comes: it streams, is stored, and the page is free again.
    samples.setBehaviour ({});
    rig.instrument->sendToHost (SimulatedRhythmSamples::reply ({ 0x64, 0x02 }));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !samplePage().waitsForUploadInFlight(); }, loadedMachineMs));
    EXPECT_EQ (samplePage().getSendButton().getButtonText(), "COMPLETE!");
    ASSERT_TRUE (rig.rhythm().sampleSlots.size() > 0);
    EXPECT_TRUE (rig.rhythm().sampleSlots[0]);

    clickOn (samplePage().getSendButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return samples.uploads().size() == 2 && samples.uploads()[1].ended; },
                                    loadedMachineMs));
    rig.settle();
    const auto uploads = samples.uploads();
    for (const auto& upload : uploads)
        EXPECT_EQ (upload.data.size(), upload.announcedSize) << "slot " << upload.slot;
    EXPECT_EQ (uploads[1].slot, 1);
    EXPECT_FALSE (samplePage().isLocked());
}

TEST (TovinRhythmEditorClosed, TheMusiciansPickByNameAloneNamesItsRowAlsoWhenAClosedEditorsListAwaitsIt)
{
    // The instrument stops answering while the reopened editor asks for its names; that editor is
    // closed and opened again, and the musician then picks the first slot, which the instrument
    // reports by its name alone. The closed editor's list would have begun with the very same
    // name: either way it is that slot's name on the instrument.
    for (const auto kind : { Kind::patterns, Kind::kits })
    {
        const auto patterns = kind == Kind::patterns;
        SCOPED_TRACE (patterns ? "patterns" : "kits");
        RhythmEditorRig rig;
        rig.showManager();
        rig.closeEditor();
        rig.instrument->filterReplies (
            [] (const juce::MidiMessage&, std::vector<juce::MidiMessage> replies, const auto&)
            {
                const auto isName = [] (const juce::MidiMessage& m)
                { return m.isSysEx() && (m.getRawData()[5] == 0x0C || m.getRawData()[5] == 0x0E); };
                replies.erase (std::remove_if (replies.begin(), replies.end(), isName), replies.end());
                return replies;
            });
        rig.openRhythmEditor();
        rig.showManager();
        rig.closeEditor();
        rig.instrument->filterReplies ([] (const juce::MidiMessage&, std::vector<juce::MidiMessage>, const auto&)
                                       { return std::vector<juce::MidiMessage> {}; });
        rig.openRhythmEditor();
        rig.settle();

        const juce::String name = patterns ? "Pattern 0" : "Kit 0";
        rig.instrument->sendToHost (SimulatedDumps::rhythmName (patterns ? 0x0C : 0x0E, 0, name));
        EXPECT_TRUE (
            pumpMessagesUntil ([&] { return rig.librarian (kind).getInstrumentList().getEntryName (0) == name; }, 1000))
            << "the row shows " << rig.librarian (kind).getInstrumentList().getEntryName (0);
    }
}
