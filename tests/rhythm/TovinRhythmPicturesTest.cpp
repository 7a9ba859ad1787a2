#include "support/gui/LayoutCheck.h"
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

/** The live, setup and librarian pages on the frame at the given size, as a contact sheet. */
void showRhythmPages (bool small, int width, int height, const juce::String& sheetName)
{
    ContactSheet sheet;
    TovinRhythmRig rig;
    rig.frame.setSize (width, height);
    const juce::String layout = small ? "small " : "";

    rig.fromInstrument (TovinRhythmMessages::command (0x17, { 3, 0, 6 }));
    rig.fromInstrument (rhythmCc (125, 1));
    sheet.push_back ({ layout + "live", sectionPicture (rig, Section::live) });
    clickOn (rig.pages().live.getModeButton (TovinRhythmLiveSection::Mode::fills));
    sheet.push_back ({ layout + "live, fills", sectionPicture (rig, Section::live) });
    clickOn (rig.pages().live.getModeButton (TovinRhythmLiveSection::Mode::sampleGrid));

    rig.fromInstrument (rhythmCc (126, 127));
    rig.fromInstrument (TovinRhythmMessages::command (0x0A, { 3 }));
    sheet.push_back ({ layout + "setup", sectionPicture (rig, Section::setup) });

    for (int slot = 0; slot < 16; ++slot)
        rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, slot, "Groove " + juce::String (slot + 1)));
    sheet.push_back ({ layout + "patterns", managerPicture (rig, Tab::patterns) });
    sheet.push_back ({ layout + "kits", managerPicture (rig, Tab::kits) });

    EXPECT_FALSE (rig.pages().live.getModeButton (TovinRhythmLiveSection::Mode::chain).getBounds().isEmpty());
    writeContactSheet (sheetName, sheet, 2);
}
} // namespace

TEST (TovinRhythmPictures, FrameWithTheLiveSetupAndLibrarianPagesInBothLayouts)
{
    inEachLayout (
        [&] (bool small)
        {
            if (small)
                return showRhythmPages (true, 480, 320, "tovin_rhythm_pages_small");
            // The size the pages were drawn at, the default window's and half of it.
            showRhythmPages (false, 1200, 700, "tovin_rhythm_pages");
            showRhythmPages (false, 1440, 810, "tovin_rhythm_pages_1440");
            showRhythmPages (false, 720, 405, "tovin_rhythm_pages_720");
        });
}

TEST (TovinRhythmPictures, AKitAndTheNamesOfTheInstrumentAtTheDefaultSize)
{
    // Kit 3 chosen on the kit page: the instrument answers with its dump, and the librarian's
    // names with the instrument's. Sound s plays sample s in tune layout s % 4.
    TovinRhythmRig rig (
        [] (SimulatedInstrument& instrument)
        {
            SimulatedDumps::teachRhythmTransfer (
                instrument,
                [] (int kit, int index)
                {
                    const int sound = index / 19, slot = index % 19;
                    return slot == 5 ? sound : slot == 17 ? sound % 4 : (kit * 13 + index * 11) % 128;
                },
                [] (int pattern)
                {
                    SimulatedDumps::RhythmSteps steps {};
                    for (int step = 0; step < 16; step += 1 + pattern % 4)
                        steps[(size_t) (step % 8)][(size_t) step] = true;
                    return steps;
                });
        });
    auto& kit = rig.pages().kit;
    rig.frame.showSection (Section::kit);
    clickOn (kit.getKitButton (3));
    const auto level = (3 * 13 + 7 * 19 * 11) % 128;
    ASSERT_TRUE (pumpMessagesUntil (
        [&] { return kit.getMixer().getChannelPage (7).getBox (TovinRhythmKit::level).getValue() == level; }));

    ContactSheet sheet;
    const auto take = [&] (Section section, const juce::String& name)
    {
        rig.frame.showSection (section);
        pumpPendingMessages();
        rig.frame.resized();
        const auto where = "Tovin rhythm 1200x700 " + name;
        sheet.push_back ({ name, LayoutCheck::checkedSnapshotOf (rig.frame, where) });
        Pictures::writeForReview (sheet.back().second, "tovin_rhythm_instrument", name);
    };
    take (Section::kit, "kit");
    take (Section::manager, "manager");
    ASSERT_TRUE (pumpMessagesUntil (
        [&] { return rig.pages().manager.getKitSection().getInstrumentList().getEntryName (7) == "Kit 7"; }));
    take (Section::manager, "manager");
    clickOn (rig.pages().manager.getTab (Tab::kits));
    take (Section::manager, "manager, kits");
    writeContactSheet ("tovin_rhythm_instrument", sheet, 2);
}
