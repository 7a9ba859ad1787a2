// The Wendra, Tovin synthesizer 2.0 and first Tovin synthesizer librarians' work cut short by the
// plug-in editor closing: the processor, the instrument's device and its state object stay, the
// editor is opened again, and the reopened editor follows the instrument's next patch dump and
// name; what the instrument still sends for the closed page is not taken as the current patch.

#include "TovinWendraPresetPages.h"

#include "frames/TovinSynthFrame.h"
#include "instruments/decoding/QVT_Tovin_Synth_Patch_Table.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedTovinSynthPresets.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

namespace
{
namespace Dumps = SimulatedWendraTovinDumps;
using Messages = std::vector<juce::MidiMessage>;

/** One kind of work: started on the open editor, running when `running` says so. */
struct Work
{
    const char* name;
    std::function<void (PluginEditorRig&)> start;
    std::function<bool (PluginEditorRig&)> running;
    /** What the instrument still sends for the closed page, after the reopen. */
    Messages owed = {};
    /** What the instrument must have been sent once the editor closed. */
    std::function<void (PluginEditorRig&)> ended = {};
};

/** A librarian in the plug-in: its instrument, its work, and the instrument's next patch. */
struct Librarian
{
    const char* name;
    int model;
    std::function<void (SimulatedInstrument&)> teach;
    std::vector<Work> work;
    /** The current patch's name, as the state object keeps it. */
    std::function<juce::String (PluginEditorRig&)> currentName;
    /** The instrument's next patch dump, and whether the state object decoded it. */
    juce::MidiMessage nextDump;
    std::function<bool (PluginEditorRig&)> dumpFollowed;
    /** That patch's name report and its name, and the name the reopened editor shows. */
    juce::MidiMessage nextName;
    juce::String nextNameText;
    std::function<juce::String (PluginEditorRig&)> shownName;
    /** No transfer is left running on the instrument's device or state object. */
    std::function<bool (PluginEditorRig&)> idle;
};

template <typename Frame, typename Page>
Page& presetPageOf (PluginEditorRig& rig)
{
    return rig.frame<Frame>().template get<Page> (TovinWendraFrame::Control::presetPage);
}

template <typename Frame>
juce::String patchNameShownBy (PluginEditorRig& rig)
{
    return rig.frame<Frame>().template get<juce::Label> (TovinWendraFrame::Control::patchName).getText();
}

Messages namesOfBank (int modelId, int bank, int slots)
{
    Messages names;
    for (int slot = 0; slot < slots; ++slot)
    {
        const auto name = Dumps::taughtName ('P', bank, slot);
        names.push_back (modelId == Dumps::wendraModel
                             ? Dumps::wendraName (0x03, bank, slot, name)
                             : SimulatedDumps::tovinSynth2PatchName (bank, slot, juce::String (name)));
    }
    return names;
}

/** A first Tovin synthesizer store: F0, identifier, 64, 08 01, slot, sixteen characters, F7. */
bool isStore (const juce::MidiMessage& m)
{
    const auto* bytes = m.getRawData();
    return m.isSysEx() && m.getRawDataSize() == 25 && bytes[5] == 0x08 && bytes[6] == 0x01;
}

/** The first Tovin synthesizer's stored sound has 40 in its first control, the edited one 41. */
constexpr int stored = 40, edited = 41;

juce::MidiMessage firstPatchControl (int value)
{
    return juce::MidiMessage::controllerEvent (1, QVT_Tovin_Synth_Patch_Table::patchControllers[0], value);
}

//==============================================================================
Librarian wendra()
{
    using Page = WendraPresetSection;
    const auto page = [] (PluginEditorRig& rig) -> Page& { return presetPageOf<WendraSection, Page> (rig); };
    const auto patches = [page](PluginEditorRig & rig) -> auto& { return page (rig).area (0); };
    return {
        "Wendra",
        Dumps::wendraModel,
        [] (SimulatedInstrument& instrument)
        {
            Dumps::teachPresetTransfers (instrument, Dumps::wendraModel, Dumps::patternBytes (1536, 4),
                                         Dumps::patternBytes (270, 9));
            Dumps::acceptSequenceUpload (instrument);
        },
        {
            { "names of an instrument bank asked for",
              [patches] (PluginEditorRig& rig) { clickOn (patches (rig).deviceBanks[2]->getButton()); },
              [] (PluginEditorRig& rig)
              { return rig.state<Wendra>().owedAnswers()->owes (OwedAnswers::Kind::patchNames); },
              namesOfBank (Dumps::wendraModel, 2, 16) },
            { "an instrument patch on its way to a local slot",
              [patches] (PluginEditorRig& rig) { drop (*patches (rig).local[4], *patches (rig).device[7]); },
              [page] (PluginEditorRig& rig) { return !page (rig).getMoveQueue().isEmpty(); } },
            { "a local bank written to the instrument",
              [page, patches] (PluginEditorRig& rig)
              {
                  drop (*patches (rig).deviceBanks[3], *patches (rig).localBanks->getBank (0));
                  page (rig).alertWindowResult (MoveVocabulary::wendra.deviceAlert, 2);
              },
              [page] (PluginEditorRig& rig) { return page (rig).getMoveQueue().size() == 15; } },
            { "a sequence moved within the instrument, its upload running",
              [page] (PluginEditorRig& rig)
              {
                  page (rig).setViewMode (1);
                  drop (*page (rig).area (1).device[5], *page (rig).area (1).device[3]);
              },
              [page] (PluginEditorRig& rig)
              { return page (rig).getMoveQueue().isEmpty() && page (rig).getMoveQueue().isWaiting(); } },
        },
        [] (PluginEditorRig& rig) { return rig.state<Wendra>().patchName; },
        Dumps::wendraPatchDump (4, 2, std::vector<int> (81, 9)),
        [] (PluginEditorRig& rig)
        {
            const auto& state = rig.state<Wendra>();
            return state.patchBank == 4 && state.patchSlot == 2 && state.patchImage[80] == 9;
        },
        Dumps::wendraName (0x03, 4, 2, "Brass"),
        "Brass",
        patchNameShownBy<WendraSection>,
        [] (PluginEditorRig& rig)
        {
            auto& state = rig.state<Wendra>();
            return !state.owedAnswers()->owesAnything() && !state.isUploading();
        },
    };
}

Librarian tovinSynth2()
{
    using Page = TovinSynth2PresetSection;
    constexpr int model = 104;
    const auto page = [] (PluginEditorRig& rig) -> Page& { return presetPageOf<TovinSynth2Section, Page> (rig); };
    const auto patches = [page](PluginEditorRig & rig) -> auto& { return page (rig).area (0); };
    const auto queued = [page] (PluginEditorRig& rig) { return !page (rig).getMoveQueue().isEmpty(); };
    return {
        "Tovin synthesizer 2.0",
        model,
        [] (SimulatedInstrument& instrument) { Dumps::teachPresetTransfers (instrument, model); },
        {
            { "names of an instrument bank asked for",
              [patches] (PluginEditorRig& rig) { clickOn (patches (rig).deviceBanks[2]->getButton()); },
              [] (PluginEditorRig& rig)
              { return rig.state<TovinSynth2>().owedAnswers()->owes (OwedAnswers::Kind::patchNames); },
              namesOfBank (model, 2, 8) },
            { "an instrument patch on its way to a local slot",
              [patches] (PluginEditorRig& rig) { drop (*patches (rig).local[4], *patches (rig).device[6]); }, queued },
            { "an instrument bank fetched into a local bank",
              [page, patches] (PluginEditorRig& rig)
              {
                  drop (*patches (rig).localBanks->getBank (0), *patches (rig).deviceBanks[5]);
                  page (rig).alertWindowResult (MoveVocabulary::tovinSynth2.localAlert, 2);
              },
              queued },
            { "a local bank written to the instrument",
              [page, patches] (PluginEditorRig& rig)
              {
                  drop (*patches (rig).deviceBanks[3], *patches (rig).localBanks->getBank (0));
                  page (rig).alertWindowResult (MoveVocabulary::tovinSynth2.deviceAlert, 2);
              },
              queued },
        },
        [] (PluginEditorRig& rig) { return rig.state<TovinSynth2>().patchName; },
        SimulatedDumps::tovinSynth2PatchDump (4, 2, [] (int) { return 9; }),
        [] (PluginEditorRig& rig)
        {
            const auto& state = rig.state<TovinSynth2>();
            return state.patchBank == 4 && state.patchSlot == 2 && state.patchImage[70] == 9;
        },
        SimulatedDumps::tovinSynth2PatchName (4, 2, "Brass"),
        "Brass",
        patchNameShownBy<TovinSynth2Section>,
        [] (PluginEditorRig& rig) { return !rig.state<TovinSynth2>().owedAnswers()->owesAnything(); },
    };
}

Librarian tovinSynth()
{
    const auto page = [](PluginEditorRig & rig) -> auto& { return rig.frame<TovinSynthSection>().getPresetPage(); };
    /** SAVE/MOVE, then `choose` picks what SAVE does. */
    const auto save =
        [page] (PluginEditorRig& rig, const std::function<juce::Button&(TovinSynthPresetSection&)>& choose)
    {
        auto& p = page (rig);
        clickOn (p.getPresetButton());
        clickOn (p.getSaveMoveButton());
        clickOn (choose (p));
        clickOn (p.getSaveButton());
    };
    return {
        "Tovin synthesizer",
        Dumps::tovinSynthModel,
        // Six program changes and stores answered, then silence: the transfers stop half-way.
        [] (SimulatedInstrument& instrument) {
            SimulatedTovinSynthPresets::teach (instrument, { {}, 6 });
        },
        {
            { "an instrument bank fetched into a local bank",
              [save] (PluginEditorRig& rig)
              {
                  save (
                      rig, [](auto& p) -> auto& { return p.getBankFetchButton(); });
              },
              [] (PluginEditorRig& rig)
              {
                  // The seventh preset was asked for and never came.
                  return rig.received ([] (auto& m) { return m.isProgramChange() && m.getProgramChangeNumber() == 6; });
              } },
            { "a local bank sent to the instrument",
              [save] (PluginEditorRig& rig)
              {
                  save (
                      rig, [](auto& p) -> auto& { return p.getBankSendButton(); });
              },
              [] (PluginEditorRig& rig)
              {
                  // The seventh store went out unanswered.
                  return rig.received ([] (auto& m) { return isStore (m) && m.getRawData()[7] == 6; });
              },
              {},
              [] (PluginEditorRig& rig)
              {
                  // As when the instrument falls silent, the current preset (0) is chosen again.
                  const auto& received = rig.instrument->getReceived();
                  const auto lastStore =
                      std::find_if (received.rbegin(), received.rend(), [] (auto& r) { return isStore (r.message); });
                  EXPECT_TRUE (std::any_of (
                      received.rbegin(), lastStore,
                      [] (auto& r) { return r.message.isProgramChange() && r.message.getProgramChangeNumber() == 0; }));
              } },
            { "the sound stored into an instrument slot",
              [save] (PluginEditorRig& rig)
              {
                  save (
                      rig, [](auto& p) -> auto& { return p.getTovinList().getRowButton (11); });
              },
              [] (PluginEditorRig& rig) { return rig.received (isStore); } },
            { "the stored sound compared with the edited one",
              [page] (PluginEditorRig& rig)
              {
                  rig.fromInstrument ({ Dumps::tovinPatchDump (3, std::vector<int> (32, stored)) });
                  ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.state<TovinSynth>().imageA[0] == stored; }));
                  rig.frame<TovinSynthSection>().sendMidi (0, firstPatchControl (edited));
                  clickOn (page (rig).getCompareButton());
              },
              [] (PluginEditorRig& rig) { return rig.state<TovinSynth>().isSecondImageActive(); },
              {},
              [] (PluginEditorRig& rig)
              {
                  // The instrument sounds the edited sound again.
                  const auto& received = rig.instrument->getReceived();
                  const auto last = std::find_if (
                      received.rbegin(), received.rend(),
                      [] (auto& r)
                      { return r.message.isControllerOfType (firstPatchControl (0).getControllerNumber()); });
                  ASSERT_NE (last, received.rend());
                  EXPECT_EQ (last->message.getControllerValue(), edited);
              } },
        },
        [] (PluginEditorRig& rig) { return rig.state<TovinSynth>().patchName; },
        Dumps::tovinPatchDump (4, std::vector<int> (32, 9)),
        [] (PluginEditorRig& rig) { return rig.state<TovinSynth>().imageA[31] == 9; },
        // The name the instrument's list has for preset 4, which the reopened page asks for.
        Dumps::tovinName (4, SimulatedTovinSynthPresets::nameOf (4)),
        SimulatedTovinSynthPresets::nameOf (4),
        [page] (PluginEditorRig& rig) { return page (rig).getPresetNameLabel().getText(); },
        [] (PluginEditorRig& rig)
        { return !rig.handle().presetTransfer.active && !rig.state<TovinSynth>().isSecondImageActive(); },
    };
}

