// Pictures of both modulation matrices, each with its layout checked, for review: each view (and the error overlay) in
// the full layout and in the small portrait layout, as the page alone and in its frame. (The frames' small landscape
// layout shows no synth page.)

#include "TovinWendraModRig.h"
#include "app/tabs/Velto_Tab.h"

#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/PixelRows.h"
#include "support/gui/SmallScreen.h"

using namespace TovinWendraModRig;

namespace
{
/** What an instrument would have reported: sources, destinations, depths, per-source depths, a
    flags report with slots 2 and 6 off. */
template <typename RigType>
void bringToLife (RigType& rig)
{
    giveSources (rig);
    const int destinations[] = { 2, 14, 15, 3, 28, 0, 4, 5 };
    std::vector<juce::MidiMessage> messages;
    for (int slot = 0; slot < 8; ++slot)
    {
        messages.push_back (ccMessage (109 + slot, destinations[slot]));
        messages.push_back (ccMessage (88 + slot, 20 + slot * 13));
    }
    for (const auto controller : { 37, 48, 49, 63, 62, 96, 66, 65 })
        messages.push_back (ccMessage (controller, controller));
    rig.fromInstrument (messages);
    rig.fromInstrument ({ SimulatedModels::frame (rig.states.modelId, { 0x04, 0x0B, 0x0B }) });
}

struct View
{
    const char* name;
    std::function<void (TovinWendraFrame&, TovinWendraModSection&)> show;
};

const std::vector<View>& views()
{
    static const std::vector<View> list {
        { "ASSIGN", [] (TovinWendraFrame& frame, TovinWendraModSection&) { click (frame, Control::assign); } },
        { "MUTE", [] (TovinWendraFrame& frame, TovinWendraModSection&) { click (frame, Control::mute); } },
        { "DEPTHS", [] (TovinWendraFrame& frame, TovinWendraModSection&) { click (frame, Control::depths); } },
        { "error",
          [] (TovinWendraFrame& frame, TovinWendraModSection& page)
          {
              click (frame, Control::assign);
              page.setUiVal (ccMessage (99, 32), 3);
              page.setUiVal (ccMessage (98, 1), 3);
              page.setUiVal (ccMessage (6, 0), 3);
          } },
    };
    return list;
}

/** Per view, the page alone and in its frame. */
struct Shots
{
    std::vector<juce::Image> pages, frames;
};

/** Each picture's layout checked (`LayoutCheck::checkedSnapshotOf`), named by `family`, size and view. */
template <typename RigType>
Shots shotsOf (RigType& rig, const juce::String& family, int width, int height)
{
    auto& frame = *rig.frame;
    auto& page = modPage (frame);
    frame.setSize (width, height);
    frame.resized();
    // The small layout shows one page at a time: the matrix's.
    if (isSmallLayout())
        click (frame, Control::selector7);

    Shots shots;
    for (const auto& view : views())
    {
        view.show (frame, page);
        const auto where = family + " " + juce::String (width) + "x" + juce::String (height) + " " + view.name;
        shots.pages.push_back (LayoutCheck::checkedSnapshotOf (page, where + " page"));
        shots.frames.push_back (LayoutCheck::checkedSnapshotOf (frame, where + " frame"));
    }
    rig.clock().advance (TovinWendraModSection::errorShowMs);
    click (frame, Control::assign);
    return shots;
}

/** The mean brightness (0 to 1) of `area` of `picture`. */
float brightnessOf (const juce::Image& picture, juce::Rectangle<int> area)
{
    const PixelRows pixels (picture);
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += pixels.at (x, y).getPerceivedBrightness();
    return (float) (sum / juce::jmax (1, area.getWidth() * area.getHeight()));
}

/** Slot 3 switched off (`bringToLife`) beside slot 2 on: in ASSIGN and MUTE, the off slot shows darker as a whole, its
    depth value reads at the contrast of text, and a click on the value reaches what it reaches in an on slot. */
template <typename RigType>
void expectSlotOffShadedWithItsValueRead (RigType& rig, const juce::String& family)
{
    auto& frame = *rig.frame;
    auto& page = modPage (frame);
    frame.setSize (1440, 810);
    frame.resized();
    ASSERT_FALSE (page.getSlotSwitch (2).getToggleState());
    ASSERT_TRUE (page.getSlotSwitch (1).getToggleState());

    for (const auto& view : { views()[0], views()[1] })
    {
        view.show (frame, page);
        const auto where = family + " " + view.name;
        const auto picture = snapshotOf (page);
        EXPECT_LT (brightnessOf (picture, page.getSlotSwitch (2).getBounds()),
                   0.8f * brightnessOf (picture, page.getSlotSwitch (1).getBounds()))
            << where << ": the slot switched off shows darker";

        auto& offKnob = page.getSlotDepthKnob (2);
        auto& value = const_cast<juce::Label&> (offKnob.getValueLabel());
        const auto contrast = LayoutCheck::textContrastOf (page, value);
        ASSERT_TRUE (contrast.has_value()) << where << ": the off slot's depth value is not seen";
        EXPECT_GE (*contrast, 4.5) << where << ": the off slot's depth value";

        const auto valueCentre = page.getLocalArea (&value, value.getLocalBounds()).getCentre();
        auto* clicked = page.getComponentAt (valueCentre);
        if (page.isMuteMode())
            EXPECT_EQ (clicked, &page.getSlotSwitch (2)) << where << ": a click toggles the slot";
        else
            EXPECT_TRUE (clicked == &offKnob || offKnob.isParentOf (clicked)) << where << ": a click reaches the knob";
    }
    click (frame, Control::assign);
}

/** Two tables, the pages and the frames: a row per view, the 2.0 left of the Wendra. */
void writeTables (const Shots& synth2, const Shots& wendra, const juce::String& name)
{
    PictureRows pages, frames;
    for (size_t i = 0; i < views().size(); ++i)
    {
        pages.push_back ({ views()[i].name, { synth2.pages[i], wendra.pages[i] } });
        frames.push_back ({ views()[i].name, { synth2.frames[i], wendra.frames[i] } });
    }
    const juce::StringArray headings { "Tovin synthesizer 2.0", "Wendra" };
    Pictures::writeForReview (pictureTable (headings, pages), "vaz_editor_snapshots", name + "_pages");
    Pictures::writeForReview (pictureTable (headings, frames), "vaz_editor_snapshots", name + "_frames");
}
} // namespace

