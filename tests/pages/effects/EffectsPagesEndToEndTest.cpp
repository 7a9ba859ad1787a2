// The effects pages the whole way: a device manager on virtual ports finds a simulated Zelka 8,
// Dravik 8 or Dravik 5S, the model's tab builds its frame, and the frame its effects page. Edits
// reach the instrument as its NRPNs; the instrument's NRPNs and its effect-preset name move the
// page, and nothing goes back.

#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "pages/effects/ZelkaDravikFxSections.h"
#include "support/ManagerRig.h"
#include "support/models/SimulatedDumps.h"

using DeviceProbe::bytesOf;

namespace
{
using Bytes = std::vector<int>;

// Holds the whole chain from manager to frame for one instrument, and the helpers that send from
// it and read what reached it. connect has to come first, because it fills in the instrument,
// handle, tab and frame the other members use and sets the mark behind which messages count as
// new. A test then sends with fromInstrument, pumps until the page shows the result, edits a knob
// and compares received with wire, the same control changes put on the device's channel. The Zelka
// 8 and Dravik 8 tests share one check; the Dravik 5S has its own.
struct EffectsPages : ManagerRig
{
    EffectsPages() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    template <typename Tab>
    void connect (int modelId)
    {
        instrument = plugIn (modelId);
        ASSERT_TRUE (scanUntilRunning (*manager, 1));
        auto& device = *manager->getDevices().back();
        handle = Velto_Device_Legacy::findMidiDevice (device);
        tab = std::make_unique<Tab> (*handle, device.getState());
        frame = dynamic_cast<ZelkaDravikFrame*> (tab->getContent());
        ASSERT_NE (frame, nullptr);
        pumpPendingMessages();
        // Sets the mark behind what the instrument was sent while it was found and its tab built,
        // so received starts with the test's own edits.
        seen = instrument->getReceived().size();
    }

    template <typename Page>
    Page& page() const
    {
        auto* shown = dynamic_cast<Page*> (frame->getPage (ZelkaDravikFrame::Role::effects));
        EXPECT_NE (shown, nullptr);
        return *shown;
    }

    /** The channel messages the instrument has received since the last call, once `count` are in. */
    std::vector<Bytes> received (size_t count)
    {
        // Waits for at least count messages but returns everything that is in, so a message too
        // many makes the caller's comparison fail instead of going unnoticed.
        EXPECT_TRUE (pumpMessagesUntil ([&] { return channelMessagesSince().size() >= count; }));
        auto messages = channelMessagesSince();
        seen = instrument->getReceived().size();
        return messages;
    }

    std::vector<Bytes> channelMessagesSince() const
    {
        std::vector<Bytes> messages;
        const auto all = instrument->getReceived();
        // The mark counts places in the instrument's full list, SysEx included; SysEx messages are
        // passed over here but still move the mark on.
        for (auto i = seen; i < all.size(); ++i)
            if (!all[i].message.isSysEx())
                messages.push_back (bytesOf (all[i].message));
        return messages;
    }

    void fromInstrument (const std::vector<juce::MidiMessage>& messages)
    {
        for (const auto& message : messages)
            instrument->sendToHost (message);
        // Waits for the instrument's side only. The page changes once the message queue runs, so
        // callers pump before they look at it.
        ASSERT_TRUE (instrument->waitUntilRepliesSent());
    }

    static std::vector<juce::MidiMessage> nrpn (int slot, int dataMsb, int dataLsb)
    {
        // Controllers 99 and 98 select the parameter, then 38 brings the value and 6 the number of
        // the field within the slot. nrpn (2, 3, 99) thus sets field 3 of slot 2 to 99.
        return { juce::MidiMessage::controllerEvent (1, 99, 34), juce::MidiMessage::controllerEvent (1, 98, slot),
                 juce::MidiMessage::controllerEvent (1, 38, dataLsb),
                 juce::MidiMessage::controllerEvent (1, 6, dataMsb) };
    }

    /** The control changes as they reach the instrument, on the channel the device gives them. */
    std::vector<Bytes> wire (const std::vector<std::pair<int, int>>& controllers) const
    {
        std::vector<Bytes> messages;
        for (const auto& [number, value] : controllers)
            messages.push_back (
                bytesOf (handle->withOutgoingChannel (juce::MidiMessage::controllerEvent (1, number, value))));
        return messages;
    }

