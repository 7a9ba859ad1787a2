// The Wendra's and the Tovin synthesizer 2.0's lists of a bank's names, in the plug-in: a list
// answers the bank its request named, for the editor that asked; a copy, a closed editor's list
// and a list asked again never move the instrument's current patch, and a list that never ends
// stops being awaited; the name the instrument sends after its own dump is its current patch's.

#include "TovinWendraPresetPages.h"

#include "core/midi/QVT_Midi_Receiver.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedModels.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

namespace TovinWendraNameListRuns
{
namespace
{
namespace Dumps = SimulatedWendraTovinDumps;
using Messages = std::vector<juce::MidiMessage>;

/** The instrument's current patch, bank 4 slot 2, as it reports it itself. */
constexpr int ownBank = 4, ownSlot = 2;

juce::String listedName (int bank, int slot) { return "List " + juce::String (bank) + "-" + juce::String (slot); }

template <typename Frame, typename Page, typename State>
struct NameListRig
{
    NameListRig (int modelIdToUse, int slotsToUse)
        : modelId (modelIdToUse)
        , slots (slotsToUse)
    {
        EXPECT_TRUE (rig.start (modelId));
        deliver ({ nameOf (ownBank, ownSlot, "Own") });
    }

    juce::MidiMessage nameOf (int bank, int slot, const juce::String& name) const
    {
        return modelId == Dumps::wendraModel ? Dumps::wendraName (0x03, bank, slot, name.toStdString())
                                             : SimulatedDumps::tovinSynth2PatchName (bank, slot, name);
    }

    /** The instrument's report of the patch it plays: its dump, then its name. */
    Messages ownReport (int bank, int slot, const juce::String& name) const
    {
        const auto dump = modelId == Dumps::wendraModel
                              ? Dumps::wendraPatchDump (bank, slot, std::vector<int> (81, 9))
                              : SimulatedDumps::tovinSynth2PatchDump (bank, slot, [] (int) { return 9; });
        return { dump, nameOf (bank, slot, name) };
    }

    Messages list (int bank, int from = 0) const
    {
        Messages names;
        for (int slot = from; slot < slots; ++slot)
            names.push_back (nameOf (bank, slot, listedName (bank, slot)));
        return names;
    }

    /** Sends `messages` and waits until all of them have been taken and passed on. (A channel
        report as the last of them would race the instrument's own answer to the editor's opening
        questions, which may land after it.) */
    void deliver (const Messages& messages)
    {
        rig.fromInstrument (messages);
        EXPECT_TRUE (rig.instrument->waitUntilExchangesRest());
    }

    Page& page() { return rig.frame<Frame>().template get<Page> (TovinWendraFrame::Control::presetPage); }

    void askForBank (int bank)
    {
        clickOn (page().area (0).deviceBanks[bank]->getButton());
        pumpPendingMessages();
    }

    juce::String shownNames()
    {
        juce::StringArray names;
        for (int slot = 0; slot < slots; ++slot)
            names.add (page().area (0).device[slot]->getPresetName());
        return names.joinIntoString (", ");
    }

    juce::String listedNames (int bank) const
    {
        juce::StringArray names;
        for (int slot = 0; slot < slots; ++slot)
            names.add (listedName (bank, slot));
        return names.joinIntoString (", ");
    }

    juce::String currentPatch() const
    {
        const auto& state = rig.state<State>();
        return state.patchName + " " + juce::String (state.patchBank) + "-" + juce::String (state.patchSlot);
    }

    juce::String shownPatchName() const
    {
        return rig.frame<Frame>().template get<juce::Label> (TovinWendraFrame::Control::patchName).getText();
    }

