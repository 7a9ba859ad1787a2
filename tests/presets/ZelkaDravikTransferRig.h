#pragma once

// A simulated Zelka 8 with preset memory, connected to a device manager on virtual ports, its tab
// open in a window stand-in with a popup overlay: the preset page's transfers run the whole way,
// paced on the rig's driven clock.

#include "app/popups/QVT_Info_Popup.h"
#include "app/popups/QVT_Popup_Manager.h"
#include "presets/zelka_dravik/ZelkaDravikPresetPages.h"
#include "support/gui/ZelkaDravikTabRig.h"
#include "support/models/AnswerStyles.h"
#include "support/models/SimulatedModels.h"

#include <map>
#include <mutex>

/** What the simulated instrument keeps of its presets and how it answers: a dump per request, the
    names of a bank per name request, and after each written slot's data its acknowledgement. */
struct SimulatedPresetMemory
{
    /** The instrument slips a part of the next sequence in among the requested one's parts. */
    bool strayPart = false;
    /** Before each acknowledgement the instrument acknowledges the next slot, which was not written. */
    bool foreignAckFirst = false;

    /** The model whose messages it answers (its model byte); the Zelka 8 unless told. */
    int model = 24;

    static int valueOf (int bank, int slot, int position) { return (bank * 100 + slot + position) % 128; }
    static juce::String patchName (int bank, int slot) { return "P" + juce::String (bank * 100 + slot); }

    static juce::MidiMessage patchDump (int bank, int slot, int modelId = 24)
    {
        return SimulatedDumps::zelkaDravikPatchDump (modelId, bank, slot,
                                                     [=] (int position) { return valueOf (bank, slot, position); });
    }

    static std::vector<juce::uint8> sequenceNotes (int slot)
    {
        std::vector<juce::uint8> notes (3073);
        for (size_t i = 0; i < notes.size(); ++i)
            notes[i] = (juce::uint8) (slot + (int) i);
        return notes;
    }

    static std::vector<juce::MidiMessage> sequence (int slot, int modelId = 24)
    {
        std::vector<juce::uint8> settings (532);
        for (size_t i = 0; i < settings.size(); ++i)
            settings[i] = (juce::uint8) (2 * slot + (int) i);
        return SimulatedDumps::zelkaDravikSequence (modelId, slot, sequenceNotes (slot), settings, 11);
    }

    /** Its questions for `AnswerStyles`: a patch, sequence or effect preset and a bank's names,
        each naming its slot in byte 7. */
    static AnswerStyles::Questions questions()
    {
        const auto isQuestion = [] (const juce::MidiMessage& m)
        {
            const auto type = m.isSysEx() && m.getRawDataSize() > 7 ? m.getRawData()[5] : -1;
            return type == 0x17 || type == 0x1B || type == 0x3E || type == 0x07 || type == 0x12 || type == 0x14;
        };
        const auto aboutNextSlot = [] (const juce::MidiMessage& m)
        {
            auto bytes = juce::MemoryBlock (m.getRawData(), (size_t) m.getRawDataSize());
            bytes[7] = (char) ((bytes[7] + 1) % 100);
            return juce::MidiMessage (bytes.getData(), (int) bytes.getSize());
        };
        return { isQuestion, aboutNextSlot, {} };
    }

