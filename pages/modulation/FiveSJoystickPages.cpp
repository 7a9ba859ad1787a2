/*
 * Adds a Z fader and a patch mode selector to the shared joystick page and lays them out around
 * its pad. User changes go out through familySliderChanged, while values from the instrument are
 * set without notification so that they are not sent back. The fader's spring-back does notify, so
 * that the return to 0 counts as a change like a drag. Two small classes at the end supply each
 * model's constants and look.
 */
#include "pages/modulation/FiveSJoystickPages.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/colours/AppColourIds.h"
#include "editor/layout/ProportionalGrid.h"
#include "frames/ZelkaDravikFrames.h"
#include "frames/device/ZelkaDravikControllers.h"

namespace
{
constexpr int modeSelector = 0;
} // namespace

// The position of a name is the mode number sent and received, and the selector's range follows
// from the list's size.
const juce::StringArray FiveSJoystickPage::modeNames { "Global",   "PitchB+Mod", "Mod",
                                                       "Dyn PB+M", "Dyn Mod",    "Classic XY" };

FiveSJoystickPage::FiveSJoystickPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& modelToUse,
                                      ZelkaFamilyLookAndFeel& modelLook)
    : ZelkaDravikJoystickPage (frame, deviceIndex, modelToUse, modelLook)
{
    addAndMakeVisible (zSlider);
    zSlider.setRange (0.0, 127.0, 1.0);
    zSlider.addListener (this);
    zSlider.setValue (0.0, juce::dontSendNotification);
    // The spring-back hangs on the end of the drag, not on value changes, so the fader can rest
    // anywhere while it is held.
    zSlider.onDragEnd = [this] { zReleased(); };

    patchModeSelector.getNameLabel().setText ("Patch Mode", juce::dontSendNotification);
    patchModeSelector.setRange (0.0, modeNames.size() - 1.0, 1.0);
    for (int mode = 0; mode < modeNames.size(); ++mode)
        patchModeSelector.setItemText (mode, modeNames[mode]);
    patchModeSelector.setValueAndText (0.0, juce::dontSendNotification);
    patchModeSelector.addListener (this);
    addAndMakeVisible (patchModeSelector);
}

// Both locks must be on to hold the value. If the fader already stands at 0, setValue changes
// nothing and no notification follows.
void FiveSJoystickPage::zReleased()
{
    if (!(lockButton.getToggleState() && zLockingEnabled))
        zSlider.setValue (0.0, juce::sendNotificationAsync);
}

// Returns true only for this page's own two sliders; false tells the caller that the slider was
// not handled here.
bool FiveSJoystickPage::familySliderChanged (juce::Slider& slider)
{
    if (&slider == &zSlider)
        sendController (ZelkaDravikControllers::Cc::joystickZ, juce::roundToInt (zSlider.getValue()));
    else if (&slider == &patchModeSelector)
        sendSetting (modeSelector, juce::roundToInt (patchModeSelector.getValue()));
    else
        return false;
    return true;
}

// Switching the lock off lets a held Z go at once; switching it on leaves the fader where it is.
void FiveSJoystickPage::lockSwitched (bool on)
{
    if (!on)
        zSlider.setValue (0.0, juce::sendNotificationAsync);
}

// Shows the instrument's mode without notifying the listener, which would send the same setting
// back.
void FiveSJoystickPage::settingReceived (int state)
{
    patchModeSelector.setValueAndText (state, juce::dontSendNotification);
}

void FiveSJoystickPage::controllerReceived (int controller, int value)
{
    if (controller == ZelkaDravikControllers::Cc::joystickZ)
        zSlider.setValue (value, juce::dontSendNotification);
}

// The flag is stored in every case, since zReleased consults it at the next release. Only a change
// to off made outside a dump moves the fader.
void FiveSJoystickPage::zLockingReceived (bool enabled, bool fromSettingsDump)
{
    zLockingEnabled = enabled;
    // The setting itself turned off lets a held Z go; the dump only tells what it is.
    if (!enabled && !fromSettingsDump)
        zSlider.setValue (0.0, juce::sendNotificationAsync);
}

void FiveSJoystickPage::resized()
{
    const auto small = layoutHelper.isSmallLayout();
    // Both layouts have 16 columns, but the small one has 36 rows against 10, so row numbers don't
    // carry over between the branches. In the small layout the pad spans columns 2 to 11 and the
    // fader 12 and 13.
    ProportionalGrid grid (16, small ? 36 : 10);
    if (small)
    {
        grid.addComponent (titleLabel, 0, 0, 14, 4);
        grid.addComponent (*graph, 2, 6, 10, 24, true);
        grid.addComponent (zSlider, 12, 6, 2, 24);
        grid.addComponent (lockButton, 1, 32, 4, 2);
        grid.addComponent (rangeSelector, 6, 31, 4, 4);
        grid.addComponent (patchModeSelector, 11, 31, 4, 4);
    }
    else
    {
        grid.addComponent (titleLabel, 1, 0, 2, 1);
        grid.addComponent (*graph, 2, 1, 7, 8, true);
        grid.addComponent (zSlider, 10, 1, 1, 8);
        grid.addComponent (lockButton, 12, 1, 3, 1);
        grid.addComponent (rangeSelector, 12, 7, 3, 2);
        grid.addComponent (patchModeSelector, 12, 4, 3, 2);
    }
    auto area = getLocalBounds();
    // Must run before the fader is resized at the end, because that step copies the pad's final
    // top and height.
    grid.performLayout (area);

    if (small)
        decorateSmallTitle();
    else
        titleLabel.setFont (look.font);

    // The fader stands as tall as the square pad.
    zSlider.setBounds (zSlider.getX(), graph->getY(), zSlider.getWidth(), graph->getHeight());
}

//==============================================================================
namespace
{
// The two models differ in their first value, 0x1b against 0x1a, and their fourth, 127 against 64;
// the rest is the same.
const ZelkaDravikJoystickPage::Model zelka5SJoystick {
    0x1b, 0, 0, 127, "Lock", "XYZ", AppColourIds::frameLineColourId
};
const ZelkaDravikJoystickPage::Model dravik5SJoystick {
    0x1a, 0, 0, 64, "Lock", "XYZ", AppColourIds::frameLineColourId
};
} // namespace

Zelka5SJoystickSection::Zelka5SJoystickSection (ZelkaDravikFrame& frame, int deviceIndex)
    : FiveSJoystickPage (frame, deviceIndex, zelka5SJoystick, TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel)
{
}

Dravik5SJoystickSection::Dravik5SJoystickSection (ZelkaDravikFrame& frame, int deviceIndex)
    : FiveSJoystickPage (frame, deviceIndex, dravik5SJoystick, TovinAppLayoutHelper::getInstance()->dravikLookAndFeel)
{
}
