// The Wendra librarian's work cut short by the plug-in editor closing: the processor, the
// instrument's device and its state object stay, the editor is opened again, and the reopened
// editor follows the instrument's next patch dump and name.

#include "TovinWendraPresetPages.h"

#include "support/gui/ControlGestures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

namespace
{
namespace Dumps = SimulatedWendraTovinDumps;

void teachWendra (SimulatedInstrument& instrument)
{
    Dumps::teachPresetTransfers (instrument, Dumps::wendraModel, Dumps::patternBytes (1536, 4),
                                 Dumps::patternBytes (270, 9));
    Dumps::acceptSequenceUpload (instrument);
}

WendraPresetSection& presetPageOf (PluginEditorRig& rig)
{
    return rig.frame<WendraSection>().get<WendraPresetSection> (TovinWendraFrame::Control::presetPage);
}

/** One kind of work: started on the open editor's page, running when it returns. */
struct Work
{
    const char* name;
    std::function<void (WendraPresetSection&)> start;
    std::function<bool (WendraPresetSection&)> running;
};

std::vector<Work> wendraWork()
{
    const auto patches = [] (WendraPresetSection& page) -> auto& { return page.area (0); };
    return {
        { "names of an instrument bank asked for",
          [patches] (WendraPresetSection& page) { clickOn (patches (page).deviceBanks[2]->getButton()); },
          [] (WendraPresetSection&) { return true; } },
        { "an instrument patch on its way to a local slot",
          [patches] (WendraPresetSection& page) { drop (*patches (page).local[4], *patches (page).device[7]); },
          [] (WendraPresetSection& page) { return !page.getMoveQueue().isEmpty(); } },
        { "a local bank written to the instrument",
          [patches] (WendraPresetSection& page)
          {
              drop (*patches (page).deviceBanks[3], *patches (page).localBanks->getBank (0));
              page.alertWindowResult (MoveVocabulary::wendra.deviceAlert, 2);
          },
          [] (WendraPresetSection& page) { return page.getMoveQueue().size() == 15; } },
        { "a sequence moved within the instrument, its upload running",
          [] (WendraPresetSection& page)
          {
              page.setViewMode (1);
              drop (*page.area (1).device[5], *page.area (1).device[3]);
          },
          [] (WendraPresetSection& page) { return page.getMoveQueue().isEmpty() && page.getMoveQueue().isWaiting(); } },
    };
}
} // namespace

TEST (LibrarianEditorClosed, TheReopenedWendraEditorFollowsTheInstrumentsNextPatch)
{
    for (const auto& work : wendraWork())
    {
        SCOPED_TRACE (work.name);
        PluginEditorRig rig (Dumps::wendraModel, teachWendra);
        work.start (presetPageOf (rig));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return work.running (presetPageOf (rig)); }));

        rig.reopen();
        auto& wendra = rig.state<Wendra>();
        // What the instrument was sent runs to its end on the state object's own thread.
        EXPECT_TRUE (pumpMessagesUntil ([&] { return !wendra.isUploading(); }));
        rig.fromInstrument ({ Dumps::wendraPatchDump (4, 2, std::vector<int> (81, 9)),
                              Dumps::wendraName (0x03, 4, 2, "Brass") });
        auto& name = rig.frame<WendraSection>().get<juce::Label> (TovinWendraFrame::Control::patchName);
        EXPECT_TRUE (pumpMessagesUntil ([&] { return name.getText() == "Brass"; })) << name.getText();
        EXPECT_EQ (wendra.patchName, "Brass");
        EXPECT_EQ (std::make_pair (wendra.patchBank, wendra.patchSlot), std::make_pair (4, 2));
        EXPECT_FALSE (wendra.presetTransferActive);
    }
}
