// Pictures of the kit page, the mixer and a sound page in each tune layout, in the normal and the
// small layout, drawn in the rhythm frame's look, for a person to look at; each picture is checked
// to hold more than its ground.

#include "rhythm/TovinRhythmParamSection.h"
#include "support/gui/CaptionsFit.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmPageRig.h"

namespace
{
struct PictureRig : TovinRhythmPicturePageRig<TovinRhythmParamSection>
{
    PictureRig()
    {
        // A sound as the instrument may report it, so the graphs have shapes.
        for (const auto& [controller, value] : std::vector<std::pair<int, int>> { { 9, 110 },
                                                                                  { 25, 40 },
                                                                                  { 44, 80 },
                                                                                  { 52, 70 },
                                                                                  { 70, 19 },
                                                                                  { 71, 10 },
                                                                                  { 72, 30 },
                                                                                  { 73, 90 },
                                                                                  { 74, 90 },
                                                                                  { 75, 5 },
                                                                                  { 76, 40 },
                                                                                  { 77, 70 },
                                                                                  { 78, 30 },
                                                                                  { 79, 0 },
                                                                                  { 80, 60 },
                                                                                  { 81, 100 },
                                                                                  { 17, 87 } })
            page.setUiVal (rhythmCc (controller, value), 3);
        page.setUiVal (rhythmCc (116, 16), 3);
    }

    TovinRhythmChannelSection& sound() { return page.getMixer().getChannelPage (0); }
};

/** The tune layouts as the instrument chooses them: CC 82 = 0 (OFF), 2, 3, 1. */
const std::pair<const char*, int> tuneModes[] = { { "off", 0 }, { "speed", 2 }, { "stretch", 3 }, { "shift", 1 } };
} // namespace

TEST (TovinRhythmKitPictures, NormalLayout)
{
    PictureRig rig;
    ContactSheet sheet;
    sheet.push_back ({ "kit page", rig.picture (rig.page, 1280, 720) });
    for (const auto& [name, mode] : tuneModes)
    {
        rig.sound().setUiVal (rhythmCc (82, mode), 3);
        sheet.push_back ({ juce::String ("sound page, tune ") + name, rig.picture (rig.sound(), 931, 720) });
    }

    expectEachShowsMoreThanItsGround (sheet);
    writeContactSheet ("rhythm_kit_normal", sheet, 1);
}

TEST (TovinRhythmKitPictures, SmallLayout)
{
    SmallScreen small;
    PictureRig rig;
    ContactSheet sheet;
    // On a small screen these are real pixels: every caption whole and a readable line high.
    sheet.push_back ({ "kit page", rig.picture (rig.page, 480, 270) });
    expectCaptionsAtLeast (rig.page, 8.0f, "kit page");
    clickOn (rig.page.getMixer().getTrackNumberButton());
    sheet.push_back ({ "track row open", rig.picture (rig.page, 480, 270) });
    clickOn (rig.page.getMixer().getTrackNumberButton());

    const auto take = [&] (const juce::String& name)
    {
        sheet.push_back ({ name, rig.picture (rig.sound(), 480, 166) });
        expectCaptionsFit (rig.sound(), name);
        expectCaptionsAtLeast (rig.sound(), 8.0f, name);
    };
    for (int group = 0; group < TovinRhythmChannelSection::groupCount; ++group)
    {
        clickOn (rig.sound().getTabButton (group));
        take (rig.sound().getTabButton (group).getButtonText());
    }
    for (const auto& [name, mode] : tuneModes)
    {
        rig.sound().setUiVal (rhythmCc (82, mode), 3);
        take (juce::String ("PITCH, tune ") + name);
    }

    expectEachShowsMoreThanItsGround (sheet);
    writeContactSheet ("rhythm_kit_small", sheet, 4);
}
