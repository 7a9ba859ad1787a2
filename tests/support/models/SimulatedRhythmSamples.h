#pragma once

#include "support/SimulatedInstrument.h"

#include <mutex>
#include <vector>

/** The rhythm machine's sample memory as the instrument is described to behave: it answers a
    sample start with "ready", unpacks every data message it receives, and answers the end message
    with "done" when the bytes received fill the padded size it was told (else error 3); it answers
    an optimise request with its progress messages and "complete", and a delete request with one
    reply per slot (7F after a delete-all). Each answer can be withheld, to play a silent instrument.

    Teach one with `teach`; the test reads what arrived with `uploads`. Any thread. */
class SimulatedRhythmSamples
{
public:
    struct Upload
    {
        int slot = -1;
        juce::uint32 announcedSize = 0; // the padded size of the start message
        std::vector<juce::uint8> data;  // unpacked, the zero fill of the last group included
        std::vector<int> messageSizes;  // each data message's length, F0 to F7
        bool wellFormed = true;         // every data message framed, no data byte above 0x7F
        bool ended = false;             // the end message arrived
    };

    /** Which answers the instrument gives. */
    struct Behaviour
    {
        bool answerStart = true;
        bool answerEnd = true;
        int errorCode = 0; // answered to the end message instead of "done"; 0: done
        bool answerDelete = true;
        std::vector<int> optimiseBlocks { 60, 120, 240 }; // one progress message each, on slots 0, 1, 2...
        bool completeOptimise = true;
    };

    /** Adds the sample rows to the instrument's reply table. */
    void teach (SimulatedInstrument& instrument);

    void setBehaviour (const Behaviour& behaviour);
    std::vector<Upload> uploads() const;
    std::vector<std::vector<int>> deleteRequests() const;
    int optimiseRequests() const;

    /** The instrument's slot table message: used blocks, then the 64 flags. */
    static juce::MidiMessage slotTable (int usedBlocks, const std::vector<bool>& used);

    /** The instrument's own messages, for a test that plays them by hand. */
    static juce::MidiMessage reply (std::initializer_list<int> bytes);

private:
    std::vector<juce::MidiMessage> receive (const juce::MidiMessage& request);

    mutable std::mutex mutex;
    Behaviour behaviour;
    std::vector<Upload> received;
    std::vector<std::vector<int>> deletes;
    int optimiseCount = 0;
};
