#include "pages/settings/ZelkaDravikSettingsPages.h"

ZelkaDravikSettingsPage::ZelkaDravikSettingsPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree tree)
    : ZelkaDravikViewedPage (frame, deviceIndex, std::move (tree), "Settings")
{
    firmwareLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (firmwareLabel);
}

void ZelkaDravikSettingsPage::setFirmwareVersions (const juce::String& current, const juce::String& latest,
                                                   bool updateRequired)
{
    firmwareLabel.setText ("Firmware " + current + (updateRequired ? ", update available: " + latest : ", up to date"),
                           juce::dontSendNotification);
}

void ZelkaDravikSettingsPage::resized()
{
    firmwareLabel.setBounds (getLocalBounds().reduced (6).removeFromBottom (28));
}
