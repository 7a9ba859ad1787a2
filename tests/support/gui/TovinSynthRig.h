#pragma once

#include "frames/TovinSynthFrame.h"
#include "instruments/tovin/synth1/TovinSynth.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"
#include "support/StateRig.h"
#include "support/TemporaryRoot.h"
#include "support/models/ControlChangeBytes.h"
#include "support/models/SimulatedTovinSynthPresets.h"

#include <functional>
#include <vector>

/** The first Tovin synthesizer's frame on a legacy device with its simulated instrument: the frame
    is registered with the device's handle, so what it sends reaches the instrument over the
    virtual port, and the handle delivers the instrument's messages to it. The frame records what
    enters its send route and what each page is handed. */
class RecordingTovinSynthFrame final : public TovinSynthSection
{
public:
    using TovinSynthSection::TovinSynthSection;

    struct Sent
    {
        int source;
        std::vector<int> bytes;
        bool operator== (const Sent& other) const { return source == other.source && bytes == other.bytes; }
    };

    struct Heard
    {
        juce::String page; // the page's class name
        int source;
        std::vector<int> bytes;
        bool operator== (const Heard& other) const
        {
            return page == other.page && source == other.source && bytes == other.bytes;
        }
    };

    void sendMidi (int source, const juce::MidiMessage& message) override
    {
        sent.push_back ({ source, DeviceProbe::bytesOf (message) });
        TovinSynthSection::sendMidi (source, message);
    }
    using TovinSynthSection::sendMidi;

    /** The pages that heard something since the last call, in order, with source and bytes. */
    std::vector<Heard> takeHeard() { return std::exchange (heard, {}); }
    std::vector<Sent> takeSent() { return std::exchange (sent, {}); }

protected:
    void deliver (UiSection& page, const juce::MidiMessage& message, int source) override
    {
        heard.push_back ({ dynamic_cast<juce::Component&> (page).getName(), source, DeviceProbe::bytesOf (message) });
        TovinSynthSection::deliver (page, message, source);
    }

private:
    std::vector<Sent> sent;
    std::vector<Heard> heard;
};

inline std::ostream& operator<< (std::ostream& out, const RecordingTovinSynthFrame::Heard& heard)
{
    out << "[" << heard.page << " " << heard.source << ":";
    for (const auto byte : heard.bytes)
        out << " " << byte;
    return out << "]";
}

inline std::ostream& operator<< (std::ostream& out, const RecordingTovinSynthFrame::Sent& sent)
{
    out << "[source " << sent.source << ":";
    for (const auto byte : sent.bytes)
        out << " " << byte;
    return out << "]";
}

struct TovinSynthRig
{
    /** `withPresets`: the instrument answers as `SimulatedTovinSynthPresets` says, with `faults`. */
    explicit TovinSynthRig (bool withPresets = false, SimulatedTovinSynthPresets::Faults faults = {})
    {
        if (withPresets)
            SimulatedTovinSynthPresets::teach (state.instrument, std::move (faults));
        SimulatedModels::acceptCommands (state.instrument, TovinSynth::modelId);
        state.instrument.acceptSilently ([] (const juce::MidiMessage& m)
                                         { return m.isSysEx() && m.getRawData()[4] == TovinSynth::modelId; });
        state.handle->setUiListener (&frame);
        frame.setSize (1100, 660);
    }

    TovinSynth& synth() { return *state.state; }
    MidiDevice& handle() { return *state.handle; }
    juce::ValueTree discovery() { return state.device->getState().getChildWithName ("Discovery"); }

    /** The user's action sends exactly these messages through the route, with the page's source,
        and they reach the instrument (on channel 1, the simulated instrument's). */
    void expectSends (const char* what, const std::function<void()>& action, int source,
                      const std::vector<std::vector<int>>& expected)
    {
        frame.takeSent();
        action();
        std::vector<RecordingTovinSynthFrame::Sent> expectedSent;
        for (const auto& bytes : expected)
            expectedSent.push_back ({ source, bytes });
        EXPECT_EQ (frame.takeSent(), expectedSent) << what;
        EXPECT_EQ (takeReceived(), expected) << what;
    }

    /** A control change from the instrument, through the frame's dispatcher. */
    void fromInstrument (int controller, int value, int source = 3)
    {
        frame.receiveMidi (juce::MidiMessage::controllerEvent (1, controller, value), source);
    }

    /** What the instrument received since the last call: a marker goes out behind everything sent
        so far, and all that arrived before it is returned (real time, at most 5 s). */
    std::vector<std::vector<int>> takeReceived() { return takeReceivedBy (state.instrument, handle()); }

    /** The same for any instrument and its handle. */
    static std::vector<std::vector<int>> takeReceivedBy (SimulatedInstrument& instrument, MidiDevice& device)
    {
        const std::vector<int> marker { 0xF0, 0x00, 0x51, 0x56, TovinSynth::modelId, 0x55, 0xF7 };
        device.send (StateObjectRig::rawMessage (marker));

        std::vector<std::vector<int>> fresh;
        const auto arrived = pumpMessagesUntil (
            [&]
            {
                const auto all = DeviceProbe::receivedBytes (instrument);
                return std::count (all.begin(), all.end(), marker) > 0;
            });
        EXPECT_TRUE (arrived);

        for (auto& bytes : DeviceProbe::receivedBytes (instrument))
            if (bytes != marker)
                fresh.push_back (std::move (bytes));
        instrument.clearReceived();
        return fresh;
    }

    // The preset page's local library lives in a folder of the rig's own.
    TemporaryRoot libraryRoot;
    PresetLibraryLocation::Scope libraries { libraryRoot };
    StateObjectRig::StateRig<TovinSynth> state { TovinSynth::modelId };
    RecordingTovinSynthFrame frame { *state.handle, state.device->getState() };
};

inline juce::MidiMessage controlChange (int controller, int value, int channel = 1)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value);
}
