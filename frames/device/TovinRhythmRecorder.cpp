/*
 * Writes control changes into the kit, steps and current track of a Target. Step switches and
 * track selects are handled first and return; what remains is treated as a kit value, for one
 * track or for all sounds, depending on the last selectTrack. The recorder's own selection is
 * separate from the target's current track, and record changes only the latter.
 */
#include "frames/device/TovinRhythmRecorder.h"
#include "frames/device/TovinRhythmMessages.h"

namespace
{
using TovinRhythmMessages::firstStepCc, TovinRhythmMessages::selectTrackCc;
constexpr int allTracksValue = 127;
constexpr int firstSharedCc = 70;
constexpr int lastSharedCc = 83;
constexpr int stepOnBit = 0x40;

/** The first CC of the per-sound group a controller belongs to, or 0 for one outside the groups. */
int perSoundGroupOf (int controller)
{
    for (const int base : { 9, 17, 25, 44, 52 })
        if (controller >= base && controller < base + TovinRhythmKit::soundCount)
            return base;
    return 0;
}

juce::MidiMessage cc (int controller, int value) { return juce::MidiMessage::controllerEvent (1, controller, value); }
} // namespace

TovinRhythmRecorder::Target TovinRhythmRecorder::Target::of (TovinRhythm& state)
{
    return { state.kit, state.isSecondSet() ? state.secondSteps : state.steps, state.selectedTrack };
}

void TovinRhythmRecorder::record (const juce::MidiMessage& controlChange, Target target) const
{
    if (!controlChange.isController())
        return;

    const int controller = controlChange.getControllerNumber();
    const int value = controlChange.getControllerValue();

    if (controller >= firstStepCc && controller < firstStepCc + TovinRhythm::trackCount)
    {
        // The low four bits pick the step and bit 6 its state: controller 104 with value 0x43
        // turns on step 3 of track 2, and 0x03 turns it off.
        target.steps[(size_t) (controller - firstStepCc)][(size_t) (value & 0x0F)] = (value & stepOnBit) != 0 ? 1 : 0;
        return;
    }

    if (controller == selectTrackCc)
    {
        target.currentTrack = (juce::uint8) value;
        return;
    }

    if (allTracks)
        recordForAllTracks (controller, value, target.kit);
    else
        TovinRhythm::setKitValueFromCc (target.kit, controlChange, selectedTrack);
}

void TovinRhythmRecorder::recordForAllTracks (int controller, int value, TovinRhythm::Kit& kit) const
{
    if (controller >= firstSharedCc && controller <= lastSharedCc)
    {
        for (int sound = 0; sound < TovinRhythmKit::soundCount; ++sound)
            TovinRhythm::setKitValueFromCc (kit, cc (controller, value), sound);
        return;
    }

    // Controller 19 belongs to the group at 17, so sound 0 gets the value as controller 17, sound
    // 1 as 18, and so on.
    if (const int base = perSoundGroupOf (controller); base != 0)
    {
        for (int sound = 0; sound < TovinRhythmKit::soundCount; ++sound)
            TovinRhythm::setKitValueFromCc (kit, cc (base + sound, value), sound);
        return;
    }

    TovinRhythm::setKitValueFromCc (kit, cc (controller, value), selectedTrack);
}

void TovinRhythmRecorder::selectTrack (int value)
{
    if (value >= 0 && value < TovinRhythm::trackCount)
    {
        selectedTrack = value;
        allTracks = false;
    }
    else if (value == allTracksValue)
    {
        // selectedTrack is kept, since recordForAllTracks still uses it for controllers outside
        // the shared range and the per-sound groups.
        allTracks = true;
    }
}
