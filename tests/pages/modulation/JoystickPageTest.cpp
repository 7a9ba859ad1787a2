// The joystick pages of the four models on their real frames: the axes' controllers (with the
// half the axis leaves set back to 0), lock and mode, the range, the Z fader of the 5S models, and
// what the instrument reports shown without being sent back.

#include "ModulationPageRig.h"
#include "pages/modulation/FiveSJoystickPages.h"
#include "support/gui/ControlGestures.h"

using namespace ModulationTest;

namespace
{
struct JoystickRig : ModulationPageRig
{
    explicit JoystickRig (int model)
        : ModulationPageRig (model)
    {
        page.setSize (640, 360);
    }

    ZelkaDravikJoystickPage& page = joystick();
    ZelkaJoystickGraph& graph = page.getGraph();

    void receive (const juce::MidiMessage& message) { page.setUiVal (message, 3); }
    void receiveSetting (int selector, int state)
    {
        for (const auto& message : nrpn (36, 1, state, selector))
            receive (message);
    }
    void click (juce::Button& button) { button.setToggleState (!button.getToggleState(), juce::sendNotificationSync); }

    /** The pointer pressed at a point of the pad given in axis values, dragged to another and let
        go, each step's notices delivered before the next as between a user's moves. */
    void dragPad (juce::Point<int> from, juce::Point<int> to)
    {
        graph.mouseDown (mouseEventAt (graph, padPoint (from)));
        pumpPendingMessages();
        graph.mouseDrag (mouseEventAt (graph, padPoint (to), {}, {}, true));
        pumpPendingMessages();
        graph.mouseUp (mouseEventAt (graph, padPoint (to), {}, {}, true));
        pumpPendingMessages();
    }

    juce::Point<float> padPoint (juce::Point<int> axes) const
    {
        const auto area = graph.getLocalBounds().toFloat().reduced (2.0f);
        return { area.getX() + ((float) axes.x + 127.0f) / 254.0f * area.getWidth(),
                 area.getY() + (127.0f - (float) axes.y) / 254.0f * area.getHeight() };
    }

    juce::Point<int> axes() const
    {
        return { juce::roundToInt (page.getXSlider().getValue()), juce::roundToInt (page.getYSlider().getValue()) };
    }

    static juce::MidiMessage settingsSysEx (int model, int type, std::initializer_list<std::pair<int, int>> bytesAt,
                                            int dataSize)
    {
        std::vector<juce::uint8> body ((size_t) dataSize, 0);
        const juce::uint8 header[] = { 0x00, 0x51, 0x56, (juce::uint8) model, (juce::uint8) type };
        std::copy (std::begin (header), std::end (header), body.begin());
        for (const auto& [index, value] : bytesAt)
            body[(size_t) index - 1] = (juce::uint8) value;
        return juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
    }
};

class EveryJoystick : public testing::TestWithParam<int>
{
};

bool isFiveS (int modelId) { return modelId == zelka5S || modelId == dravik5S; }
} // namespace

TEST_P (EveryJoystick, TheAxesSendTheHalvesTheyStandInAndSetTheHalfTheyLeaveToZero)
{
    struct Case
    {
        const char* what;
        std::vector<juce::Point<int>> steps; // pad values set one after another
        Messages expected;
    };
    const Case cases[] = {
        { "X from -5 straight to 3",
          { { -5, 0 }, { 3, 0 } },
          { ccBytes (117, 5), ccBytes (117, 0), ccBytes (116, 3) } },
        { "Y from -5 straight to 3", { { 0, -5 }, { 0, 3 } }, { ccBytes (118, 5), ccBytes (118, 0), ccBytes (1, 3) } },
        { "X from 40 to -40", { { 40, 0 }, { -40, 0 } }, { ccBytes (116, 40), ccBytes (116, 0), ccBytes (117, 40) } },
        { "to the corners",
          { { -127, 127 }, { 127, -127 } },
          { ccBytes (117, 127), ccBytes (1, 127), ccBytes (117, 0), ccBytes (116, 127), ccBytes (1, 0),
            ccBytes (118, 127) } },
    };
    for (const auto& c : cases)
    {
        JoystickRig rig (GetParam());
        for (const auto& step : c.steps)
        {
            rig.page.getXSlider().setValue (step.x, juce::sendNotificationSync);
            rig.page.getYSlider().setValue (step.y, juce::sendNotificationSync);
        }
        const auto sent = rig.takeSent();
        EXPECT_EQ (sent, c.expected) << c.what << ": " << describe (sent);
    }

    // Let go from the lower left: both negative halves go back to 0 with the positive ones.
    JoystickRig rig (GetParam());
    rig.dragPad ({ -20, -20 }, { -50, -60 });
    const auto sent = rig.takeSent();
    ASSERT_GE (sent.size(), 4u);
    EXPECT_EQ (Messages (sent.end() - 4, sent.end()),
               (Messages { ccBytes (117, 0), ccBytes (116, 0), ccBytes (118, 0), ccBytes (1, 0) }))
        << describe (sent);
    EXPECT_EQ (rig.axes(), juce::Point<int>());
}

