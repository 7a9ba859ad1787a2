#pragma once

#include "pages/modulation/ZelkaDravikJoystickPage.h"

/** The joystick page of the 5S models: the X/Y pad with a Z fader beside it (CC 11), "Lock",
    "Patch Mode" (the joystick mode, NRPN 36/1 selector 0) and "Range".

    The Z fader springs back to 0 when released unless the page's lock and the instrument's
    "Z Locking" setting (SysEx 0x4D, byte 56 of the settings dump) are both on. */
class FiveSJoystickPage : public ZelkaDravikJoystickPage
{
public:
    static const juce::StringArray modeNames;

    juce::Slider& getZSlider() { return zSlider; }
    ZelkaTextSlider& getPatchModeSelector() { return patchModeSelector; }
    bool isZLockingEnabled() const { return zLockingEnabled; }

    void resized() override;

protected:
    FiveSJoystickPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& modelToUse, ZelkaFamilyLookAndFeel& look);

private:
    void settingReceived (int state) override;
    void controllerReceived (int controller, int value) override;
    void zLockingReceived (bool enabled, bool fromSettingsDump) override;
    bool familySliderChanged (juce::Slider&) override;
    void lockSwitched (bool on) override;
    void zReleased();

    juce::Slider zSlider { juce::Slider::LinearVertical, juce::Slider::NoTextBox };
    ZelkaTextSlider patchModeSelector;
    bool zLockingEnabled = false;
};

class Zelka5SJoystickSection final : public FiveSJoystickPage
{
public:
    Zelka5SJoystickSection (ZelkaDravikFrame& frame, int deviceIndex);
};

class Dravik5SJoystickSection final : public FiveSJoystickPage
{
public:
    Dravik5SJoystickSection (ZelkaDravikFrame& frame, int deviceIndex);
};
