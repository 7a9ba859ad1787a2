// The device selector and the plug-in header strip on a real plug-in manager: what the list offers
// in each state of the stubs, what picking writes, the filter toggles following their flags both
// ways, and PNG renders of the strip (temporary folder, "vaz_plugin/") for a person to look at.

#include "PluginRig.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "app/plugin/Velto_Tab_Plugin_Bar.h"
#include "support/gui/AppLookAndFeel.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"

using namespace plugin_test;

namespace
{
/** The list as the user sees it: "<id> <text>", with "(greyed)" for disabled items. */
std::vector<juce::String> listOf (QVT_Device_Selector& selector)
{
    std::vector<juce::String> items;
    for (juce::PopupMenu::MenuItemIterator it (*selector.getBox().getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back (juce::String (item.itemID) + " " + item.text + (item.isEnabled ? "" : " (greyed)"));
    }
    return items;
}

/** Picks the list item with this identifier, as a click in the open list does. */
void pick (QVT_Device_Selector& selector, int itemId)
{
    for (juce::PopupMenu::MenuItemIterator it (*selector.getBox().getRootMenu()); it.next();)
        if (it.getItem().itemID == itemId && it.getItem().action)
            return it.getItem().action();
    ADD_FAILURE() << "no item " << itemId;
}

/** The selector's list drawn by the look-and-feel, one entry under the other, as its menu shows it. */
juce::Image renderList (QVT_Device_Selector& selector)
{
    auto& lookAndFeel = selector.getLookAndFeel();
    const auto width = selector.getWidth();
    std::vector<std::pair<juce::PopupMenu::Item, int>> rows;
    int height = 0;

    for (juce::PopupMenu::MenuItemIterator it (*selector.getBox().getRootMenu()); it.next();)
    {
        int idealWidth = 0, idealHeight = 0;
        lookAndFeel.getIdealPopupMenuItemSize (it.getItem().text, false, selector.getHeight(), idealWidth, idealHeight);
        rows.emplace_back (it.getItem(), idealHeight);
        height += idealHeight;
    }

    juce::Image image (juce::Image::ARGB, width, juce::jmax (1, height), true);
    juce::Graphics g (image);
    lookAndFeel.drawPopupMenuBackground (g, width, height);

    int y = 0;
    for (const auto& [item, rowHeight] : rows)
    {
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, rowHeight }, false, item.isEnabled, false,
                                       item.itemID == selector.getBox().getSelectedId(), false, item.text, {}, nullptr,
                                       nullptr);
        y += rowHeight;
    }
    return image;
}

void writePluginPicture (const juce::Image& image, const juce::String& name)
{
    Pictures::writeForReview (image, "vaz_plugin", name);
}

void writePluginPicture (juce::Component& component, const juce::String& name)
{
    writePluginPicture (snapshotOf (component), name);
}

/** The strip as it sits in the editor's 50-pixel header, right of the menu button. */
struct StripOnBackground : juce::Component
{
    explicit StripOnBackground (QVT_Velto_Device_Manager& manager)
        : strip (manager)
    {
        addAndMakeVisible (strip);
        setSize (1390, 50);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    }
    void resized() override { strip.setBounds (getLocalBounds()); }

    Velto_Tab_Plugin_Bar strip;
};
} // namespace

using DeviceSelectorTest = PluginRig;