const Work& workNamed (const Librarian& librarian, const std::string& name)
{
    const auto found =
        std::find_if (librarian.work.begin(), librarian.work.end(), [&] (const Work& w) { return w.name == name; });
    EXPECT_NE (found, librarian.work.end()) << name;
    return *found;
}

/** The bank, slot and values of the current patch, as the state object keeps them. */
template <typename State>
std::vector<int> currentPatchOf (PluginEditorRig& rig)
{
    const auto& state = rig.state<State>();
    std::vector<int> patch { state.patchBank, state.patchSlot };
    patch.insert (patch.end(), state.patchImage.begin(), state.patchImage.end());
    return patch;
}
} // namespace

TEST (LibrarianEditorClosed, TheReopenedEditorFollowsTheInstrumentsNextPatch)
{
    for (const auto& librarian : { wendra(), tovinSynth2(), tovinSynth() })
    {
        for (const auto& work : librarian.work)
        {
            SCOPED_TRACE (std::string (librarian.name) + ": " + work.name);
            PluginEditorRig rig;
            ASSERT_TRUE (rig.start (librarian.model, librarian.teach));
            work.start (rig);
            ASSERT_TRUE (pumpMessagesUntil ([&] { return work.running (rig); }));
            const auto nameBefore = librarian.currentName (rig);

            rig.reopen();
            // What the instrument was sent runs to its end on the state object's own thread; what
            // it still owes the closed page stays owed until it comes.
            rig.fromInstrument (work.owed);
            EXPECT_TRUE (pumpMessagesUntil ([&] { return librarian.idle (rig); }));
            if (work.ended)
                work.ended (rig);

            rig.fromInstrument ({ librarian.nextDump });
            EXPECT_TRUE (pumpMessagesUntil ([&] { return librarian.dumpFollowed (rig); }));
            EXPECT_EQ (librarian.currentName (rig), nameBefore) << "what the closed page was owed names no patch";

            rig.fromInstrument ({ librarian.nextName });
            EXPECT_TRUE (pumpMessagesUntil ([&] { return librarian.shownName (rig) == librarian.nextNameText; }))
                << librarian.shownName (rig);
            EXPECT_EQ (librarian.currentName (rig), librarian.nextNameText);
            EXPECT_TRUE (librarian.idle (rig));
        }
    }
}

