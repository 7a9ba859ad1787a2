#pragma once

// A Zelka or Dravik editor on its model's tab, its simulated instrument plugged in, with the live
// and voice pages it built: what they send is read where the instrument receives it.

#include "pages/live/ZelkaDravikLivePages.h"
#include "support/MessagePump.h"
#include "support/gui/ZelkaDravikTabRig.h"
#include "support/models/ControlChangeBytes.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

namespace LivePageTest
{
using Bytes = std::vector<int>;
using Messages = std::vector<Bytes>;
using Role = ZelkaDravikFrameTables::Role;

using namespace ZelkaDravikModels;

/** A model's editor; a test may hold several in turn, each with its own instrument. */
struct LivePageRig : ZelkaDravikTabRig
{
    /** What the instrument has reported before its editor opens: the simulated instrument's own
        version, older than the 8-voice models' gates, or a firmware with every feature. */
    enum class Firmware
    {
        simulated,
        full
    };

    explicit LivePageRig (int model, Firmware firmware = Firmware::full)
        : modelId (model)
    {
        connect (model);
        if (firmware == Firmware::full)
            reportFullFirmware();
        openTab();
    }

    // The tab rig is a test fixture; here one test opens several models in turn.
    void TestBody() override {}

    ZelkaDravikLivePage& live() const { return *dynamic_cast<ZelkaDravikLivePage*> (frame().getPage (Role::live)); }
    ZelkaDravikKeyboardPage& voice() const
    {
        return *dynamic_cast<ZelkaDravikKeyboardPage*> (frame().getPage (Role::voice));
    }

    /** What reached the instrument since the last call, the channel nibble cleared: the device
        writes the instrument's channel, which the channel tests check apart. */
    Messages sentWithoutChannel()
    {
        pumpPendingMessages(); // the controls' asynchronous notices send first
        auto sent = takeSent();
        for (auto& bytes : sent)
            if (!bytes.empty() && bytes[0] >= 0x80 && bytes[0] < 0xf0)
                bytes[0] &= 0xf0;
        return sent;
    }

    /** As the instrument's control changes reach the frame: through its dispatcher. */
    void instrumentSends (std::initializer_list<std::pair<int, int>> controllers)
    {
        for (const auto& [number, value] : controllers)
            frame().receiveMidi (juce::MidiMessage::controllerEvent (1, number, value), UiSection::valueSource);
    }

    juce::ValueTree discovery() const { return device->getState().getChildWithName ("Discovery"); }

    /** The 8-voice models' first firmware without gated features, reported as the instrument does. */
    void reportFullFirmware()
    {
        const std::pair<int, std::pair<int, int>> full[] { { zelka8, { 3, 0 } }, { dravik8, { 2, 0 } } };
        for (const auto& [model, version] : full)
        {
            if (model != modelId)
                continue;
            fromInstrument (SimulatedModels::version (model, version.first, version.second));
            const auto text = juce::String (version.first) + "." + juce::String (version.second);
            EXPECT_TRUE (pumpMessagesUntil ([&] { return discovery()["Version"].toString() == text; })) << model;
        }
    }

    const int modelId;
};

using DeviceProbe::describe;
} // namespace LivePageTest
