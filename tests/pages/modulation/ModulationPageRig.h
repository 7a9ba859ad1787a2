#pragma once

// A model's real frame on a device of a virtual MIDI rig, with the modulation pages it built, a
// port on the device's bus that keeps what goes to the instrument, and the driven clock.

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/ZelkaDravikFrames.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "pages/modulation/ZelkaDravikModulationPages.h"
#include "support/MessagePump.h"
#include "support/VirtualMidiRig.h"
#include "support/models/DeviceProbe.h"

#include <gtest/gtest.h>

namespace ModulationTest
{
using Bytes = std::vector<int>;
using Messages = std::vector<Bytes>;
using Role = ZelkaDravikFrameTables::Role;

constexpr int zelka8 = 24, dravik8 = 25, dravik5S = 26, zelka5S = 27;
inline constexpr int allModels[] = { zelka8, dravik8, dravik5S, zelka5S };

inline const char* nameOf (int modelId)
{
    switch (modelId)
    {
        case zelka8:
            return "Zelka8";
        case dravik8:
            return "Dravik8";
        case dravik5S:
            return "Dravik5S";
        default:
            return "Zelka5S";
    }
}

inline std::unique_ptr<ZelkaDravikFrame> makeFrame (int modelId, MidiDevice& handle, juce::ValueTree tree)
{
    switch (modelId)
    {
        case zelka8:
            return std::make_unique<ZelkaSection> (handle, tree);
        case dravik8:
            return std::make_unique<DravikSection> (handle, tree);
        case dravik5S:
            return std::make_unique<Dravik5SSection> (handle, tree);
        default:
            return std::make_unique<Zelka5SSection> (handle, tree);
    }
}

inline Bytes cc (int controller, int value, int channel = 1) { return { 0xb0 + channel - 1, controller, value }; }

/** The four controllers of an NRPN as the frames send them: 99, 98, 38, 6. */
inline Messages nrpn (int msb, int lsb, int dataMsb, int dataLsb, int channel = 1)
{
    return { cc (99, msb, channel), cc (98, lsb, channel), cc (38, dataLsb, channel), cc (6, dataMsb, channel) };
}

inline Messages joined (std::initializer_list<Messages> parts)
{
    Messages all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

inline juce::MidiMessage controller (int number, int value, int channel = 1)
{
    return juce::MidiMessage::controllerEvent (channel, number, value);
}

/** The controller messages of an NRPN as an instrument sends them, the data LSB first. */
inline std::vector<juce::MidiMessage> nrpnFromInstrument (int msb, int lsb, int dataMsb, int dataLsb)
{
    return { controller (99, msb), controller (98, lsb), controller (38, dataLsb), controller (6, dataMsb) };
}

struct PageRig
{
    explicit PageRig (int model)
        : modelId (model)
    {
        probe.callback = [this] (const juce::MidiMessage& message)
        {
            if (listening)
                sent.push_back (DeviceProbe::bytesOf (message));
        };
        device->getNetwork().addPort (probe);
        handle.setUiListener (frame.get());
    }

    ~PageRig()
    {
        frame.reset();
        device->getNetwork().removePort (&probe);
    }

    template <typename Page>
    Page& page (Role role) const
    {
        auto* found = dynamic_cast<Page*> (frame->getPage (role));
        EXPECT_NE (found, nullptr) << nameOf (modelId);
        return *found;
    }

    ZelkaDravikModPage& matrix() const { return page<ZelkaDravikModPage> (Role::modulation); }
    ZelkaDravikDepthPage& depths() const { return page<ZelkaDravikDepthPage> (Role::depth); }
    ZelkaDravikJoystickPage& joystick() const { return page<ZelkaDravikJoystickPage> (Role::joystick); }

    /** As the instrument's message reaches the device's bus: through the frame's dispatcher. */
    void fromInstrument (const juce::MidiMessage& message)
    {
        listening = false;
        device->getNetwork().broadcast (nullptr, message);
        listening = true;
    }

    /** What went to the instrument since the last call, the notices posted meanwhile delivered. */
    Messages takeSent()
    {
        pumpPendingMessages();
        return std::exchange (sent, {});
    }

    const int modelId;
    VirtualMidiRig rig;
    std::unique_ptr<QVT_Velto_Device> device =
        (TovinAppLayoutHelper::getInstance(), Legacy_Velto_Device_Factory (rig.context()).createDevice (modelId));
    MidiDevice& handle = *Velto_Device_Legacy::findMidiDevice (*device);
    std::unique_ptr<ZelkaDravikFrame> frame = makeFrame (modelId, handle, device->getState());
    QVT_Midi_Network::Port probe;
    Messages sent;
    bool listening = true;
};

inline juce::String describe (const Messages& messages)
{
    juce::StringArray lines;
    for (const auto& bytes : messages)
    {
        juce::StringArray hex;
        for (const auto byte : bytes)
            hex.add (juce::String::toHexString (byte).paddedLeft ('0', 2));
        lines.add (hex.joinIntoString (" "));
    }
    return lines.joinIntoString (" | ");
}
} // namespace ModulationTest