TEST (LibrarianEditorClosed, TwoPagesClosedInARowLeaveThePatchesTheyWereOwedOutOfTheCurrentSound)
{
    struct Case
    {
        Librarian librarian;
        std::vector<int> (*currentPatch) (PluginEditorRig&);
    };
    for (const auto& c :
         { Case { wendra(), currentPatchOf<Wendra> }, Case { tovinSynth2(), currentPatchOf<TovinSynth2> } })
    {
        const auto& librarian = c.librarian;
        const auto currentPatch = c.currentPatch;
        SCOPED_TRACE (librarian.name);
        const auto& fetch = workNamed (librarian, "an instrument patch on its way to a local slot");
        PluginEditorRig rig;
        ASSERT_TRUE (rig.start (librarian.model, librarian.teach));
        const auto nameBefore = librarian.currentName (rig);
        const auto patchBefore = currentPatch (rig);

        // Each page asks for a patch and goes before it comes.
        rig.instrument->holdReplies (true);
        for (int page = 0; page < 2; ++page)
        {
            fetch.start (rig);
            ASSERT_TRUE (pumpMessagesUntil ([&] { return fetch.running (rig); }));
            rig.closeEditor();
            if (page == 0)
                rig.openEditor();
        }
        rig.instrument->holdReplies (false);
        ASSERT_TRUE (rig.instrument->waitUntilRepliesSent());
        EXPECT_TRUE (pumpMessagesUntil ([&] { return librarian.idle (rig); })) << "each answer ended its question";

        EXPECT_EQ (librarian.currentName (rig), nameBefore) << "an owed name became the current patch's";
        EXPECT_EQ (currentPatch (rig), patchBefore) << "an owed dump became the current patch";

        // The instrument's own next patch is followed as ever.
        rig.openEditor();
        rig.fromInstrument ({ librarian.nextDump, librarian.nextName });
        EXPECT_TRUE (pumpMessagesUntil ([&] { return librarian.dumpFollowed (rig); }));
        EXPECT_TRUE (pumpMessagesUntil ([&] { return librarian.shownName (rig) == librarian.nextNameText; }));
    }
}

