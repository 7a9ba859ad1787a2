#pragma once

// A Zelka or Dravik instrument connected to a device manager on virtual ports, with its model's
// tab open at 1440 x 810: what the frame sends arrives at the simulated instrument (the Zelka 5S,
// which no port name finds, is added by id and heard on its device's bus), and what the instrument
// sends reaches the frame through the device.

#include "core/shared/QVT_Sysex_Constants.h"
#include "frames/ZelkaDravikControls.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "instruments/zelka_dravik/state/ZelkaDravikState.h"
#include "support/ManagerRig.h"
#include "support/gui/ControlGestures.h"
#include "support/gui/ZelkaDravikModels.h"
#include "support/models/SimulatedDumps.h"

#include <mutex>

using ZelkaDravikModelRow = ZelkaDravikModels::Row;
inline const std::vector<ZelkaDravikModelRow>& zelkaDravikModels() { return ZelkaDravikModels::rows(); }

struct ZelkaDravikTabRig : ManagerRig
{
    using Bytes = std::vector<int>;

    ZelkaDravikTabRig() { manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context())); }

    ~ZelkaDravikTabRig() override
    {
        tab.reset();
        if (device != nullptr)
            device->getNetwork().removePort (&busListener);
    }

    /** Connects the model's instrument and opens its tab, shown, at `width` x `height`. */
    ZelkaDravikFrame& open (int modelId, int width = 1440, int height = 810)
    {
        connect (modelId);
        return openTab (width, height);
    }

    /** `teach` adds the instrument's reply rows ahead of the row that takes the frame's other SysEx
        commands silently. */
    void connect (int modelId, const std::function<void (SimulatedInstrument&)>& teach = {})
    {
        hasPorts = modelId != 27;
        if (hasPorts)
        {
            instrument = plugIn (modelId);
            if (teach)
                teach (*instrument);
            // The frame's own SysEx commands: init, random, save, play.
            instrument->acceptSilently (
                [modelId] (const juce::MidiMessage& m)
                { return m.isSysEx() && m.getRawDataSize() > 5 && m.getRawData()[4] == modelId; });
            EXPECT_TRUE (scanUntilRunning (*manager, 1)) << modelId;
            device = manager->getDevices().back().get();
            return;
        }

        device = manager->addForcedDevice (modelId);
        busListener.callback = [this] (const juce::MidiMessage& message)
        {
            {
                const std::scoped_lock lock (busMutex);
                heardOnBus.push_back (message);
            }
            if (onBus)
                onBus (message);
        };
        device->getNetwork().addPort (busListener);
    }

    /** The connected instrument's tab, shown, with its frame at `width` x `height`. */
    ZelkaDravikFrame& openTab (int width = 1440, int height = 810)
    {
        tab = makeTab (discoveryModelId());
        tab->setSize (width, height);
        frame().setVisible (true);
        takeSent();
        return frame();
    }

    ZelkaDravikFrame& frame() const { return *dynamic_cast<ZelkaDravikFrame*> (tab->getContent()); }
    ZelkaDravikControls& controls() const { return frame().getControls(); }
    ZelkaDravikState& state() const { return *frame().getModelState(); }
    MidiDevice& midiDevice() const { return *Velto_Device_Legacy::findMidiDevice (*device); }

    /** A forced device (no ports of its own): hears what the device sends on its bus, from the
        thread that sends it. */
    std::function<void (const juce::MidiMessage&)> onBus;
    bool hasInstrumentPorts() const noexcept { return hasPorts; }

    /** The instrument sends a message of its own accord; the test pumps until it shows. */
    void fromInstrument (const juce::MidiMessage& message)
    {
        if (hasPorts)
            instrument->sendToHost (message);
        else
            device->getNetwork().broadcast (nullptr, message, &busListener);
    }

    /** Everything the device sent towards the instrument since the last call, in order, as bytes. A
        marker that the device sends first tells when all of it has arrived; what the device sends
        while the test waits for the marker (answers to the instrument's replies) stays for the next
        call. */
    std::vector<Bytes> takeSent()
    {
        const auto marker = juce::MidiMessage::noteOff (16, 127, (juce::uint8) 0);
        midiDevice().send (marker);

        std::vector<Bytes> sent;
        size_t markerAt = 0;
        const auto arrived = pumpMessagesUntil (
            [&]
            {
                sent = everythingSent();
                for (markerAt = consumed; markerAt < sent.size(); ++markerAt)
                    if (isMarker (sent[markerAt]))
                        return true;
                return false;
            });
        EXPECT_TRUE (arrived) << "the device's sends did not arrive";

        const auto end = juce::jmin (markerAt, sent.size());
        std::vector<Bytes> fresh (sent.begin() + (std::ptrdiff_t) juce::jmin (consumed, end),
                                  sent.begin() + (std::ptrdiff_t) end);
        consumed = juce::jmin (end + 1, sent.size());
        return fresh;
    }

    /** A control change or program change as the device sends it, on the instrument's channel. */
    Bytes onChannel (Bytes message) const
    {
        message[0] |= midiDevice().midiChannel - 1;
        return message;
    }

    /** The maker's frame around a payload for this instrument. */
    Bytes sysEx (const Bytes& payload) const
    {
        Bytes bytes { 0xF0 };
        bytes.insert (bytes.end(), QVT_Sysex::manufacturerId.begin(), QVT_Sysex::manufacturerId.end());
        bytes.push_back (frame().getFrameModel().modelId);
        bytes.insert (bytes.end(), payload.begin(), payload.end());
        bytes.push_back (0xF7);
        return bytes;
    }

    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
    std::unique_ptr<SimulatedInstrument> instrument;
    QVT_Velto_Device* device = nullptr;
    std::unique_ptr<Velto_Tab> tab;

private:
    /** The marker on whichever channel the device put it. */
    static bool isMarker (const Bytes& bytes)
    {
        return bytes.size() == 3 && (bytes[0] & 0xF0) == 0x80 && bytes[1] == 127 && bytes[2] == 0;
    }

    int discoveryModelId() const { return device->getState().getChildWithName ("Discovery")["ModelId"]; }

    std::unique_ptr<Velto_Tab> makeTab (int modelId) const
    {
        return ZelkaDravikModels::makeTab (modelId, midiDevice(), device->getState());
    }

    std::vector<Bytes> everythingSent() const
    {
        std::vector<Bytes> sent;
        if (hasPorts)
            return DeviceProbe::receivedBytes (*instrument);

        const std::scoped_lock lock (busMutex);
        for (const auto& message : heardOnBus)
            sent.push_back (DeviceProbe::bytesOf (message));
        return sent;
    }

    bool hasPorts = true;
    QVT_Midi_Network::Port busListener;
    mutable std::mutex busMutex;
    std::vector<juce::MidiMessage> heardOnBus;
    size_t consumed = 0;
};
