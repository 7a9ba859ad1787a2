// Pictures of the oscillator and filter pages of the four models, in the normal and the small
// layout, on older and newer firmware, with several filter types and oscillator models, for a
// person to look at; and that each layout keeps every control inside its page.

#include "pages/filter/GraphTreeFilterPages.h"
#include "pages/filter/ZelkaFilterSection.h"
#include "pages/oscillator/DravikOscPages.h"
#include "pages/oscillator/ZelkaOscPages.h"
#include "pages/sound/SoundPageRig.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

using namespace SoundPageTest;
using Role = ZelkaDravikFrameTables::Role;

namespace
{
// One picture to take: the model to build, the firmware version to show and the messages that
// bring its page into the wanted state. The caption names the row in the picture table and the
// failing shot in a test report.
struct Shot
{
    int modelId;
    const char* version; // nullptr: as the instrument reported
    const char* caption;
    std::function<void (SoundPageRig&)> setUp;
};

/** The page drawn at a normal and a small size, its layout sound at each. */
std::pair<juce::Image, juce::Image> picturesOf (juce::Component& page, const juce::String& caption)
{
    // Calls resized() itself because setBounds() triggers it only when the size changes; a page
    // that already has this size would otherwise be drawn with the layout it got earlier.
    const auto take = [&] (int width, int height)
    {
        page.setBounds (0, 0, width, height);
        page.resized();
        return LayoutCheck::checkedSnapshotOf (page,
                                               caption + " " + juce::String (width) + "x" + juce::String (height));
    };

    // The normal picture has to be taken before the SmallScreen object exists. That object lives
    // until the function returns, so a later picture at 560x420 would be taken under the small
    // screen too.
    auto normal = take (560, 420);
    SmallScreen small;
    auto smallPicture = take (360, 640);
    return { normal, smallPicture };
}

// Turns number and value pairs into controllers on the instrument's channel and hands them over as
// one batch, in the order listed. The rig's receive() waits once for the whole batch, so the page
// is up to date when this returns.
void instrumentSends (SoundPageRig& rig, std::initializer_list<std::pair<int, int>> controllers)
{
    std::vector<juce::MidiMessage> messages;
    for (const auto& [number, value] : controllers)
        messages.push_back (rig.controller (number, value));
    rig.receive (messages);
}
} // namespace

TEST (SoundPagePictures, EveryPageInBothLayoutsOnOlderAndNewerFirmware)
{
    const Shot oscShots[] {
        { 24, "2.5", "Zelka 8 osc, 2.5, PWM",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 63, 123 }, { 62, 7 }, { 3, 4 }, { 21, 54 }, { 20, 90 } });
          } },
        { 24, "3.1", "Zelka 8 osc, 3.1",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 62, 30 }, { 63, 12 }, { 16, 60 }, { 17, 100 }, { 18, 90 } });
          } },
        { 27, nullptr, "Zelka 5S osc",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 62, 20 }, { 63, 126 }, { 15, 80 } });
          } },
        { 25, nullptr, "Dravik 8 osc, 1.12, Metal Tri",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 62, 22 }, { 63, 38 }, { 16, 80 }, { 19, 40 } });
          } },
        { 25, "2.0", "Dravik 8 osc, 2.0, PWM",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 62, 5 }, { 63, 13 }, { 16, 30 }, { 17, 90 } });
          } },
        { 26, nullptr, "Dravik 5S osc, FM",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 62, 29 }, { 63, 35 }, { 18, 100 } });
          } },
    };
    const Shot filterShots[] {
        { 24, "2.9", "Zelka 8 filter, 2.9",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 34, 70 }, { 35, 90 }, { 42, 1 } });
          } },
        { 24, "3.1", "Zelka 8 filter, 3.1, Ladder Phaser",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 34, 60 }, { 35, 100 }, { 33, 64 }, { 42, 6 } });
          } },
        { 25, nullptr, "Dravik 8 filter, 1.12",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 34, 80 }, { 35, 60 }, { 42, 2 } });
          } },
        { 25, "2.0", "Dravik 8 filter, 2.0, Ladder",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 34, 50 }, { 35, 110 }, { 42, 7 } });
          } },
        { 26, nullptr, "Dravik 5S filter, Balanced HP",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 34, 64 }, { 35, 100 }, { 42, 2 } });
          } },
        { 27, nullptr, "Zelka 5S filter, Standard Notch",
          [] (SoundPageRig& r) {
              instrumentSends (r, { { 34, 90 }, { 35, 40 }, { 42, 1 } });
          } },
    };

    // The tuple holds a pointer to the first shot, which lets two separate arrays share one loop
    // but loses their length. The count of six below must therefore match both arrays: a shot
    // added to one of them needs one in the other and a new count.
    for (const auto& [role, shots, name] :
         { std::tuple { Role::osc, &oscShots[0], "osc" }, std::tuple { Role::filter, &filterShots[0], "filter" } })
    {
        PictureRows rows;
        for (int i = 0; i < 6; ++i)
        {
            const auto& shot = shots[i];
            SCOPED_TRACE (shot.caption);
            // A new rig for each shot keeps controller values and the firmware version of one shot
            // out of the next.
            SoundPageRig rig (shot.modelId);
            // The version is set before the controllers arrive, so the page receives them when it
            // already stands on that firmware. A null version leaves what the device has.
            if (shot.version != nullptr)
                rig.setVersion (shot.version);
            shot.setUp (rig);
            // The pictures are taken while the rig still owns the page; the images hold their own
            // pixels and outlive it in the rows.
            auto [normal, small] = picturesOf (*rig.frame->getPage (role), shot.caption);
            rows.push_back ({ shot.caption, { normal, small } });
        }
        // Written once per role, after its six rows are complete: sound_pages_osc and
        // sound_pages_filter.
        Pictures::writeForReview (pictureTable ({ "normal", "small" }, rows), "vaz_sound_pages",
                                  juce::String ("sound_pages_") + name);
    }
}
