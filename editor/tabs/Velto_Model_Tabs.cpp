/*
 * Gives two of the model tabs one menu entry each and carries the entries out by writing text
 * properties to value trees. The constructors hang the entry on the tab button, and a click then
 * arrives at a method of the tab. The factory reset passes through a popup before it writes to the
 * device's discovery node; the poly mode switch writes at once, to the device's tree and the
 * manager's. Flags are stored and compared as the texts "True" and "False".
 */
#include "editor/tabs/Velto_Model_Tabs.h"

#include "app/popups/QVT_Info_Popup.h"
#include "app/tabbar/Velto_Tab_Button.h"
#include "core/trees/QVT_Tree_Ids.h"

namespace
{
const juce::String trueText ("True");
const juce::String falseText ("False");

/** The popup's flag argument for the factory-reset confirmation. */
constexpr int factoryResetPopupTag = 1;

/** A menu entry whose action runs only while its tab exists (a menu can outlive its tab). */
template <typename Tab>
juce::PopupMenu::Item menuEntry (const juce::String& text, Tab& tab, void (Tab::*action)())
{
    juce::PopupMenu::Item item (text);
    // Not 0, because JUCE's menus return 0 when nothing was picked.
    item.itemID = -1;
    item.isEnabled = true;
    item.isTicked = false;
    item.action = [safeTab = juce::Component::SafePointer<Tab> (&tab), action]
    {
        if (auto* live = safeTab.getComponent())
            (live->*action)();
    };
    return item;
}
} // namespace

//==============================================================================
const juce::String Velto_TS2_Tab::factoryResetQuestion ("All patches and settings on connected Tovin Synth 2.0 "
                                                        "devices will be erased and restored to factory defaults"
                                                        "\n\nAre you sure?");

Velto_TS2_Tab::Velto_TS2_Tab (juce::ValueTree tree)
    : Velto_Tab (std::move (tree))
{
    getTabButton().addMenuItem (menuEntry (factoryResetText, *this, &Velto_TS2_Tab::confirmFactoryReset));
}

void Velto_TS2_Tab::confirmFactoryReset()
{
    // The overlay owns the popup; linking it to this tab closes it when the tab goes, so the
    // result function never outlives the tab it writes to.
    auto* popup = new QVT_Info_Popup (this, factoryResetPopupTag, {}, factoryResetQuestion, { "Yes", "Cancel" });
    popup->addListener (this);
    popup->onResult = [this] (int index)
    {
        // The index follows the order of the popup's buttons: 0 is "Yes", while "Cancel" at 1
        // leaves the tree as it is.
        if (index == 0)
            getDeviceTree()
                .getChildWithName (QVT_Tree_Ids::discovery)
                .setProperty (QVT_Tree_Ids::factoryReset, trueText, nullptr);
    };
}

//==============================================================================
Velto_TS1_Tab::Velto_TS1_Tab (juce::ValueTree tree)
    : Velto_Tab (std::move (tree))
{
    getTabButton().addMenuItem (menuEntry (polychainText, *this, &Velto_TS1_Tab::togglePolychain));
}

Velto_TS1_Tab::~Velto_TS1_Tab()
{
    // The base class is still whole while this body runs, so the tab's trees can be read here.
    const auto deviceDiscovery = getDeviceTree().getChildWithName (QVT_Tree_Ids::discovery);
    auto manager = getManagerTree();

    if (deviceDiscovery[QVT_Tree_Ids::legacyPolyMaster].toString() == trueText && manager.isValid())
        manager.setProperty (QVT_Tree_Ids::legacyPolyMode, falseText, nullptr);
}

void Velto_TS1_Tab::togglePolychain()
{
    auto manager = getManagerTree();

    if (!manager.isValid())
    {
        juce::Logger::writeToLog ("[Velto_TS1_Tab] No device manager above this device; poly mode unchanged.");
        return;
    }

    // A property not yet set reads as empty text and counts as off: the first click writes "True",
    // the next one "False".
    const auto wasOn = manager[QVT_Tree_Ids::legacyPolyMode].toString() == trueText;

    if (!wasOn)
    {
        // The leader is marked before the mode is switched below. Tree listeners run inside
        // setProperty, so one that reacts to the mode already finds the master flag and the
        // suffix.
        auto device = getDeviceTree();
        device.getChildWithName (QVT_Tree_Ids::discovery)
            .setProperty (QVT_Tree_Ids::legacyPolyMaster, trueText, nullptr);
        device.setProperty (QVT_Tree_Ids::suffix, " poly", nullptr);
    }

    manager.setProperty (QVT_Tree_Ids::legacyPolyMode, wasOn ? falseText : trueText, nullptr);
}
