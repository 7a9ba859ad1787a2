// The rhythm pages against a simulated rhythm machine on the virtual MIDI ports: a pattern the
// instrument sends reaches the rows (through the state object's step copy), and the pages' edits
// reach the instrument on its own channel.

#include "rhythm/TovinRhythmParamSection.h"
#include "rhythm/TovinRhythmPatternSection.h"
#include "support/gui/TovinRhythmPageRig.h"
#include "support/models/SimulatedDumps.h"

using Received = std::vector<std::vector<int>>;

namespace
{
struct EndToEndRig : TovinRhythmLibraryRig
{
    EndToEndRig()
    {
        pattern.setSize (1100, 660);
        pattern.resized();
        kit.setSize (1100, 660);
        kit.resized();
    }

    /** The instrument sends the message; true once `arrived` holds. */
    bool fromInstrument (const juce::MidiMessage& message, const std::function<bool()>& arrived)
    {
        state.instrument.sendToHost (message);
        return pumpMessagesUntil (arrived);
    }

    TovinRhythmPatternSection pattern { frame, *library };
    TovinRhythmParamSection kit { frame };
};
} // namespace

TEST (TovinRhythmEndToEnd, AReceivedPatternReachesTheRowsOfTheDataSetInUse)
{
    EndToEndRig rig;
    SimulatedDumps::RhythmSteps steps {};
    steps[0][0] = steps[3][7] = steps[7][15] = true;
    ASSERT_TRUE (rig.fromInstrument (SimulatedDumps::rhythmPattern (4, steps),
                                     [&rig] { return rig.rhythm().currentPattern == 4; }));

    for (const bool second : { false, true })
    {
        rig.rhythm().secondSet = second;
        rig.pattern.refreshRowsFromDevice();
        for (int track = 0; track < 8; ++track)
            for (int step = 0; step < 16; ++step)
                EXPECT_EQ (rig.pattern.getRow (track).getStepButton (step).getToggleState(), steps[(size_t) track][(size_t) step])
                    << track << "/" << step << (second ? " second set" : " first set");
    }
    EXPECT_TRUE (rig.frame.takeSent().empty());
}

TEST (TovinRhythmEndToEnd, ThePagesEditsReachTheInstrumentOnItsChannel)
{
    EndToEndRig rig;
    rig.state.handle->midiChannel = 10;

    pressStep (rig.pattern.getRow (2), 6);
    releaseStep (rig.pattern.getRow (2), 6);
    clickOn (rig.kit.getKitButton (5));
    clickOn (rig.kit.getMixer().getTrackButton (3));
    rig.kit.getMixer().getChannelPage (3).getBox (TovinRhythmKit::ampDecay).setValue (12.0, juce::sendNotificationSync);

    EXPECT_EQ (rig.takeReceived(), (Received { { 0xB9, 104, 70 }, { 0xC9, 5 }, { 0xB9, 95, 3 }, { 0xB9, 81, 12 } }));
    EXPECT_EQ (rig.rhythm().kit[3 * 19 + 16], 12) << "the frame keeps the kit image of what it sends";
}
