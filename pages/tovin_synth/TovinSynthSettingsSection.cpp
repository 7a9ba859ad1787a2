/*
 * Shows a title and two status lines, for the MIDI channel and the firmware. Both lines start with
 * a dash and are rewritten whole when the frame's values are passed in, without notifying label
 * listeners.
 */
#include "pages/tovin_synth/TovinSynthSettingsSection.h"

#include "frames/device/TovinSynthRouting.h"

TovinSynthSettingsSection::TovinSynthSettingsSection (TovinSynthSection& frame, int number, juce::ValueTree)
    : TovinSynthPage (frame, number, TovinSynthRouting::liveSource, "TovinSynthSettingsSection")
{
    addCaption (titleLabel, "SETUP", titleColour);
    addCaption (channelLabel, "MIDI CHANNEL -", pageColour);
    addCaption (firmwareLabel, "FIRMWARE -", pageColour);
}

TovinSynthSettingsSection::~TovinSynthSettingsSection() = default;

void TovinSynthSettingsSection::showMidiChannel (int channel)
{
    channelLabel.setText ("MIDI CHANNEL " + juce::String (channel), juce::dontSendNotification);
}

void TovinSynthSettingsSection::setFirmwareVersions (const juce::String& current, const juce::String& latest,
                                                     int newerAvailable)
{
    // With current "1.2" and latest "1.3", a non-zero flag gives "FIRMWARE 1.2, NEWER: 1.3"; zero
    // puts "LATEST: " there instead. The versions aren't compared here.
    firmwareLabel.setText ("FIRMWARE " + current + (newerAvailable != 0 ? ", NEWER: " : ", LATEST: ") + latest,
                           juce::dontSendNotification);
}

void TovinSynthSettingsSection::resized()
{
    // Each line takes an eighth of the height, so at 400 they end at 50, 100 and 150 and the rest
    // stays empty.
    const auto w = getWidth(), h = getHeight();
    placeBetween (titleLabel, 0, 0, w, h / 8.0);
    placeBetween (channelLabel, 0, h / 8.0, w, h / 4.0);
    placeBetween (firmwareLabel, 0, h / 4.0, w, 3 * h / 8.0);
    for (auto* label : { &titleLabel, &channelLabel, &firmwareLabel })
        fitCaption (*label);
}
