#pragma once

// A Zelka or Dravik editor on its model's tab over a device manager on virtual ports, with its
// simulated instrument plugged in and running: what the oscillator and filter pages send is read
// where the instrument receives it, and what the instrument sends reaches them through the
// device, its handle, the frame and its dispatcher.

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/tabs/Velto_Device_Tabs.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/InstrumentBench.h"
#include "support/MessagePump.h"
#include "support/models/ControlChangeBytes.h"

#include <gtest/gtest.h>

namespace SoundPageTest
{
using Bytes = std::vector<int>;

/** The model's editor, running on its instrument. The Zelka 5S has no catalogue row and so no
    ports: its device is added by id, its messages are read on the device's bus and the
    instrument's are put on that bus. */
struct SoundPageRig : InstrumentBench
{
    explicit SoundPageRig (int modelIdToUse)
        : InstrumentBench ("vaz_sound_pages_")
        , modelId (modelIdToUse)
    {
        TovinAppLayoutHelper::getInstance();
        QVT_Velto_Device_Manager::Options options;
        manager = std::make_unique<QVT_Velto_Device_Manager> (
            options, QVT_Velto_Device_Manager::Environment { rig.context(), folder, {} });
        manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context()));

        if (hasPorts())
        {
            instrument = plugIn (modelId);
            EXPECT_TRUE (scanUntilRunning (*manager, 1)) << modelId;
            device = manager->getDevices().back().get();
        }
        else
        {
            device = manager->addForcedDevice (modelId);
            bus.callback = [this] (const juce::MidiMessage& message)
            { heardOnBus.push_back (DeviceProbe::bytesOf (message)); };
            device->getNetwork().addPort (bus);
        }

        handle = Velto_Device_Legacy::findMidiDevice (*device);
        tab = makeTab();
        frame = dynamic_cast<ZelkaDravikFrame*> (tab->getContent());
        tab->setSize (1440, 810);
        sent();
    }

    ~SoundPageRig()
    {
        tab.reset();
        device->getNetwork().removePort (&bus);
    }

    bool hasPorts() const { return modelId != 27; }

    /** The frame's page of the role, as its twin. */
    template <typename Page>
    Page& page (ZelkaDravikFrameTables::Role role) const
    {
        auto* found = dynamic_cast<Page*> (frame->getPage (role));
        EXPECT_NE (found, nullptr);
        return *found;
    }

    juce::ValueTree discovery() const { return device->getState().getChildWithName ("Discovery"); }

    /** The channel messages that left for the instrument since the last call, in order, with the
        channel nibble cleared (the device puts in the instrument's channel, checked once apart). */
    std::vector<Bytes> sent (bool keepChannel = false)
    {
        pumpPendingMessages();
        std::vector<Bytes> batch;

        if (hasPorts())
        {
            handle->send (juce::MidiMessage::controllerEvent (1, sentinelController, ++sentinels & 0x7F));
            const auto isSentinel = [this] (const Bytes& bytes)
            {
                return bytes.size() == 3 && (bytes[0] & 0xF0) == 0xB0 && bytes[1] == sentinelController &&
                       bytes[2] == (sentinels & 0x7F);
            };
            EXPECT_TRUE (pumpMessagesUntil (
                [&]
                {
                    const auto received = instrument->getReceived();
                    return received.size() > seen && isSentinel (DeviceProbe::bytesOf (received.back().message));
                }));
            const auto received = instrument->getReceived();
            for (auto i = seen; i + 1 < received.size(); ++i)
                if (!received[i].message.isSysEx())
                    batch.push_back (DeviceProbe::bytesOf (received[i].message));
            seen = received.size();
        }
        else
            batch = std::exchange (heardOnBus, {});

        if (!keepChannel)
            for (auto& bytes : batch)
                if (!bytes.empty() && bytes[0] >= 0x80 && bytes[0] < 0xF0)
                    bytes[0] &= 0xF0;
        return batch;
    }

    /** The instrument sends the messages; returns once the frame has handed all of them on: the
        last is a volume change, which the frame shows on its own volume slider. */
    void receive (std::vector<juce::MidiMessage> messages)
    {
        const auto volume = ++volumeMarks % 100 + 1;
        messages.push_back (juce::MidiMessage::controllerEvent (handle->midiChannel, 7, volume));

        for (const auto& message : messages)
        {
            if (hasPorts())
                instrument->sendToHost (message);
            else
            {
                // The bus hands the message to this port too, after the device: that copy is no echo.
                device->getNetwork().broadcast (nullptr, message);
                heardOnBus.pop_back();
            }
        }

        auto& slider = *frame->getControls().volumeSlider;
        EXPECT_TRUE (pumpMessagesUntil ([&] { return (int) slider.getValue() == volume; }));
        pumpPendingMessages();
    }

    void receive (const juce::MidiMessage& message) { receive (std::vector { message }); }

    /** A controller from the instrument, on its channel. */
    juce::MidiMessage controller (int number, int value) const
    {
        return juce::MidiMessage::controllerEvent (handle->midiChannel, number, value);
    }

    /** NRPN msb/lsb from the instrument as it sends one: the data LSB before the MSB, which
        completes it. */
    std::vector<juce::MidiMessage> instrumentNrpn (int msb, int lsb, int value) const
    {
        return { controller (99, msb), controller (98, lsb), controller (38, value & 0x7F),
                 controller (6, value >> 7) };
    }

    /** Writes the firmware version as the device writes it from the instrument's reply. */
    void setVersion (const juce::String& version)
    {
        discovery().setProperty ("Version", version, nullptr);
        pumpPendingMessages();
    }

    static constexpr int sentinelController = 119;

    const int modelId;
    std::unique_ptr<QVT_Velto_Device_Manager> manager;
    std::unique_ptr<SimulatedInstrument> instrument;
    QVT_Velto_Device* device = nullptr;
    MidiDevice* handle = nullptr;
    std::unique_ptr<Velto_Tab> tab;
    ZelkaDravikFrame* frame = nullptr;

private:
    std::unique_ptr<Velto_Tab> makeTab() const
    {
        const auto tree = device->getState();
        switch (modelId)
        {
            case 25:
                return std::make_unique<Velto_D8_Tab_Legacy> (*handle, tree);
            case 26:
                return std::make_unique<Velto_D5S_Tab_Legacy> (*handle, tree);
            case 27:
                return std::make_unique<Velto_Z5S_Tab_Legacy> (*handle, tree);
            default:
                return std::make_unique<Velto_Z8_Tab_Legacy> (*handle, tree);
        }
    }

    QVT_Midi_Network::Port bus;
    std::vector<Bytes> heardOnBus;
    size_t seen = 0;
    int sentinels = 0;
    int volumeMarks = 0;
};
} // namespace SoundPageTest
