/*
 * Turns button clicks into page visibility. A main-page click switches its group at once through
 * showMainPage, while a tab or tab-menu click only sets tabIndex and tabMenuShown and then calls
 * the frame's resized, whose small-layout pass asks for the chosen tab through showTabPage. Both
 * fields must therefore be set before resized runs. Clicks on the preset choices also make the
 * preset page select its current bank.
 */
#include "frames/ZelkaDravikPageSelector.h"

#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikPageChoices.h"
#include "pages/ZelkaDravikPage.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"

namespace
{
using Role = ZelkaDravikFrameTables::Role;
namespace Choices = ZelkaDravikPageChoices;
} // namespace

ZelkaDravikPageSelector::ZelkaDravikPageSelector (ZelkaDravikFrame& f)
    : frame (f)
    , controls (f.getControls())
    , fiveS (f.getFrameModel().fiveVoice)
{
    for (auto& button : controls.mainPageButtons)
        button->addListener (this);

    for (auto* button : controls.tabButtons)
        button->addListener (this);

    controls.tabMenuButton->addListener (this);
}

ZelkaDravikPageSelector::~ZelkaDravikPageSelector()
{
    // The buttons keep raw listener pointers, so the frame's controls must still exist here.
    for (auto& button : controls.mainPageButtons)
        button->removeListener (this);
    for (auto* button : controls.tabButtons)
        button->removeListener (this);
    controls.tabMenuButton->removeListener (this);
}

void ZelkaDravikPageSelector::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < (int) controls.mainPageButtons.size(); ++i)
    {
        if (button == controls.mainPageButtons[(size_t) i].get())
        {
            showMainPage (i);
            if (i == ZelkaDravikControls::presetManager)
                showPreset();
            return;
        }
    }

    if (button == controls.tabMenuButton.get())
    {
        tabMenuShown = true;
        frame.resized();
        return;
    }

    if (const auto index = controls.tabButtons.indexOf (dynamic_cast<TovinImageTextButton*> (button)); index >= 0)
        tabClicked (index);
}

void ZelkaDravikPageSelector::tabClicked (int index)
{
    tabMenuShown = false;
    tabIndex = index;
    frame.resized();

    if (index == Choices::managerTab (fiveS))
        showPreset();
}

void ZelkaDravikPageSelector::showPreset()
{
    if (auto* page = dynamic_cast<ZelkaDravikPresetPage*> (frame.getPage (Role::preset)))
        page->selectCurrentBank();
}

void ZelkaDravikPageSelector::showMainPage (int index)
{
    auto* settingsPanel = frame.getJoystickSettingsPanel();
    // A role the frame has no page for gives null and is skipped.
    for (const auto role : Choices::switchablePages())
        if (auto* page = frame.getPage (role))
            page->setVisible (false);
    if (settingsPanel != nullptr)
        settingsPanel->setVisible (false);

    for (const auto role : Choices::mainPageGroup (fiveS, index))
    {
        if (auto* page = frame.getPage (role))
            page->setVisible (true);
        // The settings panel has no role of its own here, so it follows the joystick page.
        if (role == Role::joystick && settingsPanel != nullptr)
            settingsPanel->setVisible (true);
    }
}

void ZelkaDravikPageSelector::showTabPage (int index)
{
    for (auto* page : frame.getPagesInOrder())
        page->setVisible (false);

    if (tabMenuShown)
        return;

    for (const auto& [role, view] : Choices::tabPages (fiveS, index))
    {
        auto* page = frame.getPage (role);
        if (page == nullptr)
            continue;

        if (role == Role::sequencer)
        {
            // The sequencer takes its view through its input listener, and its page is shown even
            // when there is none.
            if (auto* sequencer = frame.getSequencerInterface().getInputListener())
                sequencer->setViewMode (view);
        }
        else if (auto* viewed = dynamic_cast<ZelkaDravikViewedPage*> (page); viewed != nullptr && view >= 0)
        {
            // A negative view never gets here and leaves the page's view alone. resized is called
            // directly because a new view need not change the page's bounds, and JUCE lays out by
            // itself only on a size change.
            viewed->setSmallView (view);
            viewed->resized();
        }

        page->setVisible (true);
    }
}
