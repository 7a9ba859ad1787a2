/*
 * Builds the rhythm machine's messages in two forms. The SysEx builders gather header, type and
 * data in a byte array, and finish adds the framing bytes last; store goes through command, the
 * bulk messages through headed. The replay builders return control changes on channel 1 whose
 * order matters, because a track select decides which track the shared controllers after it reach.
 * Data values pass through rhythmDataByte, but type bytes are only cast.
 */
#include "frames/device/TovinRhythmMessages.h"

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"

namespace TovinRhythmMessages
{
namespace
{
constexpr int rhythmModelId = 0x66;
constexpr int patternType = 0x0B;
constexpr int kitType = 0x0D;
constexpr int rhythmLaneBlockType = 0x1C;
constexpr int allLanes = 0x7F;
constexpr int laneParameterIndexAt = 64;
constexpr int laneTrackAt = 68;

juce::uint8 rhythmDataByte (int value) { return (juce::uint8) juce::jlimit (0, (int) QVT_Sysex::maxDataByte, value); }

// Takes the body without its start and end bytes. The message copies the data, so the array may go
// when this returns.
juce::MidiMessage finish (juce::Array<juce::uint8> body)
{
    body.insert (0, 0xF0);
    body.add (0xF7);
    return { body.getRawDataPointer(), body.size() };
}

juce::Array<juce::uint8> headed (int type, int second)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, rhythmModelId);
    body.add ((juce::uint8) type);
    body.add (rhythmDataByte (second));
    return body;
}

juce::MidiMessage rhythmControlChange (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (1, controller, rhythmDataByte (value));
}
} // namespace

juce::MidiMessage command (int type, const juce::Array<int>& data)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, rhythmModelId);
    body.add ((juce::uint8) type);
    for (const auto value : data)
        body.add (rhythmDataByte (value));
    return finish (std::move (body));
}

juce::MidiMessage command (int type, std::initializer_list<int> data)
{
    // Naming the array type picks the other overload; passing the bare list on would call this
    // function again.
    return command (type, juce::Array<int> (data));
}

std::array<int, 16> nameBytes (const juce::String& name)
{
    std::array<int, 16> bytes {};
    size_t used = 0;
    // A dropped character uses up no place: A, é, b gives the codes of A and b and then 14 zeros.
    for (auto character = name.getCharPointer(); !character.isEmpty() && used < bytes.size(); ++character)
        if (*character >= 1 && *character <= 127)
            bytes[used++] = (int) *character;
    return bytes;
}

juce::MidiMessage store (int type, int slot, const juce::String& name)
{
    juce::Array<int> data { 1, slot };
    for (const int byte : nameBytes (name))
        data.add (byte);
    return command (type, data);
}

juce::MidiMessage pattern (int slot, const TovinRhythm::StepFlags& steps)
{
    auto body = headed (patternType, slot);

    for (const auto& track : steps)
        for (int group = 0; group < TovinRhythm::stepCount; group += 4)
        {
            juce::uint8 packed = 0;
            // Step 0 of the group lands in bit 3 and step 3 in bit 0, so the flags 1, 0, 0, 1 pack
            // to 8 + 1 = 9.
            for (int step = 0; step < 4; ++step)
                if (track[(size_t) (group + step)] != 0)
                    packed |= (juce::uint8) (8 >> step);
            body.add (packed);
        }

    return finish (std::move (body));
}

juce::MidiMessage kit (int slot, const TovinRhythm::Kit& values)
{
    auto body = headed (kitType, slot);
    for (const auto value : values)
        body.add (rhythmDataByte (value));
    return finish (std::move (body));
}

juce::MidiMessage laneBlock (const TovinRhythm::AnimationBlock& block)
{
    auto body = headed (rhythmLaneBlockType, allLanes);
    for (const auto value : block)
        body.add (rhythmDataByte (value));
    return finish (std::move (body));
}

// Uses the same clamp that kit applies on sending, so a kit cut here goes out with its values
// unchanged.
TovinRhythm::Kit clamped (const TovinRhythm::Kit& values)
{
    TovinRhythm::Kit result;
    for (size_t i = 0; i < values.size(); ++i)
        result[i] = rhythmDataByte (values[i]);
    return result;
}

std::vector<juce::MidiMessage> kitReplay (const TovinRhythm::Kit& values, int selectedTrack)
{
    std::vector<juce::MidiMessage> messages;

    for (int sound = 0; sound < TovinRhythmKit::soundCount; ++sound)
    {
        // The select must come before the sound's values, as shared controllers carry no track
        // number. The values lie sound after sound: slot 3 of sound 2 is at 2 * 19 + 3 = 41.
        messages.push_back (rhythmControlChange (selectTrackCc, sound));
        for (int slot = 0; slot < TovinRhythmKit::slotsPerSound; ++slot)
            messages.push_back (rhythmControlChange (TovinRhythmKit::controllerOf (sound, slot),
                                                     values[(size_t) (sound * TovinRhythmKit::slotsPerSound + slot)]));
        messages.push_back (rhythmControlChange (selectTrackCc, selectedTrack));
    }

    return messages;
}

std::vector<juce::MidiMessage> laneFollowUps (const TovinRhythm::AnimationBlock& settings,
                                              const TovinRhythm::Kit& values, int currentTrack)
{
    constexpr int firstSharedController = 70;
    std::vector<juce::MidiMessage> messages;

    for (int lane = 0; lane < TovinRhythm::laneCount; ++lane)
    {
        // A damaged file or block can name any byte here; out of range, the sums below would reach
        // another track's controllers, the all-tracks select or controller numbers past 127.
        const int index = settings[(size_t) (laneParameterIndexAt + lane)];
        const int track = settings[(size_t) (laneTrackAt + lane)];
        if (index >= (int) std::size (laneParameterControllers) || track >= TovinRhythm::trackCount)
            continue;

        const int base = laneParameterControllers[index];

        // Controllers from 70 up are shared by the tracks and need a select first: index 7 on
        // track 3 sends select 3, then controller 72. Lower ones have a number per track: index 1
        // on track 3 sends controller 17 + 3 = 20 alone.
        if (base >= firstSharedController)
        {
            messages.push_back (rhythmControlChange (selectTrackCc, track));
            messages.push_back (rhythmControlChange (base, TovinRhythm::getKitValueForCc (values, base, track)));
        }
        else
        {
            messages.push_back (
                rhythmControlChange (base + track, TovinRhythm::getKitValueForCc (values, base + track, track)));
        }
    }

    // Sent even if every lane was skipped. Without it, the selects above would leave a lane's
    // track selected.
    messages.push_back (rhythmControlChange (selectTrackCc, currentTrack));
    return messages;
}
} // namespace TovinRhythmMessages
