// What the editor sets itself (the user's turn of a control, a patch loaded from a local file)
// reaches the frame past the display hold; a value of the same controller that the instrument sent
// a moment before and that still waits in the hold must not land on top of it. Two instruments of
// the model stream the same values: one tab holds them for its display frame, the other hears
// each at once; both take the same edit, and after the display frame both show the same.

#include "app/tabs/Velto_Tab_Factory.h"
#include "editor/tabs/HiddenFrameHold.h"
#include "frames/TovinWendraFrames.h"
#include "frames/ZelkaDravikControls.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "support/DeviceBusTap.h"
#include "support/ManagerRig.h"
#include "support/gui/ShownValues.h"

namespace
{
enum class Edit
{
    userTurnsVolume,
    localPatchLoaded
};

struct EditCase
{
    const char* name;
    int modelId;
    Edit edit;
};

void PrintTo (const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase editCases[] {
    { "Zelka8UserTurn", 24, Edit::userTurnsVolume },     { "Dravik5SUserTurn", 26, Edit::userTurnsVolume },
    { "WendraUserTurn", 120, Edit::userTurnsVolume },    { "Synth2UserTurn", 104, Edit::userTurnsVolume },
    { "WendraLocalPatch", 120, Edit::localPatchLoaded }, { "Synth2LocalPatch", 104, Edit::localPatchLoaded },
};

/** The controllers the editors of these families may hold, each sent twice by the instrument: the
    first value of the display frame goes on at once, everything after it waits. */
std::vector<juce::MidiMessage> streamedValues()
{
    std::vector<juce::MidiMessage> stream;
    for (const auto value : { 10, 20 })
        for (const auto controller : { 7, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 35, 51 })
            stream.push_back (juce::MidiMessage::controllerEvent (1, controller, value));
    return stream;
}

juce::Slider& volumeOf (juce::Component& frame)
{
    if (auto* zelkaDravik = dynamic_cast<ZelkaDravikFrame*> (&frame))
        return *zelkaDravik->getControls().volumeSlider;
    return dynamic_cast<TovinWendraFrame&> (frame).get<juce::Slider> (TovinWendraFrame::Control::volume);
}

struct EditsPastTheHold : ManagerRig, testing::WithParamInterface<EditCase>
{
    EditsPastTheHold() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    ~EditsPastTheHold() override { tabs.clear(); }

    /** Two instruments of the model, running, each with its shown tab; the first one's holds. */
    void connect (int modelId)
    {
        for (int i = 0; i < 2; ++i)
            instruments.push_back (plugIn (modelId));
        ASSERT_TRUE (scanUntilRunning (*manager, 2)) << modelId;

        for (auto& device : manager->getDevices())
        {
            taps.push_back (std::make_unique<DeviceBusTap> (*device));
            tabs.push_back (createVeltoTab (device->getState(), *manager));
            ASSERT_NE (tabs.back(), nullptr) << modelId;
            tabs.back()->setSize (1440, 810);
        }

        tabs[0]->holdEditorWhileHidden();
        for (auto& tab : tabs)
        {
            tab->updateVisibility();
            tab->setVisible (true);
            ASSERT_NE (tab->getContent(), nullptr);
        }
    }

    void fromInstruments (const std::vector<juce::MidiMessage>& messages)
    {
        for (size_t i = 0; i < tabs.size(); ++i)
        {
            auto& heard = taps[i]->heard;
            const auto expected = (size_t) heard.size() + messages.size();
            for (const auto& message : messages)
                instruments[i]->sendToHost (message);
            ASSERT_TRUE (pumpMessagesUntil ([&] { return (size_t) heard.size() >= expected; }));
        }
        pumpPendingMessages();
    }

    void editBoth (Edit edit)
    {
        juce::Array<juce::uint8> patch;
        for (int i = 0; i < 256; ++i)
            patch.add ((juce::uint8) (90 + i % 30));

        for (auto& tab : tabs)
        {
            auto& frame = *tab->getContent();
            if (edit == Edit::userTurnsVolume)
                volumeOf (frame).setValue (90.0, juce::sendNotificationSync);
            else
                dynamic_cast<TovinWendraFrame&> (frame).loadPatchIntoPages (patch);
        }
    }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    std::vector<std::unique_ptr<DeviceBusTap>> taps;
    std::vector<std::unique_ptr<Velto_Tab>> tabs;
};
} // namespace

TEST_P (EditsPastTheHold, AreNotOverwrittenByOlderInstrumentValuesWaitingInIt)
{
    ASSERT_NO_FATAL_FAILURE (connect (GetParam().modelId));
    auto& held = *tabs[0]->getContent();
    auto& hearing = *tabs[1]->getContent();

    ASSERT_NO_FATAL_FAILURE (fromInstruments (streamedValues()));
    ASSERT_EQ (volumeOf (held).getValue(), 10.0) << "the later values wait for the display frame";

    editBoth (GetParam().edit);
    rig.clock.advance (HiddenFrameHold::displayFrameMs);
    pumpPendingMessages();

    if (GetParam().edit == Edit::userTurnsVolume)
        EXPECT_EQ (volumeOf (held).getValue(), 90.0);
    EXPECT_EQ (shownValuesDiffer (shownValuesOf (hearing), shownValuesOf (held)), "");

    // What the instrument sends after the edit still shows.
    ASSERT_NO_FATAL_FAILURE (fromInstruments ({ juce::MidiMessage::controllerEvent (1, 7, 33) }));
    rig.clock.advance (HiddenFrameHold::displayFrameMs * 2);
    pumpPendingMessages();
    EXPECT_EQ (volumeOf (held).getValue(), 33.0);
}

INSTANTIATE_TEST_SUITE_P (Families, EditsPastTheHold, testing::ValuesIn (editCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
