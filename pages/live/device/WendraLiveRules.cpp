/*
 * Translates between what the live page shows and what the instrument sends, for knobs,
 * arpeggiator direction, transposition, play state and the stored animation block. Most
 * conversions come as a pair, one for each direction, and the two halves share their constants and
 * must change together. Animation targets are borrowed from TovinSynth2LiveRules, so a change in
 * that controller map reaches this model as well.
 */
#include "pages/live/device/WendraLiveRules.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "pages/live/device/TovinSynth2LiveRules.h"

namespace WendraLiveRules
{
namespace
{
constexpr int wendraPlayType = 0x24;
// Controller 127 has no entry in the target map, so it converts back to destination 0.
constexpr int noDestination = 127;
constexpr int directionStep = 21, noteOrderBit = 64;
} // namespace

const std::array<KnobParameter, knobParameterCount>& knobParameters()
{
    using K = Kind;
    static const std::array<KnobParameter, knobParameterCount> table { {
        { "CUTOFF", 34, K::ordinary },
        { "RESO", 35, K::ordinary },
        { "MORPH", 33, K::ordinary },
        { "WAVE 1", 16, K::ordinary },
        { "WAVE 2", 17, K::ordinary },
        { "FINE", 31, K::bipolar },
        { "DETUNE", 30, K::bipolar },
        { "FM", 19, K::ordinary },
        { "RING MOD", 53, K::onOff },
        { "LFO1 RATE", 36, K::ordinary },
        { "LFO1 SHAPE", 39, K::ordinary },
        { "LFO1 DEPTH", 37, K::bipolar },
        { "LFO1 MODE", 56, K::ordinary },
        { "LFO2 RATE", 47, K::ordinary },
        { "LFO2 SHAPE", 50, K::ordinary },
        { "LFO2 DEPTH", 48, K::bipolar },
        { "LFO2 MODE", 57, K::ordinary },
        { "FILT-EG DEPTH", 32, K::bipolar },
        { "FILT-EG ATTACK", 22, K::ordinary },
        { "FILT-EG DECAY", 23, K::ordinary },
        { "FILT-EG SUSTAIN", 24, K::ordinary },
        { "FILT-EG RELEASE", 25, K::ordinary },
        { "AMP-EG DEPTH", 51, K::bipolar },
        { "AMP-EG ATTACK", 26, K::ordinary },
        { "AMP-EG DECAY", 27, K::ordinary },
        { "AMP-EG SUSTAIN", 28, K::ordinary },
        { "AMP-EG RELEASE", 29, K::ordinary },
        { "MOD-EG DEPTH", 49, K::bipolar },
        { "MOD-EG ATTACK", 43, K::ordinary },
        { "MOD-EG DECAY", 44, K::ordinary },
        { "MOD-EG SUSTAIN", 45, K::ordinary },
        { "MOD-EG RELEASE", 46, K::ordinary },
        { "DISTORT", 12, K::ordinary },
        { "DELAY", 13, K::ordinary },
        { "TIME", 14, K::ordinary },
        { "FEEDBACK", 15, K::ordinary },
        { "SPREAD", 20, K::ordinary },
        { "GLIDE", 5, K::bipolar },
        { "VELO DEPTH", 62, K::bipolar },
        { "NOTE DEPTH", 63, K::bipolar },
        { "MODW DEPTH", 96, K::bipolar },
        { "AFTT DEPTH", 65, K::bipolar },
        { "EXT DEPTH", 66, K::bipolar },
    } };
    return table;
}

// Clamps the index, so -1 gives CUTOFF and 43 or more gives EXT DEPTH.
const KnobParameter& knobParameter (int index)
{
    return knobParameters()[(size_t) juce::jlimit (0, knobParameterCount - 1, index)];
}

// The mask wraps values out of range: a bipolar -63 to 63 becomes 0 to 126, but -64 would become
// 127.
std::optional<int> wireValue (Kind kind, int shown)
{
    if (kind == Kind::onOff)
        return std::nullopt;
    return (kind == Kind::bipolar ? shown + bipolarOffset : shown) & 0x7f;
}

int shownValue (Kind kind, int wire)
{
    switch (kind)
    {
        case Kind::bipolar:
            return wire - bipolarOffset;
        case Kind::onOff:
            // Any value from 64 up reads as on, not just the 127 of a switch.
            return wire > 63 ? 1 : 0;
        case Kind::ordinary:
            break;
    }
    return wire;
}

juce::StringArray destinationNames()
{
    auto names = TovinSynth2LiveRules::animationTargetNames();
    // Replaces the entry by position, so it relies on OSCMOD staying at index 9 of the shared
    // list.
    names.set (9, "FM"); // the Wendra's name for its oscillator modulation
    return names;
}

int destinationController (int destination)
{
    // Searches the forward map for its inverse. The test for destination > 0 matters because
    // unmapped controllers yield 0, so destination 0 would otherwise match controller 0.
    // Destinations above 41 match nothing and give 127 too.
    for (int controller = 0; controller < 128; ++controller)
        if (destination > 0 && TovinSynth2LiveRules::animationTargetOf (controller) == destination)
            return controller;
    return noDestination;
}

// Direction 2 in played order is 42 + 64 = 106.
int arpDirectionCode (int direction, bool noteOrder)
{
    return juce::jlimit (0, 127, directionStep * direction + (noteOrder ? noteOrderBit : 0));
}

// Takes off the 64 first and then sorts the rest into bands: 0 to 20, 21 to 41, and 42 upwards. So
// 106 leaves 42, direction 2, and values between the exact steps still resolve.
ArpDirection readArpDirection (int value)
{
    const bool noteOrder = value >= noteOrderBit;
    const int d = noteOrder ? value - noteOrderBit : value;
    return { d < directionStep ? 0 : d < 2 * directionStep ? 1 : 2, noteOrder };
}

// -24 gives 0, 0 gives 48 and 36 gives 120.
int transposeCode (int semitones) { return (2 * semitones + 48) & 0x7f; }

// Odd codes fall toward 48, so 47, 48 and 49 all mean no transposition.
int transposeOf (int code) { return (code - 48) / 2; }

juce::MidiMessage playMessage (bool play)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, wendraModelId);
    body.add ((juce::uint8) wendraPlayType);
    body.add ((juce::uint8) (play ? 1 : 0));
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

