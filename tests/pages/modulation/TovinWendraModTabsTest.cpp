// Both modulation matrices end to end: the real tab on a running device of a device manager, on the
// virtual MIDI ports, with a simulated instrument. The instrument's control changes and its flags
// report (through the model's state object) move the controls with nothing sent back; edits made in
// the three views, chosen with the frame's buttons, reach the instrument as the page sends them.

#include "TovinWendraModRig.h"

#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/ManagerRig.h"

using namespace TovinWendraModRig;

namespace
{
struct TabModel
{
    int modelId;
    std::function<std::unique_ptr<Velto_Tab> (MidiDevice&, juce::ValueTree)> makeTab;
    std::function<TovinWendraFrame*(Velto_Tab&)> frameOf;
    bool choosesSources;
    int resoNumber;
};

template <typename Tab>
TabModel modelOf (int modelId, bool choosesSources, int resoNumber)
{
    return { modelId, [] (MidiDevice& device, juce::ValueTree tree) { return std::make_unique<Tab> (device, tree); },
             [] (Velto_Tab& tab) { return static_cast<Tab&> (tab).getFrame(); }, choosesSources, resoNumber };
}

constexpr int instrumentChannel = 3;

juce::MidiMessage controlChange (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (instrumentChannel, controller, value);
}

} // namespace

struct TovinWendraModTabs : ManagerRig
{
    TovinWendraModTabs() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
};

TEST_F (TovinWendraModTabs, ReportsMoveTheControlsAndEditsInEveryViewReachTheInstrument)
{
    const TabModel models[] = { modelOf<Velto_TS2_Tab_Legacy> (104, false, 11),
                                modelOf<Velto_Wendra_Tab_Legacy> (120, true, 13) };
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;

    for (const auto& model : models)
    {
        instruments.push_back (plugIn (model.modelId));
        auto& instrument = *instruments.back();
        ASSERT_TRUE (scanUntilRunning (*manager, (int) instruments.size())) << model.modelId;
        auto& handle = *Velto_Device_Legacy::findMidiDevice (*manager->getDevices().back());
        handle.midiChannel = instrumentChannel;

        auto tab = model.makeTab (handle, manager->getDevices().back()->getState());
        auto& frame = *model.frameOf (*tab);
        auto& page = frame.get<TovinWendraModSection> (Control::modulationPage);
        tab->setSize (1440, 810);
        tab->updateVisibility();
        pumpPendingMessages();
        instrument.clearReceived();

        // Slot 3 (source NOTE) goes to "OSC MIX" at +37; VELO's own depth is +7; the flags report
        // 0xA5 switches slots 0, 2, 5 and 7 on and the others off.
        std::vector<juce::MidiMessage> report;
        if (model.choosesSources)
            report.push_back (controlChange (104, 3));
        for (const auto& message : { controlChange (112, 2), controlChange (91, 100), controlChange (62, 70),
                                     SimulatedModels::frame (model.modelId, { 0x04, 0x0A, 0x05 }) })
            report.push_back (message);
        for (const auto& message : report)
            instrument.sendToHost (message);

        const bool switches[] = { true, false, true, false, false, true, false, true };
        const auto switchesShown = [&]
        {
            for (int slot = 0; slot < 8; ++slot)
                if (page.getSlotSwitch (slot).getToggleState() != switches[slot])
                    return false;
            return true;
        };
        ASSERT_TRUE (pumpMessagesUntil (switchesShown)) << model.modelId;
        EXPECT_EQ (shownText (page.getDestinationBox (3)), "OSC MIX") << model.modelId;
        EXPECT_EQ (page.getSlotDepthKnob (3).getValue(), 37) << model.modelId;
        EXPECT_EQ (page.getSourceDepthKnob (4).getValue(), model.choosesSources ? 7 : 0) << model.modelId;
        // Nothing went back: a marker sent now is the first thing the instrument hears.
        const auto marker = SimulatedModels::frame (model.modelId, { 0x7F, 0x7F });
        instrument.acceptSilently ([bytes = DeviceProbe::bytesOf (marker)] (const juce::MidiMessage& message)
                                   { return DeviceProbe::bytesOf (message) == bytes; });
        handle.send (marker);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return !instrument.getReceived().empty(); })) << model.modelId;
        EXPECT_EQ (DeviceProbe::receivedBytes (instrument), std::vector<Bytes> { DeviceProbe::bytesOf (marker) })
            << model.modelId;
        instrument.clearReceived();

        click (frame, Control::mute);
        clickOn (page.getSlotSwitch (1));
        click (frame, Control::depths);
        setAsUser (page.getSourceDepthKnob (4), -10);
        click (frame, Control::assign);
        choose (page.getDestinationBox (3), "RESO");
        setAsUser (page.getSlotDepthKnob (3), 5);

        // The device gives them its channel (the MPE master channel while MPE is on).
        const auto onWire = [&] (int controller, int value)
        {
            return DeviceProbe::bytesOf (
                handle.withOutgoingChannel (juce::MidiMessage::controllerEvent (1, controller, value)));
        };
        const std::vector<Bytes> expected { onWire (99, 32), onWire (98, 0),  onWire (38, 1),
                                            onWire (6, 1),   onWire (62, 53), onWire (112, model.resoNumber),
                                            onWire (91, 68) };
        ASSERT_TRUE (pumpMessagesUntil ([&] { return instrument.getReceived().size() >= expected.size(); }))
            << model.modelId;
        pumpPendingMessages();
        EXPECT_EQ (DeviceProbe::receivedBytes (instrument), expected) << model.modelId;
        EXPECT_TRUE (instrument.takeUnexpected().empty()) << model.modelId;
        tab.reset();
    }
}
