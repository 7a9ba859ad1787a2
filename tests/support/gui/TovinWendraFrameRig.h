#pragma once

// A Wendra or Tovin synthesizer 2.0 frame on its model's legacy device, on the virtual MIDI ports,
// with a simulated instrument that takes whatever the frame sends. The frame records every hand-over
// to its pages and every message that enters its send route, so both can be read in order.

#include "app/layout/TovinAppLayoutHelper.h"
#include "frames/TovinWendraFrames.h"
#include "instruments/tovin/state/TovinSynth2.h"
#include "instruments/wendra/state/Wendra.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"
#include "support/StateRig.h"
#include "support/TemporaryRoot.h"
#include "support/gui/ControlGestures.h"
#include "support/models/ControlChangeBytes.h"

namespace TovinWendraFrameRig
{
using RoutePage = TovinWendraRouting::Page;
using Control = TovinWendraFrame::Control;
using Bytes = std::vector<int>;

/** One message handed to one page. */
struct Handed
{
    RoutePage page;
    Bytes bytes;
    int source;

    bool operator== (const Handed& other) const
    {
        return page == other.page && bytes == other.bytes && source == other.source;
    }
};

inline std::ostream& operator<< (std::ostream& out, const Handed& handed)
{
    out << "[page " << (int) handed.page << " source " << handed.source << ":";
    for (const auto byte : handed.bytes)
        out << " " << std::hex << byte << std::dec;
    return out << "]";
}

/** One message that entered the frame's send route, with the sender's bit. */
struct Routed
{
    int source;
    Bytes bytes;

    bool operator== (const Routed& other) const { return source == other.source && bytes == other.bytes; }
};

inline std::ostream& operator<< (std::ostream& out, const Routed& routed)
{
    out << "[from " << routed.source << ":";
    for (const auto byte : routed.bytes)
        out << " " << std::hex << byte << std::dec;
    return out << "]";
}

/** The model's frame, recording what it hands its pages and what its pages send. */
template <typename Frame>
struct RecordingFrame final : Frame
{
    using Frame::Frame;

    void handToPage (RoutePage page, const juce::MidiMessage& message, int source) override
    {
        handed.push_back ({ page, DeviceProbe::bytesOf (message), source });
        Frame::handToPage (page, message, source);
    }

    using Frame::sendMidi;
    void sendMidi (int source, const juce::MidiMessage& message) override
    {
        routed.push_back ({ source, DeviceProbe::bytesOf (message) });
        Frame::sendMidi (source, message);
    }

    std::vector<Handed> takeHanded() { return std::exchange (handed, {}); }
    std::vector<Routed> takeRouted() { return std::exchange (routed, {}); }

    std::vector<Handed> handed;
    std::vector<Routed> routed;
};

inline juce::MidiMessage ccMessage (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (1, controller, value);
}

/** The frame of model `Frame` on a fresh instrument. */
template <typename Frame, typename State>
struct Rig
{
    /** `teach` adds the instrument's answers before the row that takes every other message silently.
        A rig given `sharedLibrary` (another rig's `libraryRoot`) opens that rig's local libraries,
        as a second plug-in instance on the same computer does. */
    explicit Rig (int modelId, const std::function<void (SimulatedInstrument&)>& teach = {},
                  const QVT_App_Data_Location* sharedLibrary = nullptr)
        : libraries (sharedLibrary != nullptr ? *sharedLibrary : libraryRoot)
        , states (modelId)
    {
        if (teach)
            teach (states.instrument);
        states.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        frame = std::make_unique<RecordingFrame<Frame>> (*states.handle, states.device->getState());
        states.handle->setUiListener (frame.get());
        markSent();
    }

    ~Rig()
    {
        if (states.device != nullptr)
            states.handle->setUiListener ({});
        frame.reset();
    }

    State& state() { return *states.state; }

    /** The driven time of the device's timers, which the frame's pages use too. */
    ManualClock& clock() { return states.rig.clock; }

    /** Takes the instrument away: the frame's weak device reference empties. */
    void unplug()
    {
        states.device.reset();
        states.handle = nullptr;
    }

    /** What reached the instrument since the last call (or the rig's start), in order: a marker sent
        last through the same device shows that all of it has arrived. */
    std::vector<Bytes> sent()
    {
        const auto marker = SimulatedModels::frame (states.modelId, { 0x7F, 0x7F });
        states.handle->send (marker);
        const auto markerBytes = DeviceProbe::bytesOf (marker);
        std::vector<Bytes> all;
        size_t markerIndex = 0; // an index, not an iterator: each look takes a fresh copy
        const auto markerArrived = [&]
        {
            all = DeviceProbe::receivedBytes (states.instrument);
            const auto from = all.begin() + (long) juce::jmin (before, all.size());
            markerIndex = (size_t) (std::find (from, all.end(), markerBytes) - all.begin());
            return markerIndex < all.size();
        };
        EXPECT_TRUE (pumpMessagesUntil (markerArrived));

        std::vector<Bytes> since (all.begin() + (long) juce::jmin (before, markerIndex),
                                  all.begin() + (long) markerIndex);
        before = markerIndex + 1;
        return since;
    }

    void markSent() { sent(); }

    /** The instrument sends the messages; returns what the frame handed its pages for them, once a
        message sent after them has reached the frame. */
    std::vector<Handed> fromInstrument (const std::vector<juce::MidiMessage>& messages)
    {
        const auto sentinel = SimulatedModels::frame (states.modelId, { states.sentinelType(), 0x55, 0x2A });
        const Handed last { RoutePage::preset, DeviceProbe::bytesOf (sentinel), sentinel.getRawDataSize() - 2 };
        frame->handed.clear();

        for (const auto& message : messages)
            states.instrument.sendToHost (message);
        states.instrument.sendToHost (sentinel);

        EXPECT_TRUE (pumpMessagesUntil ([&] { return !frame->handed.empty() && frame->handed.back() == last; }));
        auto handed = frame->takeHanded();
        // The sentinel went to the settings page and then the preset page.
        handed.resize (handed.size() >= 2 ? handed.size() - 2 : 0);
        return handed;
    }

    // The preset page's local libraries live in a folder of the rig's own, unless it shares another's.
    TemporaryRoot libraryRoot;
    PresetLibraryLocation::Scope libraries;
    StateObjectRig::StateRig<State> states;
    std::unique_ptr<RecordingFrame<Frame>> frame;
    size_t before = 0;
};

struct WendraRig : Rig<WendraSection, Wendra>
{
    explicit WendraRig (const std::function<void (SimulatedInstrument&)>& teach = {},
                        const QVT_App_Data_Location* sharedLibrary = nullptr)
        : Rig (120, teach, sharedLibrary)
    {
    }
};

struct TovinSynth2Rig : Rig<TovinSynth2Section, TovinSynth2>
{
    explicit TovinSynth2Rig (const std::function<void (SimulatedInstrument&)>& teach = {},
                             const QVT_App_Data_Location* sharedLibrary = nullptr)
        : Rig (104, teach, sharedLibrary)
    {
    }
};

inline juce::TextButton& button (TovinWendraFrame& frame, Control control)
{
    return frame.get<juce::TextButton> (control);
}

inline juce::String text (TovinWendraFrame& frame, Control control)
{
    return frame.get<juce::Label> (control).getText();
}

/** Clicks the frame's button as the framework delivers a click. */
inline void click (TovinWendraFrame& frame, Control control) { clickOn (button (frame, control)); }
} // namespace TovinWendraFrameRig
