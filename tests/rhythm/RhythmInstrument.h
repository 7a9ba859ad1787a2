#pragma once

// The rhythm machine's librarian protocol as the rhythm suites teach a simulated instrument: which
// pattern each slot holds, and how the instrument answers a store.

#include "frames/device/TovinRhythmMessages.h"
#include "support/models/SimulatedDumps.h"

namespace RhythmInstrument
{
constexpr int patternStoreType = 0x11, kitStoreType = 0x12;

/** Pattern p has step p of track 0 on. */
inline SimulatedDumps::RhythmSteps patternSteps (int pattern)
{
    SimulatedDumps::RhythmSteps steps {};
    steps[0][(size_t) (pattern & 15)] = true;
    return steps;
}

/** Answers a store with "storing", "stored" and the stored name, as the instrument does. */
inline void teachStores (SimulatedInstrument& instrument)
{
    instrument.addReply (
        [] (const juce::MidiMessage& m)
        {
            const auto* bytes = m.getRawData();
            return m.isSysEx() && m.getRawDataSize() > 8 && bytes[4] == SimulatedDumps::rhythmModel &&
                   (bytes[5] == patternStoreType || bytes[5] == kitStoreType) && bytes[6] == 1;
        },
        [] (const juce::MidiMessage& m) -> std::vector<juce::MidiMessage>
        {
            const auto* bytes = m.getRawData();
            const int type = bytes[5], slot = bytes[7];
            juce::String name;
            for (int i = 8; i < m.getRawDataSize() - 1 && bytes[i] != 0; ++i)
                name += (juce::juce_wchar) bytes[i];
            return { TovinRhythmMessages::command (type, { 2 }), TovinRhythmMessages::command (type, { 3, slot }),
                     SimulatedDumps::rhythmName (type == patternStoreType ? 0x0C : 0x0E, slot, name) };
        });
}
} // namespace RhythmInstrument
