// The rhythm pages against a simulated rhythm machine on the virtual MIDI ports: a pattern the
// instrument sends reaches the rows (through the state object's step copy), a kit it sends reaches
// the sound pages (through the state object's replay and the frame), and the pages' edits reach the
// instrument on its own channel.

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

/** The rhythm frame handing what it receives to the kit page, as its dispatch does for the
    controllers and program changes. */
class KitRoutingFrame final : public TovinRhythmSection
{
public:
    using TovinRhythmSection::TovinRhythmSection;

    void receiveMidi (const juce::MidiMessage& message, int source) override
    {
        TovinRhythmSection::receiveMidi (message, source);
        if (kitPage != nullptr && (message.isController() || message.isProgramChange()))
            kitPage->setUiVal (message, message.isProgramChange() ? 2 : source);
    }

    UiSection* kitPage = nullptr;
};
} // namespace

TEST (TovinRhythmEndToEnd, AReceivedKitReachesTheSoundPages)
{
    StateObjectRig::StateRig<TovinRhythm> state { 0x66 };
    QVT_Audio_Device_Manager_Plugin audioDevices;
    KitRoutingFrame frame { state.handle, state.device->getState(), audioDevices };
    TovinRhythmParamSection kit { frame };
    frame.kitPage = &kit;
    state.handle->setUiListener (&frame);
    state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });

    // Sound s: level 10 + s, pan 63 - s, sample 8 + s, amplitude decay 100 + s, tune mode STRETCH
    // for sound 2 with tune 56.
    const auto valueAt = [] (int position)
    {
        const int sound = position / 19, slot = position % 19;
        switch (slot)
        {
            case 0: return 10 + sound;
            case 1: return sound == 2 ? 56 : 63;
            case 2: return 63 - sound;
            case 5: return 8 + sound;
            case 16: return 100 + sound;
            case 17: return sound == 2 ? 3 : 1;
            default: return 0;
        }
    };
    state.instrument.sendToHost (SimulatedDumps::rhythmKit (6, valueAt));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return kit.getCurrentKit() == 6; }));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return state.state->kit[7 * 19 + 16] == 107; }));
    pumpPendingMessages();

    for (int sound = 0; sound < 8; ++sound)
    {
        auto& page = kit.getMixer().getChannelPage (sound);
        EXPECT_EQ (page.getBox (TovinRhythmKit::level).getValue(), 10.0 + sound) << sound;
        EXPECT_EQ (page.getBox (TovinRhythmKit::pan).getValue(), -sound) << sound;
        EXPECT_EQ (page.getSample(), 8 + sound) << sound;
        EXPECT_EQ (page.getBox (TovinRhythmKit::ampDecay).getValue(), 100.0 + sound) << sound;
        EXPECT_EQ (page.getTuneLayout(), sound == 2 ? TovinRhythmChannelSection::stretchLayout
                                                    : TovinRhythmChannelSection::shiftLayout)
            << sound;
        EXPECT_EQ (page.getBox (TovinRhythmKit::tune).getValue(), sound == 2 ? 8.0 : 0.0) << sound;
    }
    EXPECT_TRUE (kit.getKitButton (6).getToggleState());
    EXPECT_EQ (TovinSynthRig::takeReceivedBy (state.instrument, *state.handle), std::vector<std::vector<int>> {})
        << "nothing goes back";
}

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
