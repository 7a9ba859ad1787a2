#pragma once

#include "pages/ZelkaDravikPage.h"

/** The global-settings page of the four Zelka and Dravik editors: MIDI settings and the firmware
    versions. Small-layout views: 0 "MIDI", 1 "Settings". */
class ZelkaDravikSettingsPage : public ZelkaDravikViewedPage
{
public:
    ZelkaDravikSettingsPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree);

    /** The instrument's firmware, the latest one, and whether the instrument needs the update. */
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool updateRequired);

    const juce::Label& getFirmwareLabel() const { return firmwareLabel; }

    void resized() override;

private:
    juce::Label firmwareLabel;
};

using ZelkaSettingsSection = ZelkaDravikSettingsPage;
using DravikSettingsSection = ZelkaDravikSettingsPage;
using Dravik5SSettingsSection = ZelkaDravikSettingsPage;
using Zelka5SSettingsSection = ZelkaDravikSettingsPage;