    /** Teaches a `SimulatedInstrument`, or anything else that takes its reply rows. */
    template <typename Instrument>
    void teach (Instrument& instrument)
    {
        using Replies = std::vector<juce::MidiMessage>;
        const auto is = [model = model] (int type)
        {
            return [type, model] (const juce::MidiMessage& m) {
                return m.isSysEx() && m.getRawDataSize() > 7 && m.getRawData()[4] == model && m.getRawData()[5] == type;
            };
        };
        const auto at = [] (const juce::MidiMessage& m, int i) { return (int) m.getRawData()[i]; };

        const auto modelId = model;
        instrument.addReply (is (0x17), [at, modelId] (const auto& m)
                             { return Replies { patchDump (at (m, 6), at (m, 7), modelId) }; });
        instrument.addReply (
            is (0x3E), [at, modelId] (const auto& m)
            { return Replies { SimulatedDumps::zelkaDravikFxDump (modelId, at (m, 7), [] (int p) { return p; }) }; });
        instrument.addReply (is (0x1B),
                             [this, at, modelId] (const auto& m)
                             {
                                 auto parts = sequence (at (m, 7), modelId);
                                 if (strayPart)
                                     parts.insert (parts.begin() + 5, sequence (at (m, 7) + 1, modelId)[5]);
                                 return parts;
                             });

        instrument.addReply (is (0x07),
                             [at, modelId] (const auto& m)
                             {
                                 std::vector<juce::String> names;
                                 for (int slot = 0; slot < 100; ++slot)
                                     names.push_back (patchName (at (m, 6), slot));
                                 return SimulatedDumps::zelkaDravikNameList (modelId, 0x03, at (m, 6), names);
                             });
        for (const auto& [request, reply, prefix] : { std::tuple { 0x12, 0x11, "S" }, std::tuple { 0x14, 0x31, "F" } })
            instrument.addReply (is (request),
                                 [reply = reply, prefix = juce::String (prefix), modelId] (const auto&)
                                 {
                                     std::vector<juce::String> names;
                                     for (int slot = 0; slot < 100; ++slot)
                                         names.push_back (prefix + juce::String (slot));
                                     return SimulatedDumps::zelkaDravikNameList (modelId, reply, 0, names);
                                 });

        // A name write names the slot that the next data fill; the data's end brings its acknowledgement.
        for (const auto type : { 0x08, 0x13, 0x3D })
            instrument.addReply (is (type),
                                 [this, type, at] (const auto& m)
                                 {
                                     const std::scoped_lock lock (mutex);
                                     written = { type, at (m, 7), at (m, 8) };
                                     filled[written] = {};
                                     partsWritten = 0;
                                     return Replies {};
                                 });
        for (const auto dataType : { 0x02, 0x10, 0x32 })
            instrument.addReply (is (dataType),
                                 [this, dataType, modelId] (const auto& m)
                                 {
                                     const std::scoped_lock lock (mutex);
                                     auto* slotFilled = std::get<0> (written) != 0 ? &filled[written] : nullptr;
                                     if (slotFilled != nullptr)
                                         slotFilled->data.push_back (m);
                                     if (dataType == 0x10 && ++partsWritten < 22)
                                         return Replies {};
                                     if (slotFilled != nullptr)
                                         slotFilled->acknowledged = true;
                                     const auto [type, bank, slot] = written;
                                     Replies acks;
                                     if (foreignAckFirst)
                                         acks.push_back (SimulatedModels::frame (modelId, { type, 2, bank, slot + 1 }));
                                     acks.push_back (SimulatedModels::frame (modelId, { type, 2, bank, slot }));
                                     return acks;
                                 });
    }

    /** What a slot was filled with since its latest name write: every data message that came
        behind it, and whether the instrument acknowledged the slot (whole) since. */
    struct Filled
    {
        std::vector<juce::MidiMessage> data;
        bool acknowledged = false;
    };
    /** The slots written, by their name write's type, bank and slot. */
    using Slot = std::tuple<int, int, int>;
    std::map<Slot, Filled> filledSlots() const
    {
        const std::scoped_lock lock (mutex);
        return filled;
    }

    mutable std::mutex mutex;
    /** The slot the latest name write named; the data before any name write fills none of them. */
    Slot written { 0, 0, 0 };
    std::map<Slot, Filled> filled;
    int partsWritten = 0;
};

/** The Zelka 5S has no port name of its own, so no simulated instrument can be plugged in: its
    device is forced, and what the frame sends shows on the device's bus. This answers from there,
    by the same reply rows, a turn of the message loop later, as an instrument on a port would. */
struct BusInstrument
{
    void addReply (SimulatedInstrument::Matcher matcher, SimulatedInstrument::Responder responder)
    {
        rows.emplace_back (std::move (matcher), std::move (responder));
    }

    std::vector<juce::MidiMessage> answer (const juce::MidiMessage& request) const
    {
        for (const auto& [matches, respond] : rows)
            if (matches (request))
                return respond (request);
        return {};
    }

    std::vector<std::pair<SimulatedInstrument::Matcher, SimulatedInstrument::Responder>> rows;
};

/** The window's content as the tab manager holds it: the tab, and the popup overlay over it. */
struct WindowStandIn : juce::Component
{
    WindowStandIn()
    {
        addChildComponent (overlay);
        setSize (1440, 810);
    }

    void resized() override { overlay.setBounds (getLocalBounds()); }

    QVT_Popup_Manager overlay;
};

struct ZelkaDravikTransferRig : ZelkaDravikTabRig
{
    using Items = juce::Array<PresetItem>;

    /** The Zelka 8, taught `memory` unless it stays silent, with its tab in the window. */
    void openZelka (SimulatedPresetMemory* memory) { openModel (24, memory); }

