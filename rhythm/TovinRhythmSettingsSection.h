#pragma once

#include "pages/settings/FirmwarePanel.h"
#include "rhythm/TovinRhythmPage.h"

#include <array>

/** The setup page ("SETUP"): the firmware panel, the MIDI channel and four global settings, each a
    row of radio buttons. A click sends its setting at once (code 32); a report of the instrument
    moves the buttons without sending. The page requests nothing: until the instrument reports,
    the buttons show their start states. */
class TovinRhythmSettingsSection : public TovinRhythmPage, private juce::Button::Listener
{
public:
    enum class Setting
    {
        sync,
        dynamics,
        metronome,
        touchpad
    };
    static constexpr int settingCount = 4;
    static constexpr int channelCount = 16;

    TovinRhythmSettingsSection (TovinRhythmSection& frame, int deviceNumber, juce::ValueTree deviceTree);
    ~TovinRhythmSettingsSection() override;

    /** CC 113, 114 and 126 and the channel (0x0A) and touchpad (0x1E) reports. */
    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** The firmware on the instrument, the newest known, and whether that one is newer. */
    void setFirmwareVersions (const juce::String& current, const juce::String& latest, bool newerAvailable);

    /** Button `index` of a setting's row: "OFF" first. */
    juce::TextButton& getChoice (Setting setting, int index);
    /** The index of the setting's button that is on, -1 while none is. */
    int getChosen (Setting setting) const;

    /** Button `index` (0 to 15) stands for channel index + 1. */
    juce::TextButton& getChannelButton (int index) { return channelButtons[(size_t) index]; }
    FirmwarePanel& getFirmwarePanel() { return firmware; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct Row
    {
        juce::Label caption;
        juce::OwnedArray<juce::TextButton> buttons;
    };

    void buttonClicked (juce::Button*) override;
    void settingClicked (Setting setting, int index, bool on);
    void setMidiChannel (int channel);
    void show (Setting setting, int index);
    void send (const juce::MidiMessage& message);
    Row& rowOf (Setting setting) { return rows[(size_t) setting]; }
    void layOutSmall();
    void layOutNormal();

    juce::ValueTree discovery;
    juce::Label title, updateCaption, channelCaption;
    FirmwarePanel firmware;
    std::array<juce::TextButton, channelCount> channelButtons;
    std::array<Row, settingCount> rows;
};
