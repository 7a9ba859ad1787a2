/*
 * Puts the same messages through two instruments of one model and compares the editor that holds
 * values back with the one that hears them at once. A test calls `connect`, then `openTabs`, then
 * sends messages, moves the clock or switches the held tab, and last asks `heldShowsOtherwise`.
 * One index ties an instrument, its device, tap and tab together, and tab 0 is the held one.
 * Sending, showing and moving the clock each end in `letExchangesRest`, so the comparison does not
 * hang on thread timing.
 */
#include "support/gui/HeldEditorPair.h"

#include "app/tabs/Velto_Tab_Factory.h"
#include "core/midi/QVT_Midi_Receiver.h"
#include "core/midi/QVT_Midi_Transmitter.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "editor/tabs/HiddenFrameHold.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "support/gui/ShownValues.h"

#include <algorithm>

namespace
{
/** What a device's discovery reads once its instrument has identified itself running its
    application: its tab shows the editor. */
void identifiedRunning (QVT_Velto_Device& device)
{
    // A ValueTree is a handle on shared data, so writing through this local one changes the
    // device's own state.
    auto discovery = device.getState().getChildWithName (QVT_Tree_Ids::discovery);
    discovery.setProperty (QVT_Tree_Ids::connected, "True", nullptr);
    discovery.setProperty (QVT_Tree_Ids::firmwareType, "Application", nullptr);
    discovery.setProperty (QVT_Tree_Ids::state, "Running", nullptr);
}
} // namespace

HeldEditorPair::HeldEditorPair() { makeLegacyManager(); }

void HeldEditorPair::makeLegacyManager()
{
    manager = makeManager();
    manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context()));
}

// Members are destroyed in reverse order of declaration, which would take `home` before the tabs;
// clearing here lets the tabs go first.
HeldEditorPair::~HeldEditorPair() { tabs.clear(); }

// Appends to `instruments` and `taps`, so a second call needs the clearing `startAfresh` does
// first. For model 27 `instruments` stays empty, which is what `hasPorts` reads later to choose
// the device's bus.
void HeldEditorPair::connect (int modelIdToUse)
{
    modelId = modelIdToUse;
    const auto findsPorts = modelId != 27;
    for (int i = 0; i < 2; ++i)
    {
        if (findsPorts)
            instruments.push_back (plugIn (modelId));
        else if (auto* device = manager->addForcedDevice (modelId))
            identifiedRunning (*device);
    }
    if (findsPorts)
        ASSERT_TRUE (scanUntilRunning (*manager, 2)) << modelId;
    ASSERT_EQ (manager->getDevices().size(), 2u) << modelId;

    // What the editors send is not what the pair looks at.
    for (auto& instrument : instruments)
        instrument->acceptSilently ([] (const juce::MidiMessage&) { return true; });
    for (auto& device : manager->getDevices())
        taps.push_back (std::make_unique<DeviceBusTap> (*device));
}

void HeldEditorPair::startAfresh()
{
    // What looks at the devices goes before the manager that holds them, and the new home stands
    // before the new manager is made.
    tabs.clear();
    taps.clear();
    manager.reset();
    instruments.clear();
    folder.deleteRecursively();
    home.reset();
    home.emplace();
    makeLegacyManager();
    connect (modelId);
}

void HeldEditorPair::openTabs (Velto_Tab::EditorBuild heldBuild)
{
    tabs.clear();
    for (auto& device : manager->getDevices())
    {
        // Read before the push, so it is true for the first device only.
        const auto isHeld = tabs.empty();
        tabs.push_back (
            createVeltoTab (device->getState(), *manager, isHeld ? heldBuild : Velto_Tab::EditorBuild::atOnce));
        ASSERT_NE (tabs.back(), nullptr) << modelId;
        tabs.back()->setVisible (!isHeld);
        tabs.back()->setSize (1440, 810);
    }
    held().holdEditorWhileHidden();
    for (auto& tab : tabs)
        tab->updateVisibility();
    ASSERT_NE (hearing().getContent(), nullptr) << modelId;
    ASSERT_EQ (hearing().getDisplay(), Velto_Tab::Display::editor) << modelId;
}

void HeldEditorPair::fromInstruments (const std::vector<juce::MidiMessage>& messages)
{
    // Late answers would count towards `expected` below: with 2 messages heard and 3 to send, the
    // wait ends at 5, whichever messages those are.
    if (exchangeUnderWay())
        ASSERT_NO_FATAL_FAILURE (letExchangesRest());
    for (size_t i = 0; i < taps.size(); ++i)
    {
        auto& heard = taps[i]->heard;
        const auto expected = (size_t) heard.size() + messages.size();
        for (const auto& message : messages)
        {
            if (hasPorts())
                instruments[i]->sendToHost (message);
            else
                manager->getDevices()[i]->getNetwork().broadcast (nullptr, message);
        }
        ASSERT_TRUE (pumpMessagesUntil ([&] { return (size_t) heard.size() >= expected; })) << modelId;
    }
    letExchangesRest();
}

void HeldEditorPair::displayFramePasses()
{
    rig.clock.advance (HiddenFrameHold::displayFrameMs);
    letExchangesRest();
}

void HeldEditorPair::showHeld (bool shown)
{
    held().setVisible (shown);
    held().updateVisibility();
    letExchangesRest();
}

bool HeldEditorPair::exchangeUnderWay() const
{
    // A wait of 0 only asks whether the replies are out, without blocking.
    return QVT_Midi_Transmitter::anyHoldsUnsent() || QVT_Midi_Receiver::anyHoldsUndelivered() ||
           std::any_of (instruments.begin(), instruments.end(),
                        [] (const auto& instrument) { return !instrument->waitUntilRepliesSent (0); });
}

size_t HeldEditorPair::requestsReceived() const
{
    size_t count = 0;
    for (const auto& instrument : instruments)
        count += instrument->getReceived().size();
    return count;
}

void HeldEditorPair::letExchangesRest()
{
    // An answer may draw another question: rounds until one brings the instruments nothing new.
    for (int round = 0; round < 100; ++round)
    {
        // Each round follows a message's path: out of the transmitters, through the instruments,
        // back through the receivers, on to the editors. If the count was 4 before and is 5 after,
        // an answer drew a new question and another round runs.
        const auto before = requestsReceived();
        ASSERT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Transmitter::anyHoldsUnsent(); })) << modelId;
        for (auto& instrument : instruments)
            ASSERT_TRUE (instrument->waitUntilRepliesSent()) << modelId;
        ASSERT_TRUE (pumpMessagesUntil ([] { return !QVT_Midi_Receiver::anyHoldsUndelivered(); })) << modelId;
        pumpPendingMessages(); // what the state objects passed on to the editors
        if (!QVT_Midi_Transmitter::anyHoldsUnsent() && requestsReceived() == before)
            return;
    }
    FAIL() << "the editors of model " << modelId << " and their instruments kept answering each other";
}

bool HeldEditorPair::heldShown() const
{
    return held().isVisible() && held().getDisplay() == Velto_Tab::Display::editor && held().getContent() != nullptr &&
           held().getContent()->isVisible();
}

juce::String HeldEditorPair::heldShowsOtherwise() const
{
    if (held().getContent() == nullptr)
        return "the held tab has no editor";
    return shownValuesDiffer (shownValuesOf (*hearing().getContent()), shownValuesOf (*held().getContent()));
}

int HeldEditorPair::channel() const
{
    // A missing channel property reads as 0, which becomes channel 1.
    return juce::jmax (1, (int) held().getDeviceTree().getChildWithName (QVT_Tree_Ids::discovery)["MidiChannel"]);
}
