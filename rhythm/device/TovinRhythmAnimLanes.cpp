/*
 * Translates between selector indices, parameter codes, stored step bytes and the values a step
 * bar shows, and builds and reads the lane messages. The `parameters` table is the one link
 * between index and code, so the conversions in both directions follow it. `codingOf` and
 * `tuneModeOf` choose the conversion, and `scaleOf`, `shownValue` and `byteOf` must agree on that
 * choice for a bar's range to match its values. Nothing here keeps state: outgoing messages come
 * from the arguments, and incoming ones yield an empty optional when they don't fit.
 */
#include "rhythm/device/TovinRhythmAnimLanes.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/device/TovinRhythmMessages.h"

namespace TovinRhythmAnimLanes
{
namespace
{
constexpr int animLaneModelId = 0x66;
constexpr int animationType = 0x1C;
constexpr int modelByte = 4, typeByte = 5, codeByte = 6, positionByte = 7, valueByte = 8; // F0 is byte 0
constexpr int laneValueSize = 10;
constexpr int armedFlag = 4;
constexpr int centre = 63;

enum class Coding
{
    plain,  // 0-127 as stored
    sample, // slots 1-64
    centred // -63..63 around 63
};
} // namespace

// clang-format off
const std::array<Parameter, parameterCount> parameters { {
    { "SAMPLE",          "SAMPLE",     5 },
    { "LEVEL",           "LEVEL",      0 },
    { "TUNE",            "TUNE",       1 },
    { "CUTOFF",          "CUTOFF",     3 },
    { "RESO",            "RESO",       4 },
    { "PAN",             "PAN",        2 },
    { "AEG\r\nATTACK",   "AEG ATTACK", 14 },
    { "AEG\r\nHOLD",     "AEG HOLD",   15 },
    { "AEG\r\nDECAY",    "AEG DECAY",  16 },
    { "FILTER\r\nEG",    "FILTER EG",  13 },
    { "FEG\r\nATTACK",   "FEG ATTACK", 10 },
    { "FEG\r\nHOLD",     "FEG HOLD",   11 },
    { "FEG\r\nDECAY",    "FEG DECAY",  12 },
    { "PITCH\r\nEG",     "PITCH EG",   9 },
    { "PEG\r\nATTACK",   "PEG ATTACK", 6 },
    { "PEG\r\nHOLD",     "PEG HOLD",   7 },
    { "PEG\r\nDECAY",    "PEG DECAY",  8 },
} };
// clang-format on

namespace
{
// The sample parameter is recognised by selector index, the centred ones by code. The two
// numberings differ: PAN is index 5 but code 2, while code 5 belongs to SAMPLE.
Coding codingOf (int index)
{
    const int code = parameters[(size_t) index].code;
    constexpr int panCode = 2, filterEgCode = 13, pitchEgCode = 9;
    if (index == sampleParameter)
        return Coding::sample;
    if (code == panCode || code == filterEgCode || code == pitchEgCode)
        return Coding::centred;
    return Coding::plain;
}

enum class TuneMode
{
    off,
    semitones, // shift and speed: half steps of 2 around 63
    stretch    // steps of 7
};

// Modes other than 1, 2 and 3 count as off.
TuneMode tuneModeOf (int mode)
{
    if (mode == 1 || mode == 2)
        return TuneMode::semitones;
    return mode == 3 ? TuneMode::stretch : TuneMode::off;
}
} // namespace

int parameterToCode (int index) { return parameters[(size_t) index].code; }

// Searches the table, as the codes are not in selector order: code 0 gives index 1, LEVEL.
std::optional<int> codeToParameter (int code)
{
    for (int index = 0; index < parameterCount; ++index)
        if (parameters[(size_t) index].code == code)
            return index;
    return std::nullopt;
}

// The controller table is indexed by code, not by selector index. The index itself is not checked
// and must be 0 to 16.
int parameterToCc (int index) { return TovinRhythmMessages::laneParameterControllers[parameterToCode (index)]; }

int kitControllerFor (int index, int instrument)
{
    // The first five codes have a controller per instrument; the rest share one, sent after CC 95.
    constexpr int firstSharedCode = 5;
    return parameterToCc (index) + (parameterToCode (index) < firstSharedCode ? instrument : 0);
}

StepScale scaleOf (int index, int tuneMode)
{
    if (index == tuneParameter)
    {
        switch (tuneModeOf (tuneMode))
        {
            case TuneMode::semitones:
                // The ends match bytes 15 and 111, since 2 * -24 + 63 = 15 and 2 * 24 + 63 = 111.
                return { -24, 24, true, false };
            case TuneMode::stretch:
                return { 0, 16, false, false };
            case TuneMode::off:
                return { 0, 127, false, true };
        }
    }

    switch (codingOf (index))
    {
        case Coding::sample:
            return { 1, 64, false, false };
        case Coding::centred:
            return { -centre, centre, true, false };
        case Coding::plain:
            break;
    }
    return { 0, 127, false, false };
}

int shownValue (int index, int tuneMode, int byte)
{
    // The division drops the remainder towards zero, so bytes 62, 63 and 64 all show 0, and
    // `byteOf` turns that 0 back into 63. A byte read and written back can therefore change.
    if (index == tuneParameter && tuneModeOf (tuneMode) == TuneMode::semitones)
        return (byte - centre) / 2;
    // Steps of seven: byte 20 shows 2, which `byteOf` stores as 14.
    if (index == tuneParameter && tuneModeOf (tuneMode) == TuneMode::stretch)
        return byte / 7;
    if (index == tuneParameter)
        return byte;

    switch (codingOf (index))
    {
        case Coding::sample:
            return byte + 1;
        case Coding::centred:
            return byte - centre;
        case Coding::plain:
            break;
    }
    return byte;
}

// The inverse of `shownValue`, with the same order of cases; a change to one needs the matching
// change in the other.
int byteOf (int index, int tuneMode, int shown)
{
    const auto byte = [&]
    {
        if (index == tuneParameter && tuneModeOf (tuneMode) == TuneMode::semitones)
            return 2 * shown + centre;
        if (index == tuneParameter && tuneModeOf (tuneMode) == TuneMode::stretch)
            return 7 * shown;
        if (index == tuneParameter)
            return shown;

        switch (codingOf (index))
        {
            case Coding::sample:
                return shown - 1;
            case Coding::centred:
                return shown + centre;
            case Coding::plain:
                break;
        }
        return shown;
    }();
    // The mask wraps and does not clamp: a sample shown as 0 would become -1 and then 127. Callers
    // need to keep `shown` within `scaleOf`.
    return byte & 0x7F;
}

bool isUsable (const Record& record)
{
    // The bytes are unsigned, so upper limits are enough. The multiplier and the on flag are not
    // examined.
    return record[codeAt] < parameterCount && record[instrumentAt] < instrumentCount;
}

namespace
{
juce::MidiMessage animationMessage (int code, const juce::uint8* data, int size)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, animLaneModelId);
    body.add ((juce::uint8) animationType);
    body.add ((juce::uint8) code);
    // System Exclusive data bytes must stay below 0x80, or they would be taken for status bytes.
    // `createSysExMessage` adds the enclosing F0 and F7.
    for (int i = 0; i < size; ++i)
        body.add ((juce::uint8) (data[i] & 0x7F));
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}
} // namespace

