// Editors that hold what their instrument streams (hidden, or shown within a display frame) end
// as editors that heard every message in order: for every model with a tab, one seeded random
// stream of control changes goes to two instruments of the model, one tab holding and now and
// then hidden, the other hearing every message at once; at the end both show the same.

#include "app/tabs/Velto_Tab_Factory.h"
#include "editor/tabs/HiddenFrameHold.h"
#include "frames/TovinWendraFrame.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "support/DeviceBusTap.h"
#include "support/ManagerRig.h"
#include "support/gui/ShownValues.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

namespace
{
/** The display frames of the stream: each a few messages of every kind an instrument sends while
    it plays: any controller 0-127 once or several times in a row, the values the frames read by the
    ones before (the tempo's halves, Record on and off) in a row, NRPN groups between plain values,
    notes, pitch bends, Start and Stop, and controllers on another channel. */
std::vector<std::vector<juce::MidiMessage>> randomStream (int seed, int channel, int frames)
{
    juce::Random random (seed);
    const auto anyController = [&random]
    {
        for (;;)
            if (const auto controller = random.nextInt (128);
                controller != 6 && controller != 38 && (controller < 98 || controller > 101))
                return controller;
    };
    const auto cc = [channel] (int controller, int value)
    { return juce::MidiMessage::controllerEvent (channel, controller, value); };
    const auto otherChannel = channel % 16 + 1;

    std::vector<std::vector<juce::MidiMessage>> stream ((size_t) frames);
    for (auto& frame : stream)
    {
        for (int part = random.nextInt (3); part >= 0; --part)
        {
            switch (random.nextInt (10))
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
                case 3:
                {
                    // A plain value on each side of the group, of a controller the group's number shares.
                    const auto plain = anyController();
                    frame.push_back (cc (plain, random.nextInt (128)));
                    frame.push_back (cc (99, random.nextInt (128)));
                    frame.push_back (cc (98, random.nextInt (128)));
                    frame.push_back (cc (6, random.nextInt (128)));
                    if (random.nextBool())
                        frame.push_back (cc (38, random.nextInt (128)));
                    frame.push_back (cc (plain, random.nextInt (128)));
                    break;
                }
                case 4:
                {
                    const auto note = 24 + random.nextInt (72);
                    frame.push_back (
                        juce::MidiMessage::noteOn (channel, note, (juce::uint8) (1 + random.nextInt (127))));
                    frame.push_back (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0));
                    break;
                }
                case 5:
                    frame.push_back (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)));
                    break;
                case 6:
                    frame.push_back (random.nextBool() ? juce::MidiMessage::midiStart()
                                                       : juce::MidiMessage::midiStop());
                    break;
                case 7:
                    frame.push_back (
                        juce::MidiMessage::controllerEvent (otherChannel, anyController(), random.nextInt (128)));
                    break;
                default:
                    frame.push_back (cc (anyController(), random.nextInt (128)));
                    break;
            }
        }
    }
    return stream;
}

/** A patch dump of the model as the instrument sends it when its sound changes; none for a model
    that sends its sound as controllers. */
std::optional<juce::MidiMessage> patchDumpOf (int modelId, juce::Random& random)
{
    const auto shift = random.nextInt (128);
    const auto valueAt = [shift] (int position) { return (position * 7 + shift) % 128; };
    switch (modelId)
    {
        case 24:
        case 25:
        case 26:
        case 27:
            return SimulatedDumps::zelkaDravikPatchDump (modelId, valueAt);
        case 104:
            return SimulatedDumps::tovinSynth2PatchDump (random.nextInt (8), random.nextInt (8), valueAt);
        case 120:
        {
            std::vector<int> values (81);
            for (int i = 0; i < 81; ++i)
                values[(size_t) i] = valueAt (i);
            return SimulatedWendraTovinDumps::wendraPatchDump (random.nextInt (8), random.nextInt (16), values);
        }
        case 100:
            return SimulatedWendraTovinDumps::tovinPatchDump (random.nextInt (16), std::vector<int> (32, shift));
        default:
            return std::nullopt;
    }
}

