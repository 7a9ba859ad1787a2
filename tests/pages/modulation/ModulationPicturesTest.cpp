// Sheets of the modulation pages of the four models in the normal and the small layout, with a
// few routes, depths and a lock in place, for a person to look at.

#include "ModulationPageRig.h"
#include "pages/modulation/FiveSJoystickPages.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"

using namespace ModulationTest;

namespace
{
enum class Layout
{
    normal,
    small
};

/** The page's size in each layout: a strip of the window in the normal one, most of a small
    portrait screen in the small one. */
struct PageSizes
{
    juce::Rectangle<int> normal, small;
};

/** Each model's page in each layout, set up by `prepare` and drawn on its frame. */
template <typename Prepare>
ContactSheet sheetOf (Role role, const juce::String& variant, PageSizes sizes, Prepare&& prepare)
{
    ContactSheet sheet;
    for (const auto layout : { Layout::normal, Layout::small })
    {
        std::unique_ptr<SmallScreen> smallScreen;
        if (layout == Layout::small)
            smallScreen = std::make_unique<SmallScreen>();

        for (const auto modelId : allModels)
        {
            PageRig rig (modelId);
            TovinAppLayoutHelper::getInstance()->setEdgeWidth (layout == Layout::small ? 1.6f : 1.0f);
            auto* page = rig.frame->getPage (role);
            page->setBounds (layout == Layout::small ? sizes.small : sizes.normal);
            prepare (rig, *page);
            pumpPendingMessages();
            const auto caption = juce::String (nameOf (modelId)) + (layout == Layout::small ? " small" : " normal");
            sheet.push_back (
                { caption, LayoutCheck::checkedSnapshotOf (*page, page->getName() + variant + " " + caption) });
            Pictures::writeForReview (sheet.back().second, "vaz_modulation_pages",
                                      page->getName() + variant + " " + caption);
        }
    }
    TovinAppLayoutHelper::getInstance()->setEdgeWidth (0.0f);
    return sheet;
}

void receive (juce::Component& page, std::initializer_list<juce::MidiMessage> messages)
{
    for (const auto& message : messages)
        dynamic_cast<UiSection&> (page).setUiVal (message, 3);
}
} // namespace

TEST (ModulationPictures, MatrixPagesWithRoutesAResetSlotAndTheErrorLabel)
{
    const auto routed = [] (PageRig& rig, juce::Component& component)
    {
        auto& page = dynamic_cast<ZelkaDravikModPage&> (component);
        const auto& table = page.getRoutingTable();
        // Three routes, slot 3 without a source, one switch off, a few depths.
        for (int slot = 0; slot < 3; ++slot)
        {
            const auto& destination = table.getDestinations()[(size_t) (slot + 2)];
            receive (page, { controller (100 + slot, slot), controller (108 + slot, destination.row),
                             controller (88 + slot, 63 + 20 * (slot - 1)) });
        }
        receive (page, { controller (103, 127) });
        page.getSlotButton (1).setToggleState (false, juce::dontSendNotification);
        page.getPresetKnob (0).setValueAndRefresh (30, juce::dontSendNotification);
        page.getPresetKnob (3).setValueAndRefresh (100, juce::dontSendNotification);
        juce::ignoreUnused (rig);
    };
    const PageSizes sizes { { 0, 0, 1200, 300 }, { 0, 0, 420, 760 } };
    writeContactSheet ("modulation_matrix_pages", sheetOf (Role::modulation, {}, sizes, routed), 4);

    const auto withError = [&] (PageRig& rig, juce::Component& component)
    {
        routed (rig, component);
        dynamic_cast<ZelkaDravikModPage&> (component).showError ("DUPLICATE MODULATION ASSIGNMENT");
    };
    writeContactSheet ("modulation_matrix_errors", sheetOf (Role::modulation, " error", sizes, withError), 4);
}

TEST (ModulationPictures, DepthPages)
{
    const auto depths = [] (PageRig&, juce::Component& component)
    {
        auto& page = dynamic_cast<ZelkaDravikDepthPage&> (component);
        for (int knob = 0; knob < 8; ++knob)
            page.getKnob (knob).setValueAndRefresh (-63 + 18 * knob, juce::dontSendNotification);
    };
    writeContactSheet ("modulation_depth_pages",
                       sheetOf (Role::depth, {}, { { 0, 0, 960, 240 }, { 0, 0, 420, 600 } }, depths), 4);
}

TEST (ModulationPictures, JoystickPagesLockedOffCentre)
{
    const auto locked = [] (PageRig& rig, juce::Component& component)
    {
        auto& page = dynamic_cast<ZelkaDravikJoystickPage&> (component);
        receive (page, { controller (116, 60), controller (118, 40), controller (11, 90) });
        for (const auto& message : nrpnFromInstrument (36, 1, 1, 127))
            receive (page, { message });
        if (auto* panel = page.getSettingsPanel())
        {
            panel->setBounds (0, 0, 200, 200);
            Pictures::writeForReview (LayoutCheck::checkedSnapshotOf (
                                          *panel, juce::String ("joystick settings panel ") + nameOf (rig.modelId)),
                                      "vaz_editor_snapshots",
                                      juce::String ("joystick_settings_panel_") + nameOf (rig.modelId));
        }
    };
    writeContactSheet ("modulation_joystick_pages",
                       sheetOf (Role::joystick, {}, { { 0, 0, 640, 360 }, { 0, 0, 420, 520 } }, locked), 4);
}
