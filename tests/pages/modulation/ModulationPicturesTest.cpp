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

/** A way to set a page up for its picture: what the picture's file name adds, and what it does. */
struct Variant
{
    juce::String name;
    std::function<void (ModulationPageRig&, juce::Component&)> prepare;
};

/** A sheet per variant: each model's page in each layout, set up by the variant's `prepare` and
    drawn. The variants take their turns on one frame per model and layout (a frame is costly to
    build), each on what the one before left. */
std::vector<ContactSheet> sheetsOf (Role role, PageSizes sizes, const std::vector<Variant>& variants)
{
    std::vector<ContactSheet> sheets (variants.size());
    for (const auto layout : { Layout::normal, Layout::small })
    {
        std::unique_ptr<SmallScreen> smallScreen;
        if (layout == Layout::small)
            smallScreen = std::make_unique<SmallScreen>();

        for (const auto modelId : allModels)
        {
            ModulationPageRig rig (modelId);
            TovinAppLayoutHelper::getInstance()->setEdgeWidth (layout == Layout::small ? 1.6f : 1.0f);
            auto* page = rig.frame->getPage (role);
            page->setBounds (layout == Layout::small ? sizes.small : sizes.normal);
            const auto caption = juce::String (nameOf (modelId)) + (layout == Layout::small ? " small" : " normal");

            for (size_t i = 0; i < variants.size(); ++i)
            {
                variants[i].prepare (rig, *page);
                pumpPendingMessages();
                const auto name = page->getName() + variants[i].name + " " + caption;
                sheets[i].push_back ({ caption, LayoutCheck::checkedSnapshotOf (*page, name) });
                Pictures::writeForReview (sheets[i].back().second, "vaz_modulation_pages", name);
            }
        }
    }
    TovinAppLayoutHelper::getInstance()->setEdgeWidth (0.0f);
    return sheets;
}

void receive (juce::Component& page, std::initializer_list<juce::MidiMessage> messages)
{
    for (const auto& message : messages)
        dynamic_cast<UiSection&> (page).setUiVal (message, 3);
}
} // namespace

TEST (ModulationPictures, MatrixPagesWithRoutesAResetSlotAndTheErrorLabel)
{
    const auto routed = [] (ModulationPageRig& rig, juce::Component& component)
    {
        auto& page = dynamic_cast<ZelkaDravikModPage&> (component);
        const auto& table = page.getRoutingTable();
        // Three routes, slot 3 without a source, one switch off, a few depths.
        for (int slot = 0; slot < 3; ++slot)
        {
            const auto& destination = table.getDestinations()[(size_t) (slot + 2)];
            receive (page,
                     { cc (100 + slot, slot), cc (108 + slot, destination.row), cc (88 + slot, 63 + 20 * (slot - 1)) });
        }
        receive (page, { cc (103, 127) });
        page.getSlotButton (1).setToggleState (false, juce::dontSendNotification);
        page.getPresetKnob (0).setValueAndRefresh (30, juce::dontSendNotification);
        page.getPresetKnob (3).setValueAndRefresh (100, juce::dontSendNotification);
        juce::ignoreUnused (rig);
    };
    const auto withError = [&] (ModulationPageRig& rig, juce::Component& component)
    {
        routed (rig, component);
        // Slot 2 given slot 1's destination, then slot 1's source too: refused, slot 2 keeps its own.
        auto& page = dynamic_cast<ZelkaDravikModPage&> (component);
        receive (page, { cc (109, page.getRoutingTable().getDestinations()[2].row) });
        page.getSourceMenu (1).setSelectedId (page.getSourceMenu (0).getSelectedId(), juce::sendNotificationSync);
        EXPECT_TRUE (page.getErrorLabel().isVisible());
    };
    const PageSizes sizes { { 0, 0, 1200, 300 }, { 0, 0, 420, 760 } };
    const auto sheets = sheetsOf (Role::modulation, sizes, { { {}, routed }, { " error", withError } });
    writeContactSheet ("modulation_matrix_pages", sheets[0], 4);
    writeContactSheet ("modulation_matrix_errors", sheets[1], 4);
}

TEST (ModulationPictures, DepthPages)
{
    const auto depths = [] (ModulationPageRig&, juce::Component& component)
    {
        auto& page = dynamic_cast<ZelkaDravikDepthPage&> (component);
        for (int knob = 0; knob < 8; ++knob)
            page.getKnob (knob).setValueAndRefresh (-63 + 18 * knob, juce::dontSendNotification);
    };
    writeContactSheet ("modulation_depth_pages",
                       sheetsOf (Role::depth, { { 0, 0, 960, 240 }, { 0, 0, 420, 600 } }, { { {}, depths } })[0], 4);
}

TEST (ModulationPictures, JoystickPagesLockedOffCentre)
{
    const auto locked = [] (ModulationPageRig& rig, juce::Component& component)
    {
        auto& page = dynamic_cast<ZelkaDravikJoystickPage&> (component);
        receive (page, { cc (116, 60), cc (118, 40), cc (11, 90) });
        for (const auto& message : nrpn (36, 1, 127, 1))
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
                       sheetsOf (Role::joystick, { { 0, 0, 640, 360 }, { 0, 0, 420, 520 } }, { { {}, locked } })[0], 4);
}