TEST (TovinWendraModPictures, ASlotSwitchedOffIsShadedButItsDepthValueReads)
{
    // The shade says the slot is off; its depth value, what the slot does once switched on again, keeps its colour.
    TovinSynth2Rig synth2;
    WendraRig wendra;
    bringToLife (synth2);
    bringToLife (wendra);
    expectSlotOffShadedWithItsValueRead (synth2, "Tovin synth 2.0");
    expectSlotOffShadedWithItsValueRead (wendra, "Wendra");
}

TEST (TovinWendraModPictures, BothMatricesInEveryViewAndLayout)
{
    TovinSynth2Rig synth2;
    WendraRig wendra;
    bringToLife (synth2);
    bringToLife (wendra);

    writeTables (shotsOf (synth2, "Tovin synth 2.0", 1440, 810), shotsOf (wendra, "Wendra", 1440, 810),
                 "tovin_wendra_mod_1440");
    // The smallest window holds each frame at its family's readable floor.
    const auto synth2Floor = Velto_Tab::readableFloorOf (104), wendraFloor = Velto_Tab::readableFloorOf (120);
    writeTables (shotsOf (synth2, "Tovin synth 2.0", synth2Floor.getWidth(), synth2Floor.getHeight()),
                 shotsOf (wendra, "Wendra", wendraFloor.getWidth(), wendraFloor.getHeight()), "tovin_wendra_mod_720");

    SmallScreen small;
    for (auto* frame : std::initializer_list<TovinWendraFrame*> { synth2.frame.get(), wendra.frame.get() })
    {
        frame->setSize (390, 844);
        click (*frame, Control::selector7);
    }
    writeTables (shotsOf (synth2, "Tovin synth 2.0 small", 390, 844), shotsOf (wendra, "Wendra small", 390, 844),
                 "tovin_wendra_mod_390_small");
}
