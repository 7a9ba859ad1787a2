// The Wendra and Tovin synthesizer 2.0 frames in their real tabs, on running devices of a device
// manager on the virtual MIDI ports, with simulated instruments that answer name requests: the tab
// shows the frame, "+" reaches the instrument as a program change, name replies reach the bar or,
// once asked for, the preset page, and the instrument's control changes reach the pages with
// nothing sent back.

#include "support/gui/TovinWendraFrameRig.h"

#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/ManagerRig.h"
#include "support/gui/NamedChildren.h"
#include "support/gui/Pictures.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using namespace TovinWendraFrameRig;
namespace Dumps = SimulatedWendraTovinDumps;

namespace
{
// One row holds all that differs between the two frames: how to build the tab, how to reach its
// frame and how the model words its messages. The functions hide the concrete tab type, so one
// test body can drive both.
struct TabModel
{
    int modelId;
    const char* frameName;
    std::function<std::unique_ptr<Velto_Tab> (MidiDevice&, juce::ValueTree)> makeTab;
    // Valid only for a tab that makeTab of the same row built, because the cast behind it is not
    // checked at run time.
    std::function<TovinWendraFrame*(Velto_Tab&)> frameOf;
    std::function<juce::MidiMessage (int bank, int slot, const std::string& name)> patchName;
    int patchesPerBank;
    juce::MidiMessage patchDump;
};

// The template argument ties both lambdas to one tab class, so the static_cast in frameOf fits the
// object makeTab returned.
template <typename Tab>
TabModel modelOf (int modelId, const char* frameName,
                  std::function<juce::MidiMessage (int, int, const std::string&)> patchName, int patchesPerBank,
                  juce::MidiMessage patchDump)
{
    return { modelId,
             frameName,
             [] (MidiDevice& device, juce::ValueTree tree) { return std::make_unique<Tab> (device, tree); },
             [] (Velto_Tab& tab) { return static_cast<Tab&> (tab).getFrame(); },
             std::move (patchName),
             patchesPerBank,
             std::move (patchDump) };
}

// The rows are built on the first call and then shared, so the references handed out stay valid
// for the whole run. Both patch dumps are filled with 33, a value the test later looks for on a
// slider to tell that the dump arrived.
const std::vector<TabModel>& tabModels()
{
    static const std::vector<TabModel> rows {
        modelOf<Velto_Wendra_Tab_Legacy> (
            120, "WendraSection",
            [] (int bank, int slot, const std::string& name) { return Dumps::wendraName (0x03, bank, slot, name); }, 16,
            Dumps::wendraPatchDump (0, 2, std::vector<int> (81, 33))),
        modelOf<Velto_TS2_Tab_Legacy> (
            104, "TovinSynth2Section",
            [] (int bank, int slot, const std::string& name)
            { return SimulatedDumps::tovinSynth2PatchName (bank, slot, name); },
            8, SimulatedDumps::tovinSynth2PatchDump (0, 2, [] (int) { return 33; })),
    };
    return rows;
}
} // namespace

struct TovinWendraTabs : ManagerRig
{
    // The members are initialised before this body runs, so the manager already exists here. The
    // factory has to be in place before the first scan, since the test looks for legacy devices.
    TovinWendraTabs() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    // The order of these members matters: the library scope points at the temporary root, and the
    // manager is created while the scope is in force. Destruction runs backwards, so the manager
    // goes first and the folder last.
    TemporaryRoot libraryRoot;
    PresetLibraryLocation::Scope libraries { libraryRoot };
    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
};