TEST (LibrarianEditorClosed, AReopenedPagesSequenceReadTakesItsOwnSequenceNotTheOneAClosedPageWasOwed)
{
    const auto librarian = wendra();
    PluginEditorRig rig;
    ASSERT_TRUE (rig.start (librarian.model, librarian.teach));
    const auto sequences = [&rig]() -> auto&
    {
        return presetPageOf<WendraSection, WendraPresetSection> (rig).area (1);
    };
    const auto readInto = [&] (int localSlot, int deviceSlot)
    {
        auto& page = presetPageOf<WendraSection, WendraPresetSection> (rig);
        page.setViewMode (1);
        drop (*sequences().local[localSlot], *sequences().device[deviceSlot]);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return page.getMoveQueue().isAwaitingItem(); }));
    };

    // The closed page asked for sequence 5, the reopened one asks for sequence 3; both answers
    // (each a name, then the dump) come after the reopen, the closed page's first.
    rig.instrument->holdReplies (true);
    readInto (4, 5);
    rig.reopen();
    const auto untouched = sequences().local[4]->getPresetName();
    readInto (6, 3);
    rig.instrument->holdReplies (false);

    auto& queue = presetPageOf<WendraSection, WendraPresetSection> (rig).getMoveQueue();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !queue.isRunning(); }));
    const auto bank = sequences().shownDevice;
    EXPECT_EQ (sequences().local[6]->getPresetName(), juce::String (Dumps::taughtName ('S', bank, 3)))
        << "the slot took another sequence's dump";
    EXPECT_EQ (sequences().local[4]->getPresetName(), untouched) << "the closed page's read wrote nothing";
    EXPECT_FALSE (rig.state<Wendra>().owedAnswers()->owesAnything());
}