    PluginEditorRig rig;
    const int modelId, slots;
};

template <typename Frame, typename Page, typename State>
void checkNameLists (const char* modelName, int modelId, int slots)
{
    using Rig = NameListRig<Frame, Page, State>;
    struct Case
    {
        const char* name;
        std::function<void (Rig&)> act;
        /** The bank whose names the open editor's page shows in the end; -1: none checked. */
        int shownBank = -1;
        /** A reopened editor shows no name before the instrument's next report. */
        bool reopens = false;
    };
    const Case cases[] = {
        { "two banks asked in a row, both answered after",
          [] (Rig& r)
          {
              r.askForBank (1);
              r.askForBank (3);
              auto both = r.list (1);
              for (const auto& name : r.list (3))
                  both.push_back (name);
              r.deliver (both);
          },
          3 },
        { "a list answered twice",
          [] (Rig& r)
          {
              r.askForBank (3);
              r.deliver (r.list (3));
              r.deliver (r.list (3));
          },
          3 },
        { "the editor closed with a list on its way, reopened, another bank asked",
          [] (Rig& r)
          {
              r.askForBank (3);
              r.rig.reopen();
              r.askForBank (5);
              auto both = r.list (3);
              for (const auto& name : r.list (5))
                  both.push_back (name);
              r.deliver (both);
          },
          5, true },
        { "another program's fetch of the bank's last slot answered before the list",
          [] (Rig& r)
          {
              // Its name first: the last slot's name meets no list that awaits its first.
              r.askForBank (3);
              auto fetched = r.ownReport (3, r.slots - 1, "Other");
              std::reverse (fetched.begin(), fetched.end());
              r.deliver (fetched);
              r.deliver (r.list (3));
          },
          3 },
        { "the editor closed while a list was half way, its rest never coming",
          [] (Rig& r)
          {
              r.askForBank (3);
              auto half = r.list (3);
              half.resize ((size_t) r.slots / 2);
              r.rig.closeEditor();
              r.deliver (half);
              r.rig.openEditor();
          },
          -1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (modelName) + ": " + c.name);
        Rig r (modelId, slots);
        c.act (r);

        EXPECT_EQ (r.currentPatch(), "Own 4-2") << "a listed name became the current patch";
        if (!c.reopens)
            EXPECT_EQ (r.shownPatchName(), "Own");
        if (c.shownBank >= 0)
            EXPECT_EQ (r.shownNames(), r.listedNames (c.shownBank));

        // The instrument's own next patch is followed, whatever was asked before.
        r.deliver ({ r.nameOf (6, 1, "Next") });
        EXPECT_EQ (r.currentPatch(), "Next 6-1") << "the instrument's own report was held back";
        EXPECT_EQ (r.shownPatchName(), "Next");

        r.rig.rig.clock.advance (5000);
        pumpPendingMessages();
        EXPECT_FALSE (r.rig.template state<State>().owedAnswers()->owesAnything()) << "a list is still awaited";
    }
}

/** The instrument reports the patch it plays in a bank whose names an editor awaits, was answered,
    gave up on or closed on: the name right after its dump is the current patch's, whatever a list
    of that bank would look like. */
template <typename Frame, typename Page, typename State>
void checkOwnReportsAmidLists (const char* modelName, int modelId, int slots)
{
    using Rig = NameListRig<Frame, Page, State>;
    struct Case
    {
        const char* name;
        std::function<void (Rig&)> before, after;
        /** The bank whose names the page shows in the end; -1: none checked. */
        int shownBank = -1;
        /** The patch played is the bank's last, whose name ends the list. */
        bool lastSlot = false;
    };
    const Case cases[] = {
        { "while the bank's names are awaited", [] (Rig& r) { r.askForBank (3); },
          [] (Rig& r) { r.deliver (r.list (3)); }, 3 },
        { "right after the bank's names came",
          [] (Rig& r)
          {
              r.askForBank (3);
              r.deliver (r.list (3));
          },
          {},
          -1 },
        { "after the bank's names went unanswered",
          [] (Rig& r)
          {
              r.askForBank (3);
              r.rig.rig.clock.advance (TovinWendraFrame::nameListTimeoutMs + 100);
              pumpPendingMessages();
          },
          {} },
        { "with the editor closed while the bank's names were awaited",
          [] (Rig& r)
          {
              r.askForBank (3);
              r.rig.closeEditor();
          },
          [] (Rig& r) { r.rig.openEditor(); } },
        { "the bank's last, right after the bank's names came",
          [] (Rig& r)
          {
              r.askForBank (3);
              r.deliver (r.list (3));
          },
          {},
          -1,
          true },
        { "the bank's last, right after the bank's names came twice",
          [] (Rig& r)
          {
              r.askForBank (3);
              r.deliver (r.list (3));
              r.deliver (r.list (3));
          },
          {},
          -1,
          true },
        { "the bank's last, right after the bank's names came past their wait",
          [] (Rig& r)
          {
              r.askForBank (3);
              auto names = r.list (3);
              const auto last = names.back();
              names.pop_back();
              r.deliver (names);
              r.rig.rig.clock.advance (TovinWendraFrame::nameListTimeoutMs + 100);
              pumpPendingMessages();
              r.deliver ({ last });
          },
          {},
          -1,
          true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (modelName) + ": " + c.name);
        Rig r (modelId, slots);
        c.before (r);
        const auto slot = c.lastSlot ? slots - 1 : 2;
        r.deliver (r.ownReport (3, slot, "Played"));
        if (c.after)
            c.after (r);

        EXPECT_EQ (r.currentPatch(), "Played 3-" + juce::String (slot))
            << "the name after the instrument's own dump is its patch's";
        EXPECT_EQ (r.rig.template state<State>().patchImage[0], 9);
        if (c.shownBank >= 0)
            EXPECT_EQ (r.shownNames(), r.listedNames (c.shownBank));
    }
}

TEST (TovinWendraNameLists, TheNameAfterTheInstrumentsOwnDumpIsItsPatchsWhateverListIsAwaited)
{
    checkOwnReportsAmidLists<WendraSection, WendraPresetSection, Wendra> ("Wendra", Dumps::wendraModel, 16);
    checkOwnReportsAmidLists<TovinSynth2Section, TovinSynth2PresetSection, TovinSynth2> ("Tovin synthesizer 2.0", 104,
                                                                                         8);
}

TEST (TovinWendraNameLists, AListAnswersTheBankItsEditorAskedAndNeverMovesTheCurrentPatch)
{
    checkNameLists<WendraSection, WendraPresetSection, Wendra> ("Wendra", Dumps::wendraModel, 16);
    checkNameLists<TovinSynth2Section, TovinSynth2PresetSection, TovinSynth2> ("Tovin synthesizer 2.0", 104, 8);
}
} // namespace
} // namespace TovinWendraNameListRuns