    std::vector<Bytes> wire (int slot, int dataMsb, int dataLsb) const
    {
        return wire ({ { 99, 34 }, { 98, slot }, { 38, dataLsb }, { 6, dataMsb } });
    }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::unique_ptr<SimulatedInstrument> instrument;
    MidiDevice* handle = nullptr;
    // Declared after the manager and the instrument and so destroyed before them, while the device
    // it was built on still exists.
    std::unique_ptr<Velto_Tab> tab;
    ZelkaDravikFrame* frame = nullptr;
    size_t seen = 0;
};

int identifierOf (ThreeSlotFxPage& page, const juce::String& name)
{
    // Looks the type up by name, so the check does not depend on the numbers a model uses. An
    // unknown name is reported as a failure and gives 0.
    for (const auto* entry : page.getFxTypes())
        if (entry->name == name)
            return entry->type;

    ADD_FAILURE() << name;
    return 0;
}

template <typename Tab>
void checkThreeSlotPage (EffectsPages& rig, int modelId, int typesOfTheFirmware)
{
    rig.connect<Tab> (modelId);
    auto& page = rig.page<ThreeSlotFxPage>();
    EXPECT_EQ (page.getFxTypes().size(), typesOfTheFirmware);

    // The instrument reports its effect preset, then sends the preset's values.
    rig.fromInstrument ({ SimulatedDumps::zelkaDravikName (modelId, 0x31, 0, 7, "Wide Room") });
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getPresetEditor().getNameLabel().getText() == "Wide Room"; }));
    EXPECT_FALSE (page.isFxPresetEdited());

    // Field 0 of a slot is its effect type, and slot 2 on the wire is index 1 on the page.
    // Parameters follow from field 1, so field 3 below lands on knob 2.
    rig.fromInstrument (rig.nrpn (2, 0, identifierOf (page, "Reverb")));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getTypeSelector (1).getValueLabel().getText() == "Reverb"; }));
    rig.fromInstrument (rig.nrpn (2, 3, 99));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getParamKnob (1, 2).getValue() == 99.0; }));
    // Values that arrive between the preset's name and its dump belong to the preset, so they must
    // not mark it as edited.
    EXPECT_FALSE (page.isFxPresetEdited()) << "the preset's own values";
    EXPECT_EQ (page.getPresetEditor().getNameLabel().getText(), "Wide Room");

    // The preset's dump ends the transfer; the user's next edit leaves the preset.
    rig.fromInstrument ({ SimulatedDumps::zelkaDravikFxDump (modelId, 7, [] (int) { return 0; }) });
    pumpPendingMessages();
    page.getParamKnob (1, 3).setValue (42, juce::sendNotificationSync);
    // Knob 3 is field 4. An edit takes four control changes, which is why four are awaited.
    EXPECT_EQ (rig.received (4), rig.wire (2, 4, 42));
    EXPECT_TRUE (page.isFxPresetEdited());
    EXPECT_EQ (page.getPresetEditor().getNameLabel().getText(), PresetEditor::noFxPresetText);

    page.getFxLevelKnob().setValue (90, juce::sendNotificationSync);
    // The effect level is a plain controller, so one message is enough.
    EXPECT_EQ (rig.received (1), rig.wire ({ { 73, 90 } }));
}
} // namespace

// The simulated Zelka 8 runs firmware 2.7 (12 types), the Dravik 8 firmware 1.12 (13 types).
TEST_F (EffectsPages, AZelka8EditsItsEffectsThroughItsFrame)
{
    checkThreeSlotPage<Velto_Z8_Tab_Legacy> (*this, 24, 12);
}

TEST_F (EffectsPages, ADravik8EditsItsEffectsThroughItsFrame)
{
    checkThreeSlotPage<Velto_D8_Tab_Legacy> (*this, 25, 13);
}

TEST_F (EffectsPages, ADravik5SEditsItsChorusAndDelayThroughItsFrame)
{
    connect<Velto_D5S_Tab_Legacy> (26);
    auto& page = this->page<Dravik5SFxSection>();

    // On this page the field number equals the knob's index, without the shift by one of the
    // three-slot page: slot 1, field 2 is chorus knob 2.
    fromInstrument (nrpn (1, 2, 100));
    fromInstrument ({ juce::MidiMessage::controllerEvent (1, 55, 127) });
    // The sync message was sent last, so when its light is on the chorus value sent before it
    // should be showing too.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return page.getSyncLed().getToggleState(); }));
    EXPECT_EQ (page.getKnob (FiveSFxPage::chorus, 2).getValue(), 100.0);
    EXPECT_EQ (page.getKnob (FiveSFxPage::delay, 1).nameLabel.getText(), "Clock-Div");

    page.getKnob (FiveSFxPage::delay, 3).setValue (64, juce::sendNotificationSync);
    // The mark has not moved since connect, so an echo of the instrument's messages would stand in
    // this list beside the edit's four.
    EXPECT_EQ (received (4), wire (2, 3, 64)) << "nothing of what the instrument sent came back";
}
