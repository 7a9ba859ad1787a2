#pragma once

#include "app/tabs/Velto_Tab.h"
#include "support/DeviceBusTap.h"
#include "support/IsolatedRun.h"
#include "support/ManagerRig.h"

#include <memory>
#include <optional>
#include <vector>

/** Two instruments of one model that send the same messages, each with its editor tab: the first
    tab holds what its instrument streams, as the tab strip's tabs do (values wait while it is
    hidden, and for the display frame while it is shown), the second hears every message at once.
    Whatever the stream, once the held editor is shown and a display frame has passed, both show
    the same.

    The Zelka 5S has no catalogue row, so no port name finds it: its two devices are added by id,
    brought to the state identification leaves an instrument in, and the instrument's messages are
    put on each device's bus. */
struct HeldEditorPair : ManagerRig
{
    HeldEditorPair();
    ~HeldEditorPair() override;

    /** Two instruments of the model, running. Their tabs come with `openTabs`. */
    void connect (int modelId);

    /** Everything the runs before left goes: tabs, devices, instruments, settings and the home
        folder with the local libraries in it; two new instruments of the model run, as `connect`
        made them, with nothing heard yet. A seeded run starts here, so that it ends as it does
        alone. */
    void startAfresh();

    /** A fresh tab for each instrument, the ones before gone: the held one built as `heldBuild`
        says, holding and hidden (a tab that builds its editor when first shown has none yet); the
        hearing one built at once and shown. */
    void openTabs (Velto_Tab::EditorBuild heldBuild);

    /** The messages from both instruments, in order; returns once both devices have handed them on
        and the exchanges they drew have come to rest. What the instruments still owed the editors
        lands first, so it never comes among them. */
    void fromInstruments (const std::vector<juce::MidiMessage>& messages);

    /** The driven clock moves by one display frame, and what it lets go lands, with the answers to
        what it made the editors ask. */
    void displayFramePasses();

    /** The held tab is shown or hidden, as the tab strip switches tabs; an editor built then asks
        its instrument what it shows, and the answers land. */
    void showHeld (bool shown);

    /** Every exchange between the editors and their instruments comes to rest: what the editors
        sent has arrived, and every answer it drew has reached both editors. Each instrument answers
        from a thread of its own, so without this how far its answers got, and where they land among
        the messages that follow, would depend on how busy the machine is. */
    void letExchangesRest();
    bool heldShown() const;

    /** Where the held editor's shown values part from the hearing one's; empty when they agree. */
    juce::String heldShowsOtherwise() const;

    /** The MIDI channel both instruments send on. */
    int channel() const;

    Velto_Tab& held() const { return *tabs[0]; }
    Velto_Tab& hearing() const { return *tabs[1]; }

    std::unique_ptr<QVT_Velto_Device_Manager> manager;
    std::vector<std::unique_ptr<SimulatedInstrument>> instruments;
    std::vector<std::unique_ptr<DeviceBusTap>> taps;
    std::vector<std::unique_ptr<Velto_Tab>> tabs;
    int modelId = 0;

private:
    bool hasPorts() const { return !instruments.empty(); }
    /** Whether an editor's message or an instrument's answer is on its way. */
    bool exchangeUnderWay() const;
    size_t requestsReceived() const;
    void makeLegacyManager();

    std::optional<ScopedHome> home;
};