TEST_F (DeviceSelectorTest, TheListShowsEveryStubsStateAndPickingWritesOnlySelected)
{
    auto processor = makeProcessor();
    QVT_Device_Selector selector (processor->manager->getStateTree());
    EXPECT_TRUE (listOf (selector).empty());
    EXPECT_EQ (selector.getBox().getTextWhenNothingSelected(), "No device selected");
    EXPECT_EQ (selector.getBox().getTextWhenNoChoicesAvailable(), "No devices connected");

    auto dravik = plugIn (25);
    scan();
    ports.busy = true; // the Wendra's ports are held by another program
    auto wendra = plugIn (120);
    scan();
    ports.busy = false;
    EXPECT_EQ (listOf (selector),
               (std::vector<juce::String> { "1 DRAVIK8 [Available]", "2 Wendra Synth [Unavailable] (greyed)" }));

    pick (selector, 1);
    ASSERT_TRUE (waitUntilRunning (*processor));
    EXPECT_EQ (listOf (selector), (std::vector<juce::String> { "-1 Disconnect", "1 DRAVIK8 [Connected]",
                                                               "2 Wendra Synth [Unavailable] (greyed)" }));
    EXPECT_EQ (selector.getBox().getText(), "DRAVIK8 [Connected]");

    // Unplugged, the chosen instrument stays first, greyed; the Wendra's ports still show.
    dravik->withdraw();
    scan();
    EXPECT_EQ (listOf (selector), (std::vector<juce::String> { "-1 Disconnect", "1 DRAVIK8 [Disconnected] (greyed)",
                                                               "2 Wendra Synth [Unavailable] (greyed)" }));

    pick (selector, -1);
    EXPECT_EQ (stubs (*processor).getChild (0)["Selected"].toString(), "False");
    EXPECT_FALSE (selector.getSelectedStub().isValid());
    EXPECT_EQ (listOf (selector), (std::vector<juce::String> { "2 Wendra Synth [Unavailable] (greyed)" }));
}

TEST_F (DeviceSelectorTest, AChosenStubWithoutADeviceIsNeverShownConnected)
{
    auto processor = makeProcessor();
    QVT_Device_Selector selector (processor->manager->getStateTree());
    auto dravik = plugIn (25);
    ports.busy = true;
    scan();

    stubs (*processor).getChild (0).setProperty ("Selected", "True", nullptr);
    EXPECT_EQ (devices (*processor).getNumChildren(), 0);
    EXPECT_EQ (selector.getBox().getText(), "DRAVIK8 [Unavailable]");

    // Reconnected once the ports are free; a project saved now waits for it, loading, elsewhere.
    ports.busy = false;
    processor->manager->getStateTree().setProperty ("Refresh", "True", nullptr);
    ASSERT_TRUE (waitUntilRunning (*processor));
    EXPECT_EQ (selector.getBox().getText(), "DRAVIK8 [Connected]");

    juce::MemoryBlock project;
    processor->getStateInformation (project);
    auto restoring = makeProcessor();
    QVT_Device_Selector restoringSelector (restoring->manager->getStateTree());
    restoring->setStateInformation (project.getData(), (int) project.getSize());
    EXPECT_EQ (restoringSelector.getBox().getText(), "DRAVIK8 [Loading - Please ensure connection]");
}

TEST_F (DeviceSelectorTest, FilterTogglesShowAndSwitchTheFlagsAndFollowChangesMadeElsewhere)
{
    auto processor = makeProcessor();
    Velto_Tab_Plugin_Bar strip (*processor->manager, rig.clock);
    strip.setSize (1390, 50);

    juce::StringArray texts;
    for (int i = 0; i < strip.getNumFilterButtons(); ++i)
        texts.add (strip.getFilterButton (i).getButtonText());
    EXPECT_EQ (texts.joinIntoString (", "), "Clock: Blocked, Transport: Sending, Notes: Sending, PatchCCs: Sending, "
                                            "PerformanceCCs: Sending, Program: Sending, Aftertouch: Sending, "
                                            "Pitchbend: Sending");

    auto& notes = strip.getFilterButton (2);
    notes.triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (filters (*processor)["Notes"].toString(), "True");
    EXPECT_EQ (notes.getButtonText(), "Notes: Blocked");
    EXPECT_FALSE (notes.getToggleState());

    // A host restoring its project while the editor is open.
    filters (*processor).setProperty ("Notes", "False", nullptr);
    EXPECT_EQ (notes.getButtonText(), "Notes: Sending");
    EXPECT_TRUE (notes.getToggleState());

    // Two toggles per column right of the selector, which takes 7 of the 19 columns, to the strip's end.
    const auto clock = strip.getFilterButton (0).getBounds(), transport = strip.getFilterButton (1).getBounds(),
               pitchbend = strip.getFilterButton (7).getBounds();
    EXPECT_EQ (strip.getDeviceSelector().getBounds(), juce::Rectangle<int> (0, 0, 1390 * 7 / 19, 50));
    EXPECT_EQ (clock.getX(), transport.getX());
    EXPECT_LT (clock.getY(), transport.getY());
    EXPECT_EQ (pitchbend.getRight(), 1390) << "the toggles run to the strip's end, leaving no empty block";
}

