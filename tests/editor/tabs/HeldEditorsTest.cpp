// Editors that hold what their instrument streams (hidden, or shown within a display frame) end
// as editors that heard every message in order: for every model with a tab, one seeded random
// stream of control changes goes to two instruments of the model, one tab holding and now and
// then hidden, the other hearing every message at once; at the end both show the same.

#include "app/tabs/Velto_Tab_Factory.h"
#include "editor/tabs/HiddenFrameHold.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "support/DeviceBusTap.h"
#include "support/ManagerRig.h"
#include "support/gui/ShownValues.h"

namespace
{
/** The display frames of the stream: each a few control changes, several values of one controller
    among them, and the values the frames read by the ones before (the tempo's halves, Record on and
    off) in a row. NRPN and RPN parts and channel-mode controllers are left out: they never wait. */
std::vector<std::vector<juce::MidiMessage>> randomStream (int seed, int channel, int frames)
{
    juce::Random random (seed);
    const auto anyController = [&random]
    {
        for (;;)
            if (const auto controller = random.nextInt (120);
                controller != 6 && controller != 38 && (controller < 98 || controller > 101))
                return controller;
    };
    const auto cc = [channel] (int controller, int value)
    { return juce::MidiMessage::controllerEvent (channel, controller, value); };

    std::vector<std::vector<juce::MidiMessage>> stream ((size_t) frames);
    for (auto& frame : stream)
    {
        for (int part = random.nextInt (3); part >= 0; --part)
        {
            switch (random.nextInt (5))
            {
                case 0:
                    for (int step = 0; step < 3; ++step)
                    {
                        frame.push_back (cc (76, random.nextInt (128)));
                        frame.push_back (cc (77, random.nextInt (128)));
                    }
                    break;
                case 1:
                    frame.push_back (cc (72, 127));
                    frame.push_back (cc (72, 0));
                    break;
                case 2:
                {
                    const auto controller = anyController();
                    for (int repeat = 1 + random.nextInt (4); repeat >= 0; --repeat)
                        frame.push_back (cc (controller, random.nextInt (128)));
                    break;
                }
                default:
                    frame.push_back (cc (anyController(), random.nextInt (128)));
                    break;
            }
        }
    }
    return stream;
}

struct HeldEditors : ManagerRig, testing::WithParamInterface<int>
{
    HeldEditors() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    ~HeldEditors() override { tabs.clear(); }

    /** Two instruments of the model, running, each with its tab as the tab strip builds it. */
    void connect (int modelId)
    {
        hasPorts = modelId != 27;
        for (int i = 0; i < 2; ++i)
        {
            if (hasPorts)
                instruments.push_back (plugIn (modelId));
            else
                manager->addForcedDevice (modelId);
        }
        if (hasPorts)
            ASSERT_TRUE (scanUntilRunning (*manager, 2)) << modelId;

        for (auto& device : manager->getDevices())
        {
            taps.push_back (std::make_unique<DeviceBusTap> (*device));
            tabs.push_back (createVeltoTab (device->getState(), *manager));
            ASSERT_NE (tabs.back(), nullptr) << modelId;
            tabs.back()->setSize (1440, 810);
        }
    }

    /** The message from both instruments; returns once both devices have handed it on. */
    void fromInstruments (const std::vector<juce::MidiMessage>& messages)
    {
        for (size_t i = 0; i < tabs.size(); ++i)
        {
            auto& heard = taps[i]->heard;
            const auto expected = (size_t) heard.size() + messages.size();
            for (const auto& message : messages)
            {
                if (hasPorts)
                    instruments[i]->sendToHost (message);
                else
                    manager->getDevices()[i]->getNetwork().broadcast (nullptr, message);
            }
            ASSERT_TRUE (pumpMessagesUntil ([&] { return (size_t) heard.size() >= expected; }));
        }
        pumpPendingMessages();
    }

    int channelOf (size_t index) const
    {
        return juce::jmax (1, (int) tabs[index]->getDeviceTree().getChildWithName ("Discovery")["MidiChannel"]);
    }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    std::vector<std::unique_ptr<DeviceBusTap>> taps;
    std::vector<std::unique_ptr<Velto_Tab>> tabs;
    bool hasPorts = true;
};
} // namespace

TEST_P (HeldEditors, EndAsEditorsThatHeardEveryMessage)
{
    ASSERT_NO_FATAL_FAILURE (connect (GetParam()));
    auto& held = *tabs[0];
    auto& hearing = *tabs[1];
    held.holdEditorWhileHidden();
    for (auto* tab : { &held, &hearing })
    {
        tab->updateVisibility();
        tab->setVisible (true);
    }
    ASSERT_NE (held.getContent(), nullptr);
    ASSERT_EQ (channelOf (0), channelOf (1));

    juce::Random visibility (GetParam());
    for (const auto& frame : randomStream (20261215 + GetParam(), channelOf (0), 80))
    {
        if (visibility.nextInt (4) == 0)
            held.setVisible (!held.isVisible());
        ASSERT_NO_FATAL_FAILURE (fromInstruments (frame));
        rig.clock.advance (HiddenFrameHold::displayFrameMs);
    }

    held.setVisible (true);
    rig.clock.advance (HiddenFrameHold::displayFrameMs);
    pumpPendingMessages();
    EXPECT_EQ (shownValuesDiffer (shownValuesOf (*hearing.getContent()), shownValuesOf (*held.getContent())), "");
}

INSTANTIATE_TEST_SUITE_P (Models, HeldEditors, testing::Values (24, 25, 26, 27, 100, 102, 104, 120));