// Any state byte other than 0 counts as playing.
std::optional<bool> readPlayState (const juce::MidiMessage& message)
{
    // F0, three identifier bytes, model, type, state, F7.
    if (!message.isSysEx() || message.getRawDataSize() < 8 || message.getRawData()[5] != wendraPlayType)
        return std::nullopt;
    return message.getRawData()[6] != 0;
}

std::optional<AnimationBlock> readAnimationBlock (const juce::Array<juce::uint8>& bytes)
{
    // Four records of 67 bytes fill 0 to 267, so this one check covers every read in the row loop.
    if (bytes.size() < lengthByte)
        return std::nullopt;

    AnimationBlock block {};
    for (int r = 0; r < 4; ++r)
    {
        // Within a record, byte 0 is the destination's controller, 1 to 64 are the steps and 66 is
        // the enable flag; byte 65 is not read.
        const int b = rowRecordSize * r;
        auto& row = block.rows[(size_t) r];
        row.destination = TovinSynth2LiveRules::animationTargetOf (juce::jmin ((int) bytes[b], noDestination));
        for (int s = 0; s < 64; ++s)
        {
            const int value = bytes[b + 1 + s];
            // A step above 127 is no valid 7-bit value and becomes 0.
            row.steps[(size_t) s] = value > 127 ? 0 : value;
        }
        row.enabled = bytes[b + 66] != 0;
    }

    // The code sits in the top bits of the length byte: 64 >> 5 is 2, and 96 to 127 give 3. From
    // 128 up the shift gives 4 or more, and lengthCode stays empty.
    if (bytes.size() <= lengthByte)
        block.lengthCode = 0;
    else if (const int k = bytes[lengthByte] >> 5; k < 4)
        block.lengthCode = k;
    return block;
}
} // namespace WendraLiveRules