TEST_F (TovinWendraTabs, TheTabShowsTheFrameWhichTalksToTheInstrumentBothWays)
{
    ContactSheet sheet;
    // Instruments stay plugged in across the loop, which is why the scan below waits for as many
    // devices as this list holds: one for the first row, two for the second.
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;

    for (const auto& model : tabModels())
    {
        instruments.push_back (plugIn (model.modelId));
        auto& instrument = instruments.back();
        Dumps::teachNameRequests (*instrument, model.modelId);
        ASSERT_TRUE (scanUntilRunning (*manager, (int) instruments.size())) << model.modelId;
        // The device just found is taken to be the last in the list, as earlier ones are still
        // running.
        auto& device = *manager->getDevices().back();
        auto& handle = *Velto_Device_Legacy::findMidiDevice (device);

        auto tab = model.makeTab (handle, device.getState());
        auto* frame = model.frameOf (*tab);
        ASSERT_NE (frame, nullptr);
        EXPECT_EQ (frame->getName(), model.frameName);
        EXPECT_EQ (tab->getContent(), frame);
        tab->setSize (1440, 810);
        tab->updateVisibility();
        EXPECT_TRUE (frame->isVisible()) << model.modelId;
        EXPECT_EQ (frame->getBounds(), tab->getLocalBounds());

        const auto receivedCount = [&] { return instrument->getReceived().size(); };
        const auto lastReceived = [&] { return DeviceProbe::bytesOf (instrument->getReceived().back().message); };
        // Whatever opening the tab set off is delivered now, so that the count taken next is a
        // firm baseline for the click.
        pumpPendingMessages();

        // "+" selects the next patch, on the channel the device gives it (the MPE master channel while
        // MPE is on).
        auto before = receivedCount();
        click (*frame, Control::patchPlus);
        // The condition wants exactly one more message. If the click sent two before the next
        // look, it would never hold and the wait would fail.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return receivedCount() == before + 1; })) << model.modelId;
        // JUCE counts programs from 0, so program 1 is the second patch, one step on from 0.
        EXPECT_EQ (lastReceived(),
                   DeviceProbe::bytesOf (handle.withOutgoingChannel (juce::MidiMessage::programChange (1, 1))))
            << model.modelId;
        EXPECT_TRUE (lastReceived()[0] >= 0xC0 && lastReceived()[0] <= 0xCF);

        // The instrument's answer names the patch in the bar.
        instrument->sendToHost (model.patchName (0, 1, "Glass Choir"));
        // The reply travels through the message queue, so the label has to be waited for and
        // cannot be read at once.
        ASSERT_TRUE (pumpMessagesUntil ([&] { return text (*frame, Control::patchName) == "Glass Choir"; }))
            << model.modelId;
        EXPECT_EQ (text (*frame, Control::patchNumber), "001");

        // Its control changes and patch dumps reach the pages, and nothing goes back.
        before = receivedCount();
        // The slider is found by its name inside the oscillator page, so renaming it breaks this
        // test.
        auto& wave1 = childNamed<juce::Slider> (*frame->getControl (Control::oscillatorPage), "WAVE 1");
        const auto wave1Value = [&] { return wave1.getValue(); };
        // The controller brings 40 and the dump 33. As the values differ, neither wait can be met
        // by the other message.
        instrument->sendToHost (ccMessage (16, 40));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return wave1Value() == 40.0; })) << model.modelId;
        instrument->sendToHost (model.patchDump);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return wave1Value() == 33.0; })) << model.modelId;
        // An echo could still be queued after the slider moved. Pumping first lets it reach the
        // instrument and be counted.
        pumpPendingMessages();
        EXPECT_EQ (receivedCount(), before) << model.modelId;

        // The preset page asks for bank 0's names once; they fill its instrument slots.
        auto& presetView = frame->get<TovinWendraPresetView> (Control::presetPage);
        // The last slot of the bank stands for the whole request. The two preset sections are
        // reached by different casts, and the reference cast throws if the view is neither type.
        const auto lastSlotName = [&]() -> juce::String
        {
            if (auto* wendra = dynamic_cast<WendraPresetSection*> (&presetView))
                return wendra->area (0).device.getLast()->getPresetName();
            return dynamic_cast<TovinSynth2PresetSection&> (presetView).area (0).device.getLast()->getPresetName();
        };
        click (*frame, Control::patchNameButton);
        // The index of the last slot is one below the bank size: 15 for the first row with 16
        // patches, 7 for the second with 8.
        ASSERT_TRUE (pumpMessagesUntil (
            [&] { return lastSlotName() == juce::String (Dumps::taughtName ('P', 0, model.patchesPerBank - 1)); }))
            << model.modelId;
        // The bank's names fill the list without replacing the name of the current patch in the
        // bar.
        EXPECT_EQ (text (*frame, Control::patchName), "Glass Choir");
        EXPECT_TRUE (presetView.isVisible());
        sheet.push_back ({ model.frameName, snapshotOf (*tab) });

        // Only this model's section is asked for sequences here; they sit in area 1 and are taught
        // with the letter S.
        if (model.modelId == 120)
        {
            click (*frame, Control::sequenceMode);
            auto& sequences = dynamic_cast<WendraPresetSection&> (presetView).area (1);
            ASSERT_TRUE (pumpMessagesUntil (
                [&]
                { return sequences.device[15]->getPresetName() == juce::String (Dumps::taughtName ('S', 0, 15)); }));
        }

        EXPECT_TRUE (instrument->takeUnexpected().empty()) << model.modelId;
        // The tab closes while its device and instrument still exist, before the next row opens
        // another.
        tab.reset();
    }

    // A failed ASSERT leaves the test early, so the pictures are written only when both rows got
    // this far.
    writeContactSheet ("tovin_wendra_tabs", sheet);
}
