#pragma once

#include "pages/ZelkaDravikPage.h"

#include <array>

/** The modulation matrix page: eight routing slots, each with its enable button. */
class ZelkaDravikModPage : public ZelkaDravikPage
{
public:
    ZelkaDravikModPage (ZelkaDravikFrame& frame, int deviceIndex);

    /** Every slot on, without notification (a new patch starts with all slots in use). */
    void enableAllSlots();

    juce::ToggleButton& getSlotButton (int slot) { return slotButtons[(size_t) slot]; }

    void resized() override;

    static constexpr int slotCount = 8;

private:
    std::array<juce::ToggleButton, slotCount> slotButtons;
};

class ZelkaDravikDepthPage : public ZelkaDravikPage
{
public:
    ZelkaDravikDepthPage (ZelkaDravikFrame& frame, int deviceIndex)
        : ZelkaDravikPage (frame, deviceIndex, {}, "Depth")
    {
    }
};

/** The joystick page, with its lock button ("XYLock" on the 8-voice models, "Lock" on the 5S) and,
    on the Dravik 8, the settings panel the frame shows beside it. */
class ZelkaDravikJoystickPage : public ZelkaDravikPage
{
public:
    ZelkaDravikJoystickPage (ZelkaDravikFrame& frame, int deviceIndex, const juce::String& lockName);

    juce::ToggleButton& getLockButton() { return lockButton; }
    juce::Component& getSettingsPanel() { return settingsPanel; }

    void resized() override;

private:
    juce::ToggleButton lockButton;
    juce::Component settingsPanel;
};

using ZelkaModSection = ZelkaDravikModPage;
using DravikModSection = ZelkaDravikModPage;
using Dravik5SModSection = ZelkaDravikModPage;
using Zelka5SModSection = ZelkaDravikModPage;
using ZelkaDepthSection = ZelkaDravikDepthPage;
using DravikDepthSection = ZelkaDravikDepthPage;
using Dravik5SDepthSection = ZelkaDravikDepthPage;
using Zelka5SDepthSection = ZelkaDravikDepthPage;
using ZelkaJoystickSection = ZelkaDravikJoystickPage;
using DravikJoystickSection = ZelkaDravikJoystickPage;
using Dravik5SJoystickSection = ZelkaDravikJoystickPage;
using Zelka5SJoystickSection = ZelkaDravikJoystickPage;
