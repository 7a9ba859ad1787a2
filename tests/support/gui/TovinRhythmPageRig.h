#pragma once

#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "frames/TovinRhythmFrame.h"
#include "support/StateRig.h"
#include "support/gui/TovinSynthRig.h"

#include <ostream>
#include <vector>

/** The rhythm frame on a legacy rhythm machine with its simulated instrument, for the rhythm
    pages' suites: the pages are built on the frame, what they send enters the frame's send route
    (where it is recorded with its source code) and crosses the virtual port. */
class RecordingRhythmFrame final : public TovinRhythmSection
{
public:
    using TovinRhythmSection::TovinRhythmSection;

    struct Sent
    {
        int source;
        std::vector<int> bytes;
        bool operator== (const Sent& other) const { return source == other.source && bytes == other.bytes; }
    };

    using TovinRhythmSection::sendMidi;
    void sendMidi (int source, const juce::MidiMessage& message) override
    {
        sent.push_back ({ source, DeviceProbe::bytesOf (message) });
        TovinRhythmSection::sendMidi (source, message);
    }

    std::vector<Sent> takeSent() { return std::exchange (sent, {}); }

private:
    std::vector<Sent> sent;
};

inline std::ostream& operator<< (std::ostream& out, const RecordingRhythmFrame::Sent& sent)
{
    out << "[source " << sent.source << ":";
    for (const auto byte : sent.bytes)
        out << " " << byte;
    return out << "]";
}

struct TovinRhythmPageRig
{
    TovinRhythmPageRig()
    {
        state.instrument.acceptSilently ([] (const juce::MidiMessage&) { return true; });
        state.handle->setUiListener (&frame);
    }

    TovinRhythm& rhythm() { return *state.state; }

    /** What the instrument received since the last call. */
    std::vector<std::vector<int>> takeReceived()
    {
        return TovinSynthRig::takeReceivedBy (state.instrument, *state.handle);
    }

    StateObjectRig::StateRig<TovinRhythm> state { 0x66 };
    QVT_Audio_Device_Manager_Plugin audioDevices;
    RecordingRhythmFrame frame { state.handle, state.device->getState(), audioDevices };
};

/** A control change on channel 1 as a page builds it. */
inline juce::MidiMessage rhythmCc (int controller, int value)
{
    return juce::MidiMessage::controllerEvent (1, controller, value);
}

/** What the frame recorded for a control change sent with `source`. */
inline RecordingRhythmFrame::Sent sentCc (int source, int controller, int value)
{
    return { source, { 0xB0, controller, value } };
}

/** A user's click on a button, through the framework's click path (radio groups included). */
inline void clickOn (juce::Button& button)
{
    button.triggerClick();
    pumpPendingMessages();
}
