// Pictures of the pattern page (normal; small; small with the zoom on the chosen track) and of the
// live fill grid, in the rhythm frame's look, with a pattern, a playing step and a fill, for a
// person to look at; each picture is checked to hold more than its ground.

#include "rhythm/TovinRhythmLiveFillSection.h"
#include "rhythm/TovinRhythmPatternSection.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmPageRig.h"

namespace
{
/** A beat: kick on the quarters, snare on 5 and 13, hats on every other step, a few others. */
const std::vector<std::pair<int, int>> beat { { 0, 0 },  { 0, 4 },  { 0, 8 }, { 0, 12 }, { 1, 4 },  { 1, 12 },
                                              { 2, 0 },  { 2, 2 },  { 2, 4 }, { 2, 6 },  { 2, 8 },  { 2, 10 },
                                              { 2, 12 }, { 2, 14 }, { 4, 7 }, { 5, 11 }, { 6, 15 }, { 7, 3 } };

struct PatternPictureRig : TovinRhythmPicturePageRig<TovinRhythmPatternSection, TovinRhythmLibraryRig>
{
    PatternPictureRig()
    {
        for (const auto& [track, step] : beat)
            page.setUiVal (rhythmCc (102 + track, 64 + step), 3);
        page.setUiVal (rhythmCc (118, 0x13), 3); // track 4 muted
        page.setUiVal (rhythmCc (119, 6), 3);
    }
};
} // namespace

TEST (TovinRhythmPatternPictures, PatternPageInBothLayouts)
{
    ContactSheet sheet;
    {
        PatternPictureRig rig;
        sheet.push_back ({ "pattern page", rig.picture (rig.page, 1280, 720) });
    }
    {
        SmallScreen small;
        PatternPictureRig rig;
        sheet.push_back ({ "small", rig.picture (rig.page, 480, 270) });
        clickOn (rig.page.getTrackNumberButton());
        sheet.push_back ({ "small, track list", rig.picture (rig.page, 480, 270) });
        clickOn (rig.page.getTrackSelectButton (2));
        clickOn (rig.page.getZoomButton());
        sheet.push_back ({ "small, zoom on track 3", rig.picture (rig.page, 480, 270) });
    }
    expectEachShowsMoreThanItsGround (sheet);
    writeContactSheet ("rhythm_pattern", sheet, 2);
}

TEST (TovinRhythmPatternPictures, FillGrid)
{
    PatternPictureRig rig;
    rig.setFill (1, beat);
    TovinRhythmLiveFillSection grid { rig.frame, rig.frame.getPages().live };
    rig.frame.addAndMakeVisible (grid);
    ContactSheet sheet;
    sheet.push_back ({ "fill grid", rig.picture (grid, 800, 450) });
    clickOn (grid.getFillButton (1));
    grid.setUiVal (rhythmCc (119, 9), 3);
    sheet.push_back ({ "fill 2 playing", rig.picture (grid, 800, 450) });
    expectEachShowsMoreThanItsGround (sheet);
    writeContactSheet ("rhythm_fill_grid", sheet, 2);
}

TEST (TovinRhythmPatternPictures, FrameShowingItsPatternAndKitPages)
{
    TovinRhythmRig rig;
    rig.frame.setSize (1440, 810);
    for (const auto& [track, step] : beat)
        rig.fromInstrument (rhythmCc (102 + track, 64 + step));

    ContactSheet sheet;
    for (const auto section : { TovinRhythmSection::Section::pattern, TovinRhythmSection::Section::kit })
    {
        clickOn (rig.frame.getSectionButton (section));
        EXPECT_TRUE (rig.pages().get (section).isVisible());
        rig.frame.resized();
        sheet.push_back (
            { section == TovinRhythmSection::Section::pattern ? "PATTERN" : "KIT", snapshotOf (rig.frame) });
    }
    expectEachShowsMoreThanItsGround (sheet);
    writeContactSheet ("rhythm_frame_pattern_kit", sheet, 1);
}
