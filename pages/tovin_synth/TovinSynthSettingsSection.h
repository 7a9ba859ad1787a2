#pragma once

#include "pages/tovin_synth/TovinSynthPage.h"

/** The settings page of the first Tovin synthesizer, over the whole frame while SETUP is on: for
    now it shows the instrument's MIDI channel and its firmware against the latest. */
class TovinSynthSettingsSection : public TovinSynthPage
{
public:
    /** The device tree holds the settings the page will edit; it shows none of them yet. */
    TovinSynthSettingsSection (TovinSynthSection& frame, int deviceNumber, juce::ValueTree deviceTree);
    ~TovinSynthSettingsSection() override;

    void setUiVal (const juce::MidiMessage&, int) override {}

    /** The channel the instrument reported (SysEx type 0x0A). */
    void showMidiChannel (int channel);
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, int newerAvailable);

    juce::String getMidiChannelText() const { return channelLabel.getText(); }
    juce::String getFirmwareText() const { return firmwareLabel.getText(); }

    void resized() override;

private:
    juce::Label titleLabel, channelLabel, firmwareLabel;
};