TEST (LibrarianEditorClosed, TheReopenedEditorsBankFetchTakesOnlyThePresetsItAskedFor)
{
    // The first fetch is caught as its twelfth preset is on its way; the reopened editor fetches
    // the bank again while that answer still comes.
    PluginEditorRig rig;
    ASSERT_TRUE (rig.start (Dumps::tovinSynthModel,
                            [] (SimulatedInstrument& instrument) { SimulatedTovinSynthPresets::teach (instrument); }));
    const auto programChange = [] (int number)
    {
        return [number] (const juce::MidiMessage& m)
        { return m.isProgramChange() && m.getProgramChangeNumber() == number; };
    };
    const auto fetchBank = [&rig]
    {
        auto& page = rig.frame<TovinSynthSection>().getPresetPage();
        clickOn (page.getPresetButton());
        clickOn (page.getSaveMoveButton());
        clickOn (page.getBankFetchButton());
        clickOn (page.getSaveButton());
    };

    rig.instrument->holdRepliesFrom (programChange (12));
    fetchBank();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.received (programChange (12)); }));
    rig.reopen();
    const auto atReopen = rig.instrument->getReceived().size();
    fetchBank();
    ASSERT_TRUE (rig.instrument->waitForReceived (atReopen + 1));
    rig.instrument->holdReplies (false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !rig.handle().presetTransfer.active; }, 20000));

    std::map<int, int> asked;
    const auto received = rig.instrument->getReceived();
    // Up to the fetch's last question: after it the page chooses the preset it shows again.
    for (auto r = received.begin() + (long) atReopen; r != received.end() && asked[15] == 0; ++r)
        if (r->message.isProgramChange())
            ++asked[r->message.getProgramChangeNumber()];
    for (int slot = 1; slot < 16; ++slot)
        EXPECT_EQ (asked[slot], 1) << "preset " << slot << " asked for once";

    auto& userList = rig.frame<TovinSynthSection>().getPresetPage().getUserList();
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ (userList.getPresetName (slot), juce::String (SimulatedTovinSynthPresets::nameOf (slot)))
            << "the local bank holds the instrument's preset " << slot;
}

