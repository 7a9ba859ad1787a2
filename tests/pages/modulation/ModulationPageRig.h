#pragma once

// A model's real frame on a device of a virtual MIDI rig (the frame rig), with the modulation pages
// it built, what goes to the instrument kept as bytes, and the driven clock.

#include "pages/modulation/ZelkaDravikModulationPages.h"
#include "support/MessagePump.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/gui/ZelkaDravikModels.h"
#include "support/models/ControlChangeBytes.h"
#include "support/models/DeviceProbe.h"
#include "support/models/InstrumentControllers.h"

#include <gtest/gtest.h>

namespace ModulationTest
{
using Bytes = std::vector<int>;
using Messages = std::vector<Bytes>;
using Role = ZelkaDravikFrameTables::Role;

using namespace ZelkaDravikModels;

inline Messages joined (std::initializer_list<Messages> parts)
{
    Messages all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

struct ModulationPageRig : ZelkaDravikFrameRig
{
    explicit ModulationPageRig (int model)
        : ZelkaDravikFrameRig (model)
        , modelId (model)
    {
        probe.callback = [this] (const juce::MidiMessage& message)
        {
            if (listening)
                toInstrument.push_back (DeviceProbe::bytesOf (message));
        };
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

    /** As the instrument's message reaches the device's bus: through the frame's dispatcher (where
        the frame rig's own hands it to the frame). */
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
        return std::exchange (toInstrument, {});
    }

    const int modelId;
    Messages toInstrument;
    bool listening = true;
};

using DeviceProbe::describe;
} // namespace ModulationTest
