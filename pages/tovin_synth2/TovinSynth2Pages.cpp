/*
 * Lets the live page pick scale names out of incoming SysEx and pass them to the frame, after the
 * base class has handled the message.
 */
#include "pages/tovin_synth2/TovinSynth2Pages.h"

#include "frames/TovinWendraFrames.h"
#include "frames/device/TovinWendraFrameRules.h"

void TovinSynth2LiveSection::setUiVal (const juce::MidiMessage& message, int source)
{
    TovinWendraPageOf::setUiVal (message, source);

    constexpr int scaleAssignmentType = 0x24;
    // The size test must come before byte 5 is read.
    if (!message.isSysEx() || message.getRawDataSize() <= 5 || message.getRawData()[5] != scaleAssignmentType)
        return;

    auto names = TovinWendraFrameRules::assignedScaleNames (message.getRawData(), message.getRawDataSize());
    if (names.isEmpty())
        return;

    // "Custom" takes index 0, so the first assigned name moves to index 1.
    names.insert (0, "Custom");
    frame.setScaleNames (names);
}