TEST_P (EveryJoystick, TheAxesGoOutOnTheMpeMasterChannelWhileMpeIsOn)
{
    JoystickRig rig (GetParam());
    rig.handle.midiChannel = 5;
    rig.page.getXSlider().setValue (10, juce::sendNotificationSync);
    rig.handle.mpeEnabled = true;
    rig.handle.mpeMasterChannel = 3;
    rig.page.getYSlider().setValue (-10, juce::sendNotificationSync);
    EXPECT_EQ (rig.takeSent(), (Messages { ccBytes (116, 10, 5), ccBytes (118, 10, 3) }));
}

TEST_P (EveryJoystick, TheLockKeepsThePadWhereItWasLeftAndUnlockingReturnsItToTheCentre)
{
    JoystickRig rig (GetParam());
    auto& lock = rig.page.getLockButton();
    EXPECT_EQ (lock.getCaptionLabel().getText(), isFiveS (GetParam()) ? "Lock" : "XYLock");

    rig.click (lock);
    EXPECT_TRUE (rig.graph.isLocked());
    EXPECT_EQ (rig.takeSent(), nrpnBytes (36, 1, 127, 1));

    rig.dragPad ({ 0, 0 }, { 50, 30 });
    const auto held = rig.axes();
    EXPECT_NEAR (held.x, 50, 2);
    EXPECT_NEAR (held.y, 30, 2);
    const auto sent = rig.takeSent();
    ASSERT_FALSE (sent.empty());
    EXPECT_EQ (sent.back(), ccBytes (1, held.y));

    // Off: the NRPN at once, then the axes back to 0.
    rig.click (lock);
    EXPECT_EQ (rig.takeSent(), joined ({ nrpnBytes (36, 1, 0, 1), { ccBytes (116, 0), ccBytes (1, 0) } }));
    EXPECT_EQ (rig.axes(), juce::Point<int>());
}

TEST_P (EveryJoystick, APatchDumpsClearedLockLetsThePadSpringBackOnItsNextRelease)
{
    JoystickRig rig (GetParam());
    rig.click (rig.page.getLockButton());
    rig.dragPad ({ 0, 0 }, { 50, 30 });
    rig.takeSent();

    rig.page.clearLock();
    EXPECT_FALSE (rig.page.getLockButton().getToggleState());
    EXPECT_FALSE (rig.graph.isLocked());
    EXPECT_TRUE (rig.takeSent().empty());
    EXPECT_NE (rig.axes(), juce::Point<int>());

    rig.dragPad ({ 50, 30 }, { 60, 40 });
    const auto sent = rig.takeSent();
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (Messages (sent.end() - 2, sent.end()), (Messages { ccBytes (116, 0), ccBytes (1, 0) }))
        << describe (sent);
}