std::optional<int> animationCodeOf (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    // The length is tested before the indexed reads, and requires at least one byte after the
    // code.
    if (!message.isSysEx() || message.getRawDataSize() <= codeByte + 1 || bytes[modelByte] != animLaneModelId ||
        bytes[typeByte] != animationType)
        return std::nullopt;
    return bytes[codeByte];
}

std::optional<LaneValue> laneValueOf (const juce::MidiMessage& message)
{
    const auto code = animationCodeOf (message);
    // Lane blocks (0x40 and up) and the all-lanes code share the type byte, so the lane limit is
    // what keeps them from being read as single values. Ten bytes is the full message, F7
    // included.
    if (!code || *code >= laneCount || message.getRawDataSize() < laneValueSize)
        return std::nullopt;
    const auto* bytes = message.getRawData();
    return LaneValue { *code, bytes[positionByte], bytes[valueByte] };
}

juce::MidiMessage laneValue (int lane, int position, int value)
{
    const juce::uint8 data[] = { (juce::uint8) position, (juce::uint8) value };
    return animationMessage (lane, data, 2);
}

juce::MidiMessage laneBlock (int lane, const Record& record)
{
    return animationMessage (laneBlockCode + lane, record.data(), (int) record.size());
}

juce::MidiMessage armLane (int lane) { return juce::MidiMessage::controllerEvent (1, recordCc, armedFlag + lane); }

juce::MidiMessage stopRecording() { return juce::MidiMessage::controllerEvent (1, recordCc, recordOff); }

RecordState recordStateFor (int lane, int value)
{
    // Must come first: 127 has both low bits and the armed flag set, so it would otherwise read as
    // lane 3 armed.
    if (value == recordOff)
        return RecordState::off;
    // The low two bits carry the lane. For lane 2, value 2 means recording and 6 means armed,
    // while 10 matches the lane but lacks the flag and gives `other`.
    if ((value & 3) != lane)
        return RecordState::other;
    if (value < laneCount)
        return RecordState::recording;
    return (value & armedFlag) != 0 ? RecordState::armed : RecordState::other;
}
} // namespace TovinRhythmAnimLanes
