/*
 * Builds the messages of a save by handing a type and its data bytes to
 * TovinRhythmMessages::command(); a request carries the save mode ahead of the slot.
 */
#include "rhythm/TovinRhythmSaveMessages.h"

#include "frames/device/TovinRhythmMessages.h"

namespace TovinRhythmSaveMessages
{
namespace
{
constexpr int saveMode = 0x02;
constexpr int ledAnimationType = 0x06;
} // namespace

juce::MidiMessage saveRequest (int type, int slot) { return TovinRhythmMessages::command (type, { saveMode, slot }); }

juce::MidiMessage saveAnimation() { return TovinRhythmMessages::command (ledAnimationType, { 0x1A, 0x32, 0x05 }); }
} // namespace TovinRhythmSaveMessages