TEST_P (EveryJoystick, ReportedPositionsAndSettingsAreShownAndNotSentBack)
{
    const auto modelId = GetParam();
    JoystickRig rig (modelId);

    struct BendCase
    {
        int bend, x;
    };
    for (const auto& c : { BendCase { 8192, 0 }, BendCase { 0, -127 }, BendCase { 16383, 127 }, BendCase { 8191, 0 } })
    {
        rig.receive (juce::MidiMessage::pitchWheel (1, c.bend));
        EXPECT_EQ (rig.axes().x, c.x) << c.bend;
    }
    rig.receive (cc (117, 10));
    rig.receive (cc (118, 20));
    EXPECT_EQ (rig.axes(), juce::Point<int> (-10, -20));

    // The lock from the instrument: on, the lock button and the pad; off returns to the centre.
    rig.receiveSetting (1, 127);
    EXPECT_TRUE (rig.page.getLockButton().getToggleState());
    EXPECT_TRUE (rig.graph.isLocked());
    EXPECT_TRUE (rig.takeSent().empty());
    rig.receiveSetting (2, 0); // no such selector
    EXPECT_TRUE (rig.graph.isLocked());

    // A state between 64 and 126 locks all but the Zelka 5S, which wants 127.
    rig.receiveSetting (1, 100);
    EXPECT_EQ (rig.graph.isLocked(), modelId != zelka5S);
    rig.receiveSetting (1, 0);
    EXPECT_FALSE (rig.page.getLockButton().getToggleState());
    // The one consequence that sends: the pad let go. Its halves all go back to 0.
    EXPECT_EQ (rig.takeSent(), (Messages { ccBytes (117, 0), ccBytes (116, 0), ccBytes (118, 0), ccBytes (1, 0) }));

    // The range, from its own message and from the settings dump; 0 shows "1".
    auto& range = rig.page.getRangeSelector();
    const auto rangeText = [&] { return range.getValueLabel().getText(); };
    rig.receive (JoystickRig::settingsSysEx (modelId, 0x22, { { 6, 5 } }, 6));
    EXPECT_EQ (rangeText(), "5");
    rig.receive (JoystickRig::settingsSysEx (modelId, 0x2e, { { 23, 12 } }, 48));
    EXPECT_EQ (rangeText(), "12");
    rig.receive (JoystickRig::settingsSysEx (modelId, 0x22, { { 6, 0 } }, 6));
    EXPECT_EQ (rangeText(), "1");
    EXPECT_TRUE (rig.takeSent().empty());
}

TEST_P (EveryJoystick, TheRangeGoesOutAsTheModelsSysEx)
{
    const auto modelId = GetParam();
    JoystickRig rig (modelId);
    auto& range = rig.page.getRangeSelector();
    const auto modelByte = modelId == zelka8 ? 0x18 : modelId == dravik8 ? 0x19 : modelId;

    // The Zelka 8 counts 1..12 and starts at 12, the others 0..11 from "1".
    EXPECT_EQ (range.getValueLabel().getText(), modelId == zelka8 ? "12" : "1");
    Messages expected;
    for (const auto chosen : { 6, 12, 1 })
    {
        range.setValue (range.getMinimum() + chosen - 1, juce::sendNotificationSync);
        EXPECT_EQ (range.getValueLabel().getText(), juce::String (chosen));
        expected.push_back ({ 0xf0, 0x00, 0x51, 0x56, modelByte, 0x22, chosen, 0xf7 });
    }
    EXPECT_EQ (rig.takeSent(), expected);
}

INSTANTIATE_TEST_SUITE_P (JoystickPage, EveryJoystick, testing::ValuesIn (allModels),
                          [] (const auto& model) { return std::string (nameOf (model.param)); });

TEST (JoystickPage, PitchBendIsASwitchOnThe8ModelsAndTheDravik8sPanelMirrorsIt)
{
    for (const auto modelId : { zelka8, dravik8 })
    {
        JoystickRig rig (modelId);
        auto& page = dynamic_cast<XYJoystickPage&> (rig.page);
        rig.click (page.getPitchBendButton());
        rig.click (page.getPitchBendButton());
        EXPECT_EQ (rig.takeSent(), joined ({ nrpnBytes (36, 1, 127, 0), nrpnBytes (36, 1, 0, 0) }));

        rig.receiveSetting (0, 64);
        EXPECT_TRUE (page.getPitchBendButton().getToggleState());
        EXPECT_TRUE (rig.takeSent().empty());
    }

    JoystickRig rig (dravik8);
    auto& page = dynamic_cast<DravikJoystickSection&> (rig.page);
    auto& panel = page.settingsPanel;
    EXPECT_EQ (page.getSettingsPanel(), &panel);
    rig.click (panel.getPitchBendButton());
    EXPECT_TRUE (page.getPitchBendButton().getToggleState());
    panel.getRangeSelector().setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (page.getRangeSelector().getValue(), 4.0);
    EXPECT_EQ (rig.takeSent(),
               joined ({ nrpnBytes (36, 1, 127, 0), { { 0xf0, 0x00, 0x51, 0x56, 0x19, 0x22, 5, 0xf7 } } }));

    rig.receiveSetting (0, 0);
    rig.receive (JoystickRig::settingsSysEx (dravik8, 0x22, { { 6, 9 } }, 6));
    EXPECT_FALSE (panel.getPitchBendButton().getToggleState());
    EXPECT_EQ (panel.getRangeSelector().getValueLabel().getText(), "9");
    EXPECT_EQ (JoystickRig (zelka8).page.getSettingsPanel(), nullptr);
}

