// Pictures of the four effects pages in the normal and small layouts, for review: the 8-voice
// pages with a delay, a chorus, a refused type greyed during its drag and the banner after it; the
// 5S pages with the delay synced.

#include "FxPageRig.h"
#include "instruments/zelka_dravik/state/ZelkaDravikStates.h"
#include "pages/effects/ZelkaDravikFxSections.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

using namespace FxPageTest;

namespace
{
const juce::Rectangle<int> normalPage { 0, 0, 1200, 560 };
const juce::Rectangle<int> smallFrame { 0, 0, 480, 854 }, smallPage { 0, 0, 480, 780 };

// A template because each model's rig is its own type. It relies only on the rig having a frame
// and a page that derives from ThreeSlotFxPage.
template <typename Rig>
void sheetOfThreeSlotPage (Rig& rig, const juce::String& name)
{
    auto& page = *rig.page;
    ContactSheet normal, small;

    // Slot 3 stays empty, so it has room for a further type. The drag to "Chorus (v2)" is then
    // refused because slot 2 already holds a chorus, not for lack of slots.
    const std::array<const char*, 3> types { "Stereo Delay", "Chorus", "None" };
    for (int slot = 0; slot < 3; ++slot)
        page.selectFxType (page.getFxTypes()[positionOf (page, types[(size_t) slot])]->type, slot);
    page.setFxPresetName ("Wide Room", 0, 7);

    page.setBounds (normalPage);
    // The picture is taken in the stop callback, while the button is still down. On release the
    // preview gives way to the slot's old type and the banner.
    dragThrough (page.getTypeSelector (2), { positionOf (page, "Chorus (v2)") },
                 [&] (int)
                 {
                     normal.push_back (
                         { "normal, dragging a refused type",
                           LayoutCheck::checkedSnapshotOf (page, name + " normal, dragging a refused type") });
                 });
    normal.push_back ({ "normal, the banner", LayoutCheck::checkedSnapshotOf (page, name + " normal, the banner") });
    // The banner goes away with time on the rig's clock, which nothing here advances, so it must
    // be hidden by hand or it would cover the small pictures.
    page.hideFxError();

    {
        // Must exist before the bounds are set, so that the page lays itself out for the small
        // screen.
        SmallScreen screen;
        rig.frame->setBounds (smallFrame);
        page.setBounds (smallPage);

        for (const auto view : { 0, 1, 2 })
        {
            page.setSubPage (view);
            const auto caption = view == 0 ? juce::String ("small, FX") : "small, FX-" + juce::String (view);
            small.push_back ({ caption, LayoutCheck::checkedSnapshotOf (page, name + " " + caption) });
        }

        // The loop above ended on view 2, which shows slot 2, the slot dragged here. Slot 1 holds
        // the other delay.
        dragThrough (page.getTypeSelector (1), { positionOf (page, "Ping-Pong Delay") });
        small.push_back ({ "small, the banner", LayoutCheck::checkedSnapshotOf (page, name + " small, the banner") });
    }

    writeContactSheet (name + "_effects_normal", normal, 1);
    writeContactSheet (name + "_effects_small", small);
}

template <typename Rig>
void sheetOfFiveSPage (Rig& rig, const juce::String& name)
{
    auto& page = *rig.page;
    ContactSheet sheet;

    // The click is only posted by triggerClick, so the queue is pumped before the Time knob moves.
    page.getSyncLed().triggerClick();
    pumpPendingMessages();
    page.getKnob (FiveSFxPage::delay, 1).setValue (60, juce::sendNotificationSync);
    // Unequal coordinates give the two mixes different values, so the picture shows which axis
    // belongs to which knob.
    page.getPad().padMoved (0.3f, 0.7f);
    pumpPendingMessages();

    page.setBounds (normalPage);
    sheet.push_back ({ "normal, delay synced", LayoutCheck::checkedSnapshotOf (page, name + " normal, delay synced") });

    SmallScreen screen;
    rig.frame->setBounds (smallFrame);
    page.setBounds (smallPage);

    // View 2 shows neither effect, so it gets no picture.
    for (const auto view : { 0, 1 })
    {
        page.setShownEffect (view);
        const juce::String caption = view == 0 ? "small, Chorus" : "small, Delay";
        sheet.push_back ({ caption, LayoutCheck::checkedSnapshotOf (page, name + " " + caption) });
    }

    writeContactSheet (name + "_effects", sheet);
}
} // namespace

TEST (EffectsPictures, EachPageInBothLayouts)
{
    {
        FxPageRig<ZelkaSection, ZelkaFxSection, Zelka> rig (24);
        sheetOfThreeSlotPage (rig, "zelka8");
    }
    {
        FxPageRig<DravikSection, DravikFxSection, Dravik> rig (25);
        sheetOfThreeSlotPage (rig, "dravik8");
    }
    {
        FxPageRig<Zelka5SSection, Zelka5SFxSection, Zelka5S> rig (27);
        sheetOfFiveSPage (rig, "zelka5s");
    }
    {
        FxPageRig<Dravik5SSection, Dravik5SFxSection, Dravik5S> rig (26);
        sheetOfFiveSPage (rig, "dravik5s");
    }
}
