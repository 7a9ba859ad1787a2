/*
 * Finds the timers and the state behind a frame's attached device and builds the System Exclusive
 * messages of a save, both of which go through `sysEx`.
 */
#include "rhythm/TovinRhythmPageServices.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "frames/TovinRhythmFrame.h"

namespace TovinRhythmPageServices
{
namespace
{
constexpr int modelId = 0x66;
constexpr int saveMode = 0x02;
constexpr int ledAnimationType = 0x06;
} // namespace

QVT_Timer_Source& timersOf (TovinRhythmSection& frame)
{
    if (auto* device = frame.getMidiDevice())
        return device->getTimers();
    return QVT_Timer_Source::system();
}

TovinRhythm* stateOf (TovinRhythmSection& frame)
{
    auto* device = frame.getMidiDevice();
    // The cast also gives null for a device whose state is of another type, so callers must test
    // the result.
    return device != nullptr ? dynamic_cast<TovinRhythm*> (device->getState()) : nullptr;
}

juce::MidiMessage sysEx (std::initializer_list<int> data)
{
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelId);
    // Data bytes must stay below 0x80, so 0x85 goes out as 0x05; JUCE adds the framing 0xF0 and
    // 0xF7.
    for (const int byte : data)
        body.add ((juce::uint8) (byte & 0x7F));
    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

juce::MidiMessage saveRequest (int type, int slot) { return sysEx ({ type, saveMode, slot }); }

juce::MidiMessage saveAnimation() { return sysEx ({ ledAnimationType, 0x1A, 0x32, 0x05 }); }
} // namespace TovinRhythmPageServices
