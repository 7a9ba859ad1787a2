// The host's program change to the first Tovin synthesizer in the plug-in: it goes to the
// instrument through the device manager, past the editor's handle, and the instrument answers it
// as it answers a page's pick.

#include "frames/TovinSynthFrame.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "library/device/LocalPatchManager.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/PluginEditorRig.h"
#include "support/models/SimulatedTovinSynthPresets.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <gtest/gtest.h>

namespace Presets = SimulatedTovinSynthPresets;
namespace Dumps = SimulatedWendraTovinDumps;

TEST (TovinSynthHostProgram, ThePresetTheHostPickedBeforeABankFetchAskedForItFillsNoSlot)
{
    // The host picks preset 0 and the instrument holds its answer back; the musician stores into
    // preset 0 meanwhile, so the pick is answered with what the slot held before. The fetch begun
    // then asks for preset 0 after the pick: only an answer after its own question is its.
    PluginEditorRig rig;
    ASSERT_TRUE (
        rig.start (Dumps::tovinSynthModel, [] (SimulatedInstrument& instrument) { Presets::teach (instrument); }));
    const auto picksFirst = [] (const juce::MidiMessage& m)
    { return m.isProgramChange() && m.getProgramChangeNumber() == 0; };
    rig.instrument->filterReplies (
        [&, first = true] (const juce::MidiMessage& request, std::vector<juce::MidiMessage> replies,
                           const SimulatedInstrument::Responder&) mutable
        {
            if (!first || !picksFirst (request))
                return replies;
            first = false;
            return std::vector<juce::MidiMessage> { Dumps::tovinPatchDump (0, std::vector<int> (32, 70)),
                                                    Dumps::tovinName (0, "BEFORE") };
        });
    rig.instrument->holdRepliesFrom (picksFirst);

    const auto before = rig.instrument->getReceived().size();
    rig.fromHostDrained ({ juce::MidiMessage::programChange (rig.handle().midiChannel, 0) });
    ASSERT_TRUE (rig.instrument->waitForReceived (before + 1));
    EXPECT_EQ (rig.instrument->getReceived().back().message.getRawDataSize(), 2) << "the host's bytes alone";

    auto& page = rig.frame<TovinSynthSection>().getPresetPage();
    clickOn (page.getPresetButton());
    clickOn (page.getSaveMoveButton());
    clickOn (page.getBankFetchButton());
    clickOn (page.getSaveButton());
    const auto bank = page.getBank();
    rig.instrument->holdReplies (false);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !page.isBankFetchPending(); }, 20000));

    const auto library = LocalPatchManager::open (PresetLibraryLocation::get());
    const auto kept = library->getPatch (bank, 0);
    EXPECT_EQ (std::vector<int> (kept.begin(), kept.end()), Presets::valuesOf (0)) << "the host's pick filled the slot";
    EXPECT_EQ (library->getPatchName (bank, 0), juce::String (Presets::nameOf (0)));
    EXPECT_EQ (library->getPatchName (bank, 1), juce::String (Presets::nameOf (1)));
}