TEST_F (DeviceSelectorTest, RendersTheStripWithAndWithoutAChosenInstrument)
{
    const ScopedGlobalLookAndFeel lookAndFeel;
    auto processor = makeProcessor();
    StripOnBackground view (*processor->manager);
    writePluginPicture (view, "plugin_strip_nothing_chosen");

    auto dravik = plugIn (25);
    auto wendra = plugIn (120);
    scan();
    ports.busy = true;
    auto zelka = plugIn (24);
    scan();
    ports.busy = false;
    ASSERT_TRUE (choose (*processor, stubs (*processor).getChild (0)));
    filters (*processor).setProperty ("Notes", "True", nullptr);
    pumpPendingMessages();
    writePluginPicture (view, "plugin_strip_dravik_chosen");
    writePluginPicture (renderList (view.strip.getDeviceSelector()), "plugin_device_list");

    EXPECT_EQ (view.strip.getDeviceSelector().getBox().getText(), "DRAVIK8 [Connected]");
}

TEST_F (DeviceSelectorTest, TheStripReadsInOneTypeSizeAtEveryWindowWidth)
{
    // The strip fills the editor's header right of its 50-pixel menu button, from the smallest
    // window to the largest; each toggle reads whole in either state, all in one size with the
    // selector's text.
    const ScopedGlobalLookAndFeel lookAndFeel;
    auto processor = makeProcessor();
    StripOnBackground view (*processor->manager);
    for (const auto width : { 720, 900, 1080, 1152, 1227, 1440, 1920 })
        for (const auto blocked : { false, true })
        {
            for (const auto* name : { "Clock", "PerformanceCCs", "Aftertouch" })
                filters (*processor).setProperty (name, blocked ? "True" : "False", nullptr);
            view.setSize (width - 50, 50);
            const auto where = "plug-in strip " + juce::String (width) + (blocked ? " blocked" : " sending");
            LayoutCheck::expectSoundLayout (view, where);

            auto& strip = view.strip;
            std::vector<std::pair<juce::String, LayoutCheck::DrawnSize>> sizes;
            for (int i = 0; i < strip.getNumFilterButtons(); ++i)
                if (const auto size = LayoutCheck::drawnTextSizeOf (strip.getFilterButton (i)))
                    sizes.push_back ({ strip.getFilterButton (i).getButtonText(), *size });
            // The selector's text: its prompt, which the box draws, or the chosen instrument in its label.
            auto& box = strip.getDeviceSelector().getBox();
            auto selectorPainters = box.getChildren();
            selectorPainters.add (&box);
            for (auto* painter : selectorPainters)
                if (const auto size = LayoutCheck::drawnTextSizeOf (*painter))
                    sizes.push_back ({ "the selector", *size });
            ASSERT_EQ (sizes.size(), (size_t) strip.getNumFilterButtons() + 1) << where;
            for (const auto& [text, size] : sizes)
                EXPECT_TRUE (std::abs (size.height - sizes.front().second.height) < 0.05f &&
                             std::abs (size.horizontalScale - 1.0f) < 0.01f)
                    << where << ": \"" << text << "\" at " << size.height << " px, squeezed to " << size.horizontalScale
                    << "; \"" << sizes.front().first << "\" at " << sizes.front().second.height << " px";
        }
    writePluginPicture (view, "plugin_strip_1920");
    view.setSize (670, 50);
    writePluginPicture (view, "plugin_strip_720");
}
