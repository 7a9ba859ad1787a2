/*
 * Checks how controller messages change a rhythm kit, its step flags and its current track.
 * `RecordedState` owns those three together with the recorder, and each `record` call passes them
 * in and leaves the result there to be read. Some tests call `selectTrack` on the recorder first,
 * because the selection it keeps decides where a later shared kit controller lands.
 */
#include "frames/device/TovinRhythmRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct RecordedState
{
    TovinRhythm::Kit kit {};
    TovinRhythm::StepFlags steps {};
    juce::uint8 currentTrack = 0;
    TovinRhythmRecorder recorder;

    void record (int controller, int value)
    {
        recorder.record (juce::MidiMessage::controllerEvent (1, controller, value), { kit, steps, currentTrack });
    }

    // The kit is flat, with 19 slots per sound: sound 5, slot 10 is entry 5 * 19 + 10 = 105.
    int at (int sound, int slot) const { return kit[(size_t) (sound * 19 + slot)]; }
};
} // namespace

TEST (TovinRhythmRecorder, StepChangesLandInTheirTrackAndStep)
{
    struct Case
    {
        int controller, value, track, step, expected;
    };

    // The controller gives the track, counted from 102, the low four bits of the value give the
    // step, and bit 0x40 switches it on. So 104 with 0x05 clears step 5 of track 2, and 0x7F still
    // means step 15.
    for (const auto& c : { Case { 102, 0x40, 0, 0, 1 }, Case { 109, 0x4F, 7, 15, 1 }, Case { 104, 0x05, 2, 5, 0 },
                           Case { 103, 0x7F, 1, 15, 1 } })
    {
        RecordedState state;
        // Starts from the opposite flag, so a message that changes nothing fails the check.
        state.steps[(size_t) c.track][(size_t) c.step] = (juce::uint8) (1 - c.expected);
        state.record (c.controller, c.value);
        EXPECT_EQ (state.steps[(size_t) c.track][(size_t) c.step], c.expected)
            << "CC " << c.controller << " = " << c.value;
        EXPECT_EQ (state.kit, TovinRhythm::Kit {});
    }
}

TEST (TovinRhythmRecorder, TrackSelectChoosesOneSoundOrAllAndIgnoresOtherValues)
{
    struct Case
    {
        int value, track;
        bool all;
    };

    // Starting from track 2, 127 turns on all tracks but keeps 2 as the selected one, while 8 and
    // 126 change neither.
    for (const auto& c : { Case { 3, 3, false }, Case { 127, 2, true }, Case { 8, 2, false }, Case { 126, 2, false } })
    {
        TovinRhythmRecorder recorder;
        recorder.selectTrack (2);
        recorder.selectTrack (c.value);
        EXPECT_EQ (recorder.getSelectedTrack(), c.track) << "value " << c.value;
        EXPECT_EQ (recorder.isAllTracks(), c.all) << "value " << c.value;
    }

    TovinRhythmRecorder recorder;
    recorder.selectTrack (127);
    recorder.selectTrack (0);
    EXPECT_FALSE (recorder.isAllTracks());
}

TEST (TovinRhythmRecorder, KitValuesGoToTheSelectedSoundOrToAllEight)
{
    struct Case
    {
        const char* name;
        int controller;
        bool allTracks;
        int slot;
        std::vector<int> sounds; // those that get the value
    };

    // Controller 12 reaches sound 3 although sound 5 is selected, since it belongs to that sound.
    // Controller 75 has no sound of its own and follows the selection.
    const Case cases[] = {
        { "own CC of sound 3", 12, false, 0, { 3 } },
        { "shared CC on the selected sound", 75, false, 10, { 5 } },
        { "own CC fans out to the group", 12, true, 0, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "last group fans out", 59, true, 4, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        { "shared CC fans out", 75, true, 10, { 0, 1, 2, 3, 4, 5, 6, 7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RecordedState state;
        state.recorder.selectTrack (5);
        if (c.allTracks)
            state.recorder.selectTrack (127);

        state.record (c.controller, 99);

        for (int sound = 0; sound < 8; ++sound)
        {
            const bool expected = std::find (c.sounds.begin(), c.sounds.end(), sound) != c.sounds.end();
            EXPECT_EQ (state.at (sound, c.slot), expected ? 99 : 0) << "sound " << sound;
        }
    }
}

TEST (TovinRhythmRecorder, TrackSelectIsStoredAndControllersOutsideTheKitChangeNothing)
{
    RecordedState state;
    state.record (95, 6);
    EXPECT_EQ (state.currentTrack, 6);

    for (const int controller : { 0, 7, 36, 60, 84, 119, 125 })
        state.record (controller, 50);
    EXPECT_EQ (state.kit, TovinRhythm::Kit {});
    EXPECT_EQ (state.steps, TovinRhythm::StepFlags {});
}