TEST (LibrarianEditorClosed, ThePresetTheInstrumentReportsAfterAPageAwaitingItsNamesClosedIsTheCurrentOne)
{
    // The page asks for the instrument's names after its first report and closes before they come;
    // the instrument then moves to its preset 7 and reports it, and sends the names last.
    const auto namesRequest = [] (const juce::MidiMessage& m)
    { return m.isSysEx() && m.getRawDataSize() == 8 && m.getRawData()[5] == 0x07 && m.getRawData()[6] == 0x7F; };
    PluginEditorRig rig;
    ASSERT_TRUE (rig.start (Dumps::tovinSynthModel,
                            [&] (SimulatedInstrument& instrument)
                            {
                                instrument.acceptSilently (namesRequest);
                                SimulatedTovinSynthPresets::teach (instrument);
                            }));
    const auto report = [&rig] (int preset, const std::string& name)
    {
        rig.fromInstrument (
            { Dumps::tovinPatchDump (preset, std::vector<int> (32, 70)), Dumps::tovinName (preset, name) });
    };
    report (2, "FIRST");
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.received (namesRequest); }));

    rig.closeEditor();
    report (7, "SEVENTH");
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.state<TovinSynth>().patchNumber == 7; }));
    rig.instrument->waitUntilRepliesSent();
    pumpPendingMessages();
    EXPECT_EQ (rig.state<TovinSynth>().patchName, "SEVENTH") << "the name the instrument reported with its dump";

    // The names the closed page was owed name no preset the instrument plays.
    for (int slot = 0; slot < 16; ++slot)
        rig.fromInstrument ({ Dumps::tovinName (slot, "LIST " + std::to_string (slot)) });
    rig.instrument->waitUntilRepliesSent();
    pumpPendingMessages();
    EXPECT_EQ (rig.state<TovinSynth>().patchName, "SEVENTH");
    EXPECT_FALSE (rig.state<TovinSynth>().owedAnswers()->owesAnything());

    // The reopened editor follows the instrument's next report of it.
    rig.openEditor();
    report (7, "SEVENTH");
    auto& page = rig.frame<TovinSynthSection>().getPresetPage();
    EXPECT_TRUE (pumpMessagesUntil ([&] { return page.getPresetName() == "SEVENTH"; })) << page.getPresetName();
    EXPECT_EQ (page.getPreset(), 7);
}

TEST (LibrarianEditorClosed, ABankFetchCutShortPutsTheInstrumentBackOnTheSoundBeingEdited)
{
    // The fetch has moved the instrument to its preset 5 when the editor closes; the instrument
    // must end on the preset its state object, and so the reopened editor, takes as current.
    PluginEditorRig rig;
    ASSERT_TRUE (rig.start (Dumps::tovinSynthModel,
                            [] (SimulatedInstrument& instrument) { SimulatedTovinSynthPresets::teach (instrument); }));
    rig.fromInstrument ({ Dumps::tovinPatchDump (9, std::vector<int> (32, 40)), Dumps::tovinName (9, "EDITED") });
    ASSERT_TRUE (pumpMessagesUntil ([&] { return rig.state<TovinSynth>().patchNumber == 9; }));

    const auto lastPresetChosen = [&rig]
    {
        auto number = -1;
        for (const auto& received : rig.instrument->getReceived())
            if (received.message.isProgramChange())
                number = received.message.getProgramChangeNumber();
        return number;
    };
    rig.instrument->holdRepliesFrom ([] (const juce::MidiMessage& m)
                                     { return m.isProgramChange() && m.getProgramChangeNumber() == 5; });
    auto& page = rig.frame<TovinSynthSection>().getPresetPage();
    clickOn (page.getPresetButton());
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return lastPresetChosen() == 5; }));

    rig.closeEditor();
    rig.instrument->holdReplies (false);
    rig.instrument->waitUntilRepliesSent();
    pumpPendingMessages();

    EXPECT_EQ (lastPresetChosen(), 9) << "the instrument is left on preset " << lastPresetChosen();
    EXPECT_EQ (rig.state<TovinSynth>().patchNumber, 9);
    EXPECT_FALSE (rig.handle().presetTransfer.active);
}