TEST (JoystickPage, TheFiveSModeGoesOutAsSelectorZeroAndComesBackSilently)
{
    for (const auto modelId : { zelka5S, dravik5S })
    {
        JoystickRig rig (modelId);
        auto& mode = dynamic_cast<FiveSJoystickPage&> (rig.page).getPatchModeSelector();
        mode.setValue (4.0, juce::sendNotificationSync);
        EXPECT_EQ (mode.getValueLabel().getText(), "Dyn Mod");
        EXPECT_EQ (rig.takeSent(), nrpnBytes (36, 1, 4, 0));

        rig.receiveSetting (0, 3);
        EXPECT_EQ (mode.getValueLabel().getText(), "Dyn PB+M");
        EXPECT_TRUE (rig.takeSent().empty());
    }
}

TEST (JoystickPage, TheZFaderSpringsBackUnlessTheLockAndZLockingAreBothOn)
{
    for (const auto modelId : { zelka5S, dravik5S })
    {
        JoystickRig rig (modelId);
        auto& page = dynamic_cast<FiveSJoystickPage&> (rig.page);
        auto& z = page.getZSlider();
        const auto top = juce::Point<float> ((float) z.getWidth() / 2.0f, 1.0f);
        const auto bottom = juce::Point<float> ((float) z.getWidth() / 2.0f, (float) z.getHeight() - 1.0f);
        const auto release = [&] { ControlGestures::drag (z, bottom, top); };

        // Released with the lock off: to the top and back to 0.
        release();
        auto sent = rig.takeSent();
        ASSERT_GE (sent.size(), 2u);
        EXPECT_EQ (sent[sent.size() - 2], ccBytes (11, 127));
        EXPECT_EQ (sent.back(), ccBytes (11, 0));
        EXPECT_EQ (z.getValue(), 0.0);

        // The lock alone does not hold Z; with "Z Locking" reported on it does.
        rig.click (page.getLockButton());
        rig.takeSent();
        release();
        EXPECT_EQ (rig.takeSent().back(), ccBytes (11, 0));
        rig.receive (JoystickRig::settingsSysEx (modelId, 0x4d, { { 6, 1 } }, 6));
        EXPECT_TRUE (page.isZLockingEnabled());
        release();
        EXPECT_EQ (rig.takeSent().back(), ccBytes (11, 127));
        EXPECT_EQ (z.getValue(), 127.0);

        // A settings dump with "Z Locking" off leaves the held Z until its next release.
        rig.receive (JoystickRig::settingsSysEx (modelId, 0x2e, { { 23, 3 } }, 56));
        EXPECT_FALSE (page.isZLockingEnabled());
        EXPECT_EQ (z.getValue(), 127.0);
        // One that ends before byte 56 leaves the setting alone.
        rig.receive (JoystickRig::settingsSysEx (modelId, 0x4d, { { 6, 1 } }, 6));
        rig.receive (JoystickRig::settingsSysEx (modelId, 0x2e, { { 23, 3 } }, 48));
        EXPECT_TRUE (page.isZLockingEnabled());
        EXPECT_TRUE (rig.takeSent().empty());

        // "Z Locking" switched off lets Z go at once, lock or not.
        rig.receive (JoystickRig::settingsSysEx (modelId, 0x4d, { { 6, 0 } }, 6));
        EXPECT_EQ (rig.takeSent(), (Messages { ccBytes (11, 0) }));

        // Unlocking: the NRPN, then Z back to 0 (X and Y already rest: nothing for them).
        rig.receive (cc (11, 90));
        rig.click (page.getLockButton());
        EXPECT_EQ (rig.takeSent(), joined ({ nrpnBytes (36, 1, 0, 1), { ccBytes (11, 0) } }));

        // Released at 0: nothing more.
        ControlGestures::click (z, bottom);
        EXPECT_TRUE (rig.takeSent().empty());
    }
}
