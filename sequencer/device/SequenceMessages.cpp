/*
 * Builds the outgoing messages and picks fields out of incoming SysEx by byte offset. The readers
 * share one check of type and length, while outgoing NRPNs pass through nrpn and control changes
 * through controlChange, which put them on the same channel constant. No state is kept.
 */
#include "sequencer/device/SequenceMessages.h"

#include "core/shared/QVT_Controller_Messages.h"
#include "core/shared/QVT_Sysex_Helpers.h"

namespace SequenceMessages
{
namespace
{
constexpr int sequenceChannel = 1;

int sequenceDataByte (int value)
{
    jassert (value >= 0 && value <= 0x7F); // the callers' ranges keep every field a data byte
    return value & 0x7F;
}

/** The data byte at `index`, or none when the message is not a SysEx message of the type or ends
    (with its F7) before that byte. */
std::optional<int> sysExByte (const juce::MidiMessage& message, int type, int index)
{
    const auto* bytes = message.getRawData();
    const auto size = message.getRawDataSize();

    // The length test comes before the type byte is read. The last byte is the F7, so data ends at
    // size - 2: the Quantise value at byte 27 needs at least 29 bytes.
    if (!message.isSysEx() || size <= StepEditLayout::type || bytes[StepEditLayout::type] != type || index >= size - 1)
        return std::nullopt;

    return bytes[index];
}
} // namespace

bool isStepEdit (const juce::MidiMessage& message)
{
    return sysExByte (message, StepEditLayout::typeValue, StepEditLayout::type).has_value();
}

std::optional<StepEdit> readStepEdit (const juce::MidiMessage& message)
{
    // The type test already passes with 7 bytes, too few for the velocity at byte 9, so the full
    // 11 are required before the fields are read.
    if (!isStepEdit (message) || message.getRawDataSize() < StepEditLayout::size)
        return std::nullopt;

    const auto* bytes = message.getRawData();
    return StepEdit { bytes[StepEditLayout::step], bytes[StepEditLayout::slot], bytes[StepEditLayout::note],
                      bytes[StepEditLayout::velocity] };
}

std::optional<int> quantiseOf (const juce::MidiMessage& message)
{
    return sysExByte (message, SettingsReplyLayout::typeValue, SettingsReplyLayout::quantise);
}

juce::MidiMessage stepEdit (int modelId, const StepEdit& edit)
{
    // createSysExMessage adds the F0 and F7 itself, so the body holds only the bytes between them.
    juce::Array<juce::uint8> body;
    QVT_Shared::writeSysExHeader (body, modelId);

    for (const auto value : { StepEditLayout::typeValue, edit.step, edit.slot, edit.note, edit.velocity })
        body.add ((juce::uint8) sequenceDataByte (value));

    return juce::MidiMessage::createSysExMessage (body.getRawDataPointer(), body.size());
}

std::array<juce::MidiMessage, 4> nrpn (int parameterMsb, int parameterLsb, int valueMsb, int valueLsb)
{
    return QVT_Controller_Messages::nrpn (sequenceChannel, { parameterMsb, parameterLsb, valueMsb, valueLsb });
}

std::array<juce::MidiMessage, 4> stepValue (int lane, int step, int value)
{
    return nrpn (Nrpn::animation, lane, step, value);
}

std::array<juce::MidiMessage, 4> laneParameter (int lane, int parameterId)
{
    // Id 129 on lane 2 goes out as parameter LSB 6, value MSB 1 and value LSB 1, the low seven
    // bits of 129 left by the cut in nrpn.
    return nrpn (Nrpn::animation, lane + Nrpn::parameterLsbOffset, parameterId >> 7, parameterId);
}

std::array<juce::MidiMessage, 4> setting (Setting which, int value)
{
    return nrpn (Nrpn::sequence, Nrpn::settingLsb, (int) which, value);
}

juce::MidiMessage controlChange (Controller controller, int value)
{
    return QVT_Controller_Messages::controlChange (sequenceChannel, (int) controller, value);
}

juce::MidiMessage bulkBracket (bool start)
{
    return controlChange (Controller::bulk, start ? bulkStartValue : bulkEndValue);
}
} // namespace SequenceMessages
