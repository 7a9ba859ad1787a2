// The Wendra and Tovin synthesizer 2.0 sound pages end to end: the real tabs on running devices of
// a device manager on the virtual MIDI ports, with simulated instruments. Edits on the pages reach
// the instrument on its channel; the instrument's control changes and a patch dump move the
// controls and graphs, and nothing goes back; the live page hears what the pages send.

#include "TovinWendraPageBench.h"

#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/ManagerRig.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using namespace TovinWendraPageBench;

namespace
{
// Runs one long test over two models. For each one a simulated instrument is plugged in, the
// manager scans until its device runs, and the model's own functions build the tab and fetch its
// frame. Edits then go out through the page controls and are checked as bytes at the instrument.
// After that the instrument sends control changes and a patch dump, which are checked in the
// controls and graphs. A count of the messages the instrument has received ties the two halves
// together: one more after an edit, none more after the instrument's own messages.
struct Model
{
    int modelId;
    std::function<std::unique_ptr<Velto_Tab> (MidiDevice&, juce::ValueTree)> makeTab;
    std::function<TovinWendraFrame*(Velto_Tab&)> frameOf;
    /** A patch whose every data byte is 33. */
    juce::MidiMessage patchDump;
};

// Both lambdas are written for the same Tab, so the static_cast holds as long as frameOf gets a
// tab made by the same Model's makeTab. Beyond them the test sees just Velto_Tab and can treat the
// two models alike.
template <typename Tab>
Model modelOf (int modelId, juce::MidiMessage patchDump)
{
    return { modelId, [] (MidiDevice& device, juce::ValueTree tree) { return std::make_unique<Tab> (device, tree); },
             [] (Velto_Tab& tab) { return static_cast<Tab&> (tab).getFrame(); }, std::move (patchDump) };
}

/** An edit on a page and the control change the instrument gets. */
struct SoundTabEdit
{
    // The value is in the control's own units and sent is the data byte that goes out, which can
    // differ: DETUNE 30 goes out as 80 and DEPTH 10 as 73, while CUTOFF 70 stays 70.
    Control page;
    const char* control;
    double value;
    int controller, sent;
};
} // namespace

struct TovinWendraSoundTabs : ManagerRig
{
    TovinWendraSoundTabs() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    // Made by its initializer, which runs before the constructor's body, so setFactory already has
    // a manager to work on.
    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
};

