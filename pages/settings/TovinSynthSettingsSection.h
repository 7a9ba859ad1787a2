#pragma once

#include "pages/TovinSynthPage.h"
#include "pages/settings/FirmwarePanel.h"

#include <array>

/** The settings page of the first Tovin synthesizer, over the whole frame while SETUP is on: the
    firmware panel and sixteen radio buttons for the MIDI channel. A chosen channel goes to the
    instrument, the device handle and the `Discovery` tree, or, in chain mode, to every unit of the
    chain. The page requests nothing; it shows the channel the instrument reports and, on CC 119,
    the chain's. */
class TovinSynthSettingsSection : public TovinSynthPage, private juce::Button::Listener
{
public:
    TovinSynthSettingsSection (TovinSynthSection& frame, int deviceNumber, juce::ValueTree deviceTree);
    ~TovinSynthSettingsSection() override;

    /** CC 119, from any source: a value above 0 enables the firmware controls, 0 disables them;
        then the buttons show the chain's channel. Everything else is ignored. */
    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Turns the button of channel 1 to 16 on, without sending; other values change nothing. */
    void showMidiChannel (int channel);
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable);

    /** Button `index` (0 to 15) stands for channel index + 1. */
    juce::TextButton& getChannelButton (int index) { return channelButtons[(size_t) index]; }
    /** The channel whose button is on, 0 while none is. */
    int getShownChannel() const;
    FirmwarePanel& getFirmwarePanel() { return firmware; }
    juce::Label& getUpdateCaption() { return updateCaption; }
    juce::Label& getChannelCaption() { return channelCaption; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int channelCommand = 0x0A;

private:
    void buttonClicked (juce::Button*) override;
    void setMidiChannel (int channel);
    void setFirmwareControlsEnabled (bool enabled);

    juce::ValueTree deviceTree, discovery;
    juce::Label titleLabel, updateCaption, channelCaption;
    FirmwarePanel firmware;
    std::array<juce::TextButton, 16> channelButtons;
};
