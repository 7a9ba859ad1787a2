// The modulation pages of the four models end to end: a device manager finds the simulated
// instrument on virtual ports, the model's tab builds its frame, the instrument's settings dump
// turns MPE on, and the pages' edits reach the instrument on the MPE master channel. A patch dump
// clears the joystick's lock and sends nothing; the one thing a report sends back is the pad let
// go by the instrument's lock-off.

#include "pages/modulation/ZelkaDravikModulationPages.h"
#include "support/gui/ZelkaDravikWireRig.h"
#include "support/models/SimulatedDumps.h"

#include "ModulationPageRig.h"

using namespace ModulationTest;

struct ModulationOnTheWire : ZelkaDravikWireRig, testing::WithParamInterface<int>
{
    /** The instrument sends `message`; the editor has taken it when `isTaken` holds. */
    void fromInstrument (
        const juce::MidiMessage& message, const std::function<bool()>& isTaken = [] { return true; })
    {
        if (hasPorts)
        {
            // It crosses the device's bus on its way in.
            ++injected;
            instrument->sendToHost (message);
            EXPECT_TRUE (instrument->waitUntilRepliesSent());
        }
        else
        {
            // The bus hands the message to the probe too: that is not for the instrument.
            listening = false;
            device->getNetwork().broadcast (nullptr, message);
            listening = true;
        }
        EXPECT_TRUE (pumpMessagesUntil (isTaken));
        pumpPendingMessages();
    }

    /** What reaches the instrument from now until the notices are delivered and the send thread,
        paced on the driven clock, has nothing left. */
    std::vector<Bytes> takeArrivals()
    {
        pumpPendingMessages();
        for (int ms = 0; ms < 400; ++ms)
        {
            rig.clock.advance (1);
            EXPECT_TRUE (
                pumpMessagesUntil ([this] { return received().size() - taken + injected >= onBus.size() - busTaken; }));
        }
        const auto allReceived = received();
        std::vector<Bytes> arrived (allReceived.begin() + (long) taken, allReceived.end());
        taken = allReceived.size();
        busTaken = onBus.size();
        injected = 0;
        return arrived;
    }

    size_t taken = 0, busTaken = 0, injected = 0;
};

TEST_P (ModulationOnTheWire, EditsArriveOnTheMpeMasterChannelAndReportsComeBackOnlyAsThePadLetGo)
{
    const auto modelId = GetParam();
    connectTab (modelId);
    takeArrivals();

    // The instrument's settings: channel 3, MPE on with its master channel 16.
    fromInstrument (SimulatedDumps::zelkaDravikSettings (modelId, 2, 0, 1, 1, 4), [&] { return handle->mpeEnabled; });
    ASSERT_TRUE (handle->mpeEnabled);
    ASSERT_EQ (handle->mpeMasterChannel, 16);
    EXPECT_TRUE (takeArrivals().empty());

    auto& matrix = *dynamic_cast<ZelkaDravikModPage*> (frame->getPage (Role::modulation));
    auto& depths = *dynamic_cast<ZelkaDravikDepthPage*> (frame->getPage (Role::depth));
    auto& joystick = *dynamic_cast<ZelkaDravikJoystickPage*> (frame->getPage (Role::joystick));
    const auto& table = matrix.getRoutingTable();

    const auto lfo1 = table.sourceItemId (0);
    matrix.getSourceMenu (0).setSelectedId (lfo1, juce::sendNotificationSync);
    matrix.getDepthKnob (0).setValue (10.0, juce::sendNotificationSync);
    depths.getKnob (0).setValue (0.0, juce::sendNotificationSync);
    depths.getKnob (0).setValue (1.0, juce::sendNotificationSync);
    joystick.getXSlider().setValue (-5.0, juce::sendNotificationSync);
    joystick.getXSlider().setValue (3.0, juce::sendNotificationSync);
    joystick.getLockButton().setToggleState (true, juce::sendNotificationSync);

    const auto velo = modelId == dravik8 ? 5 : 4;
    const auto expected = joined ({
        { ccBytes (100, 0, 16), ccBytes (88, 73, 16) },
        nrpnBytes (32, 12, 64, velo, 16),
        { ccBytes (117, 5, 16), ccBytes (117, 0, 16), ccBytes (116, 3, 16) },
        nrpnBytes (36, 1, 127, 1, 16),
    });
    const auto arrived = takeArrivals();
    EXPECT_EQ (arrived, expected) << describe (arrived);

    // A patch dump: every slot on, the lock off on the button and the pad, nothing sent.
    matrix.getSlotButton (4).setToggleState (false, juce::dontSendNotification);
    fromInstrument (SimulatedDumps::zelkaDravikPatchDump (modelId, [] (int) { return 0; }),
                    [&] { return matrix.getSlotButton (4).getToggleState(); });
    EXPECT_TRUE (matrix.getSlotButton (4).getToggleState());
    EXPECT_FALSE (joystick.getLockButton().getToggleState());
    EXPECT_FALSE (joystick.getGraph().isLocked());
    EXPECT_TRUE (takeArrivals().empty());

    // The instrument's pad off centre and locked: shown, nothing back. Its lock-off lets the
    // page's pad go, which sends each axis to 0.
    const auto onChannel3 = [] (const juce::MidiMessage& m)
    { return juce::MidiMessage::controllerEvent (3, m.getControllerNumber(), m.getControllerValue()); };
    fromInstrument (onChannel3 (cc (116, 40)), [&] { return joystick.getXSlider().getValue() == 40.0; });
    fromInstrument (onChannel3 (cc (1, 30)), [&] { return joystick.getYSlider().getValue() == 30.0; });
    for (const auto& message : nrpn (36, 1, 127, 1))
        fromInstrument (onChannel3 (message));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return joystick.getGraph().isLocked(); }));
    EXPECT_TRUE (takeArrivals().empty());

    for (const auto& message : nrpn (36, 1, 0, 1))
        fromInstrument (onChannel3 (message));
    EXPECT_TRUE (pumpMessagesUntil ([&] { return !joystick.getGraph().isLocked(); }));
    const auto letGo = takeArrivals();
    EXPECT_EQ (letGo, (Messages { ccBytes (116, 0, 16), ccBytes (1, 0, 16) })) << describe (letGo);

    if (hasPorts)
    {
        EXPECT_TRUE (instrument->takeUnexpected().empty());
    }
}

INSTANTIATE_TEST_SUITE_P (Models, ModulationOnTheWire, testing::ValuesIn (allModels),
                          [] (const auto& model) { return std::string (nameOf (model.param)); });