TEST_F (TovinWendraSoundTabs, PagesAndInstrumentAgreeBothWays)
{
    const Model models[] = {
        modelOf<Velto_Wendra_Tab_Legacy> (wendraId,
                                          SimulatedWendraTovinDumps::wendraPatchDump (0, 2, std::vector<int> (81, 33))),
        modelOf<Velto_TS2_Tab_Legacy> (tovinSynth2Id,
                                       SimulatedDumps::tovinSynth2PatchDump (0, 2, [] (int) { return 33; })),
    };
    const SoundTabEdit edits[] = {
        { Control::oscillatorPage, "DETUNE", 30, 30, 80 }, { Control::filterPage, "CUTOFF", 70, 34, 70 },
        { Control::ampEnvelopePage, "DEPTH", 10, 51, 73 }, { Control::lfo1Page, "RATE", 20, 36, 20 },
        { Control::effectsPage, "TIME DIV", 80, 14, 80 },  { Control::voicePage, "OCTAVE", 1, 40, 54 },
    };

    // Lives outside the loop, so the first instrument stays plugged in while the second is added.
    // That is why the scan waits for instruments.size() devices, and why the newest device is
    // taken from the back of the list.
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    for (const auto& model : models)
    {
        instruments.push_back (plugIn (model.modelId));
        auto& instrument = *instruments.back();
        ASSERT_TRUE (scanUntilRunning (*manager, (int) instruments.size())) << model.modelId;
        auto& device = *manager->getDevices().back();
        auto& handle = *Velto_Device_Legacy::findMidiDevice (device);
        auto tab = model.makeTab (handle, device.getState());
        auto& frame = *model.frameOf (*tab);
        tab->setSize (1440, 810);
        tab->updateVisibility();
        // Handles what is still queued from building and showing the tab, before the first edit
        // takes its count.
        pumpPendingMessages();

        const auto received = [&] { return instrument.getReceived().size(); };
        for (const auto& e : edits)
        {
            // Taken afresh for each edit: the wait below wants exactly one message more, so an
            // edit that sends nothing fails.
            const auto before = received();
            edit (childNamed<juce::Slider> (*frame.getControl (e.page), e.control), e.value);
            ASSERT_TRUE (pumpMessagesUntil ([&] { return received() == before + 1; }))
                << model.modelId << " " << e.control;
            EXPECT_EQ (DeviceProbe::bytesOf (instrument.getReceived().back().message),
                       DeviceProbe::bytesOf (handle.withOutgoingChannel (ccMessage (e.controller, e.sent))))
                << model.modelId << " " << e.control;
        }
        // Each live page shows the edit on the knob of the same parameter.
        if (auto* live = dynamic_cast<TovinSynth2LiveSection*> (frame.getControl (Control::livePage)))
        {
            EXPECT_EQ (live->getSlotValueSlider (8).getValue(), 20.0) << "slot 9 shows LFO1 RATE";
        }
        else
        {
            EXPECT_EQ (frame.get<WendraLiveSection> (Control::livePage).getKnobSlot (9).knob.getValue(), 20.0)
                << "knob 10 shows LFO1 RATE";
        }

        // The instrument's values move the controls and the graphs; nothing goes back.
        const auto before = received();
        auto& envelope = dynamic_cast<TovinWendraEnvelopePage&> (*frame.getControl (Control::filterEnvelopePage));
        // Measured before controller 22 arrives with 120, to show that the graph's attack grows
        // with it.
        const auto attackEnd = envelope.getGraph().getAttackEndX();
        auto& lfo2Page = dynamic_cast<TovinWendraLfoPage&> (*frame.getControl (Control::lfo2Page));
        for (const auto& [controller, value] :
             { std::pair { 30, 67 }, std::pair { 22, 120 }, std::pair { 54, 127 }, std::pair { 47, 20 } })
            instrument.sendToHost (ccMessage (controller, value));
        ASSERT_TRUE (pumpMessagesUntil ([&] { return lfo2Page.getRateCaption() == "CLOCK DIV"; })) << model.modelId;
        EXPECT_EQ (shownText (childNamed<juce::Slider> (lfo2Page, "RATE")), "1/2");
        EXPECT_EQ (childNamed<juce::Slider> (*frame.getControl (Control::oscillatorPage), "DETUNE").getValue(), 25.0);
        EXPECT_GT (envelope.getGraph().getAttackEndX(), attackEnd);

        auto& filter = dynamic_cast<TovinWendraFilterPage&> (*frame.getControl (Control::filterPage));
        // Since all data bytes of the dump are 33, the check needs no knowledge of where a
        // parameter lies in it. The cutoff was last edited to 70, so a graph cutoff of 33 shows
        // that the dump has arrived.
        instrument.sendToHost (model.patchDump);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return filter.getGraph().getCutoff() == 33; })) << model.modelId;
        for (const auto& [page, name] :
             { std::pair { Control::filterPage, "CUTOFF" }, std::pair { Control::filterEnvelopePage, "ATTACK" },
               std::pair { Control::effectsPage, "DELAY" }, std::pair { Control::oscillatorPage, "WAVE 1" } })
            EXPECT_EQ (childNamed<juce::Slider> (*frame.getControl (page), name).getValue(), 33.0)
                << model.modelId << " " << name;

        // Gives a late answer from the pages the chance to go out before the count is compared.
        pumpPendingMessages();
        EXPECT_EQ (received(), before) << model.modelId;
        tab.reset();
    }
}
