/*
 * Records what a SequencerInterface sends as pairs of time and bytes, so a test can compare a
 * whole run of messages with ==. Each entry is stamped as the message is handed over, from the
 * manual clock given to the log, and times are compared without tolerance. The stream operator
 * makes a failed comparison readable.
 */
#pragma once

#include "sequencer/device/SequenceMessages.h"
#include "sequencer/device/SequencerInterface.h"
#include "support/ManualClock.h"
#include "support/models/DeviceProbe.h"

#include <ostream>
#include <vector>

namespace SequencerTest
{
/** One message the interface let go, with the driven-clock time it left at. */
struct Sent
{
    double timeMs;
    std::vector<int> bytes;

    bool operator== (const Sent& other) const { return timeMs == other.timeMs && bytes == other.bytes; }
};

inline std::ostream& operator<< (std::ostream& out, const Sent& sent)
{
    out << "[" << sent.timeMs << " ms:";
    // Goes back to decimal after each byte, or integers written to the stream later would come out
    // in hex.
    for (const auto byte : sent.bytes)
        out << " " << std::hex << byte << std::dec;
    return out << "]";
}

/** Stands for the editor frame: keeps what the interface sends and when. */
struct SendLog final : SequencerInterface::SequencerListener
{
    explicit SendLog (const ManualClock& clockToRead)
        : clock (clockToRead)
    {
    }

    void sendSequencerMessage (const juce::MidiMessage& message) override
    {
        sent.push_back ({ clock.nowMs(), DeviceProbe::bytesOf (message) });
    }

    // Held by reference, so the clock must outlive the log.
    const ManualClock& clock;
    std::vector<Sent> sent;
};

inline std::vector<int> bytesOf (const juce::MidiMessage& message) { return DeviceProbe::bytesOf (message); }

inline juce::MidiMessage stepEdit (int step, int slot = 0, int note = 60, int velocity = 100, int modelId = 24)
{
    return SequenceMessages::stepEdit (modelId, { step, slot, note, velocity });
}

inline const std::vector<int> bulkStart { 0xB0, 0x7F, 0x06 };
inline const std::vector<int> bulkEnd { 0xB0, 0x7F, 0x07 };
} // namespace SequencerTest