    void openModel (int modelId, SimulatedPresetMemory* memory)
    {
        if (memory != nullptr)
            memory->model = modelId;
        connect (modelId,
                 [memory] (SimulatedInstrument& simulated)
                 {
                     if (memory != nullptr)
                         memory->teach (simulated);
                 });
        if (!hasInstrumentPorts() && memory != nullptr)
            answerOnTheBus (*memory);
        openTab();
        window.addAndMakeVisible (*tab, 0);

        // What the instrument answers to the tab's opening (its MIDI channel among it) arrives first.
        ASSERT_TRUE (instrument == nullptr || instrument->waitUntilRepliesSent());
        pumpPendingMessages();
        takeSent();
    }

    ZelkaDravikPresetPage& page() const
    {
        return dynamic_cast<ZelkaDravikPresetPage&> (*frame().getPage (ZelkaDravikFrameTables::Role::preset));
    }

    PresetTransfer& transfer() const { return page().getTransfer(); }
    PresetBank& bank (int type, int number) const { return *page().getPresetList().getBank (type, number); }

    /** Opens "Preset Manager", which asks for the current bank's names, and waits for all 100. */
    void openPresetPage()
    {
        clickOn (*controls().mainPageButtons[ZelkaDravikControls::presetManager]);
        ASSERT_TRUE (pumpMessagesUntil ([&] { return bank (patchPreset, 0).namesLoaded; }));
        takeSent();
    }

    /** The page asks about the prepared operation; "Yes" starts it. */
    QVT_Loading_Popup& confirm()
    {
        page().displayConfirmationWindow ({});
        auto* popup = transfer().getProgressPopup();
        EXPECT_FALSE (frame().isEnabled()) << "the editor waits for the answer";
        clickOn (*popup->getButton (QVT_Loading_Popup::yesButton));
        return *popup;
    }

    /** Moves the driven clock, then lets the exchange it set off come to rest: however far the
        message thread lags, the instrument's answers arrive before the clock moves on. */
    std::vector<Bytes> after (double milliseconds)
    {
        rig.clock.advance (milliseconds);
        auto sent = takeSent();
        if (instrument != nullptr)
            EXPECT_TRUE (instrument->waitUntilExchangesRest());
        pumpPendingMessages();
        return sent;
    }

    /** Paces the running operation to its end on the driven clock; everything sent meanwhile. */
    std::vector<Bytes> runToEnd()
    {
        auto sent = takeSent();
        for (int step = 0; step < 60 && transfer().getOperation() != PresetOperation::idle; ++step)
            for (auto& message : after (50))
                sent.push_back (message);
        EXPECT_TRUE (waitUntilIdle());
        for (auto& message : takeSent())
            sent.push_back (message);
        return sent;
    }

    /** The info popup on the window's overlay, most recent first; none when there is none. */
    QVT_Info_Popup* openInfoPopup() const
    {
        for (int i = window.overlay.getNumPopups(); --i >= 0;)
            if (auto* popup = dynamic_cast<QVT_Info_Popup*> (window.overlay.getPopup (i)))
                return popup;
        return nullptr;
    }

    bool waitUntilIdle()
    {
        return pumpMessagesUntil ([&] { return transfer().getOperation() == PresetOperation::idle; });
    }

    Bytes request (int type, int bank, int slot) const { return sysEx ({ type, bank, slot }); }
    Bytes nameWrite (int type, int bank, int slot, const juce::String& name) const
    {
        Bytes payload { type, 1, bank, slot };
        for (const auto character : name)
            payload.push_back ((int) character);
        return sysEx (payload);
    }
    /** Controller 127 as the device sends it (with MPE on, on the master channel). */
    Bytes panelMode (int value) const
    {
        return DeviceProbe::bytesOf (
            midiDevice().withOutgoingChannel (juce::MidiMessage::controllerEvent (1, 127, value)));
    }

    WindowStandIn window;
    BusInstrument busInstrument;

    ~ZelkaDravikTransferRig() override { *alive = false; }

private:
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    void answerOnTheBus (SimulatedPresetMemory& memory)
    {
        memory.teach (busInstrument);
        onBus = [this] (const juce::MidiMessage& message)
        {
            juce::MessageManager::callAsync (
                [this, alive = alive, replies = busInstrument.answer (message)]
                {
                    for (const auto& reply : *alive ? replies : std::vector<juce::MidiMessage> {})
                        fromInstrument (reply);
                });
        };
    }
};

/** No data byte above 0x7F between F0 and F7 in anything the instrument received. */
inline void expectSevenBitSysEx (SimulatedInstrument& instrument)
{
    for (const auto& received : instrument.getReceived())
    {
        if (received.message.isSysEx())
        {
            for (int i = 1; i < received.message.getRawDataSize() - 1; ++i)
                ASSERT_LE (received.message.getRawData()[i], 0x7F) << DeviceProbe::bytesOf (received.message).size();
        }
    }
}
