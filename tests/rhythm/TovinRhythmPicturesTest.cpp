#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace
{
using Section = TovinRhythmSection::Section;
using Tab = TovinRhythmPresetPageSection::Tab;

juce::Image sectionPicture (TovinRhythmRig& rig, Section section)
{
    rig.frame.showSection (section);
    rig.frame.resized();
    return snapshotOf (rig.frame);
}

juce::Image managerPicture (TovinRhythmRig& rig, Tab tab)
{
    rig.frame.showSection (Section::manager);
    clickOn (rig.pages().manager.getTab (tab));
    rig.frame.resized();
    return snapshotOf (rig.frame);
}
} // namespace

TEST (TovinRhythmPictures, FrameWithTheLiveSetupAndLibrarianPagesInBothLayouts)
{
    inEachLayout (
        [&] (bool small)
        {
            ContactSheet sheet;
            TovinRhythmRig rig;
            rig.frame.setSize (small ? 480 : 1200, small ? 320 : 700);
            const juce::String layout = small ? "small " : "";

            rig.fromInstrument (TovinRhythmMessages::command (0x17, { 3, 0, 6 }));
            rig.fromInstrument (rhythmCc (125, 1));
            sheet.push_back ({ layout + "live", sectionPicture (rig, Section::live) });

            rig.fromInstrument (rhythmCc (126, 127));
            rig.fromInstrument (TovinRhythmMessages::command (0x0A, { 3 }));
            sheet.push_back ({ layout + "setup", sectionPicture (rig, Section::setup) });

            for (int slot = 0; slot < 16; ++slot)
                rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, slot, "Groove " + juce::String (slot + 1)));
            sheet.push_back ({ layout + "patterns", managerPicture (rig, Tab::patterns) });
            sheet.push_back ({ layout + "kits", managerPicture (rig, Tab::kits) });

            EXPECT_FALSE (rig.pages().live.getModeButton (TovinRhythmLiveSection::Mode::chain).getBounds().isEmpty());
            writeContactSheet (small ? "tovin_rhythm_pages_small" : "tovin_rhythm_pages", sheet, 2);
        });
}