/** Every slider of an editor, in the order of its component tree. */
void collectSliders (juce::Component& root, std::vector<juce::Slider*>& sliders)
{
    for (auto* child : root.getChildren())
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            sliders.push_back (slider);
        collectSliders (*child, sliders);
    }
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
        // What the user's edits send is not what this test looks at.
        for (auto& instrument : instruments)
            instrument->acceptSilently ([] (const juce::MidiMessage&) { return true; });

        // The holding tab builds its editor when it is first shown, as the tab strip's tabs do.
        for (auto& device : manager->getDevices())
        {
            taps.push_back (std::make_unique<DeviceBusTap> (*device));
            tabs.push_back (createVeltoTab (device->getState(), *manager,
                                            tabs.empty() ? Velto_Tab::EditorBuild::whenFirstShown
                                                         : Velto_Tab::EditorBuild::atOnce));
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

    /** The user turns the same control of both editors to the same place, or loads the same local
        patch into both: the holding editor at once, within the display frame, the other once the
        frame has passed, so it shows the user's value last whatever the instrument sent before.
        Returns what the other editor is to do; nothing when the holding tab has not built its editor. */
    std::function<void()> userActs (juce::Random& random)
    {
        auto* heldEditor = tabs[0]->getContent();
        auto* hearingEditor = tabs[1]->getContent();
        if (heldEditor == nullptr || hearingEditor == nullptr)
            return {};

        if (auto* heldFrame = dynamic_cast<TovinWendraFrame*> (heldEditor);
            heldFrame != nullptr && random.nextInt (3) == 0)
        {
            juce::Array<juce::uint8> patch;
            for (int i = 0; i < 128; ++i)
                patch.add ((juce::uint8) random.nextInt (128));
            heldFrame->loadPatchIntoPages (patch);
            return [hearingEditor, patch]
            { dynamic_cast<TovinWendraFrame&> (*hearingEditor).loadPatchIntoPages (patch); };
        }

        std::vector<juce::Slider*> held, hearing;
        collectSliders (*heldEditor, held);
        collectSliders (*hearingEditor, hearing);
        if (held.empty() || held.size() != hearing.size())
            return {};
        const auto index = (size_t) random.nextInt ((int) held.size());
        const auto proportion = random.nextDouble();
        const auto turn = [proportion] (juce::Slider* slider)
        { slider->setValue (slider->proportionOfLengthToValue (proportion), juce::sendNotificationSync); };
        turn (held[index]);
        return [turn, slider = hearing[index]] { turn (slider); };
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
    held.setVisible (false);
    hearing.setVisible (true);
    for (auto* tab : { &held, &hearing })
        tab->updateVisibility();
    ASSERT_EQ (channelOf (0), channelOf (1));

    juce::Random visibility (GetParam()), user (GetParam() * 7919);
    int frameNumber = 0;
    for (const auto& frame : randomStream (20261215 + GetParam(), channelOf (0), 120))
    {
        if (visibility.nextInt (4) == 0)
        {
            held.setVisible (!held.isVisible());
            held.updateVisibility();
        }
        ASSERT_NO_FATAL_FAILURE (fromInstruments (frame));
        if (visibility.nextInt (8) == 0)
            if (const auto dump = patchDumpOf (GetParam(), visibility))
                ASSERT_NO_FATAL_FAILURE (fromInstruments ({ *dump }));
        const auto followUser = user.nextInt (2) == 0 ? userActs (user) : std::function<void()>();
        rig.clock.advance (HiddenFrameHold::displayFrameMs);
        if (followUser)
        {
            followUser();
            pumpPendingMessages();
            // What the user set last shows in both while the holding editor is shown.
            if (held.isVisible())
                ASSERT_EQ (
                    shownValuesDiffer (shownValuesOf (*hearing.getContent()), shownValuesOf (*held.getContent())), "")
                    << "after the user's edit in frame " << frameNumber;
        }
        ++frameNumber;
    }

    held.setVisible (true);
    held.updateVisibility();
    ASSERT_NE (held.getContent(), nullptr);
    rig.clock.advance (HiddenFrameHold::displayFrameMs);
    pumpPendingMessages();
    EXPECT_EQ (shownValuesDiffer (shownValuesOf (*hearing.getContent()), shownValuesOf (*held.getContent())), "");
}

INSTANTIATE_TEST_SUITE_P (Models, HeldEditors, testing::Values (24, 25, 26, 27, 100, 102, 104, 120));
