#include "pages/modulation/PageFrameLink.h"

#include "core/handle/MidiDevice.h"
#include "frames/EditorFrame.h"

PageFrameLink::PageFrameLink (EditorFrame& frameToUse, int sourceCode)
    : frame (frameToUse)
    , source (sourceCode)
{
}

MidiDevice* PageFrameLink::device() const { return frame.getMidiDevice(); }

void PageFrameLink::send (const juce::MidiMessage& message) const { frame.sendMidi (source, message); }

void PageFrameLink::sendNrpn (int parameterMsb, int parameterLsb, int dataMsb, int dataLsb) const
{
    constexpr int templateChannel = 2;
    for (const auto& [controller, value] : { std::pair { 99, parameterMsb }, std::pair { 98, parameterLsb },
                                             std::pair { 38, dataLsb }, std::pair { 6, dataMsb } })
        send (juce::MidiMessage::controllerEvent (templateChannel, controller, value & 0x7f));
}

std::optional<int> PageFrameLink::channelIndex (bool followMpe) const
{
    const auto* instrument = device();
    if (instrument == nullptr)
        return std::nullopt;

    const auto channel = followMpe && instrument->mpeEnabled ? instrument->mpeMasterChannel : instrument->midiChannel;
    return juce::jlimit (0, 15, channel - 1);
}

QVT_Timer_Source& PageFrameLink::timers() const
{
    const auto* instrument = device();
    return instrument != nullptr ? instrument->getTimers() : QVT_Timer_Source::system();
}

PageFrameLink::DataBytes PageFrameLink::dataBytesOf (const juce::MidiRPNMessage& message)
{
    const auto value = message.is14BitValue ? message.value : message.value & 0x7f;
    return { message.parameterNumber & 0x7f, (message.parameterNumber >> 7) & 0x7f,
             message.is14BitValue ? value & 0x7f : value, message.is14BitValue ? (value >> 7) & 0x7f : 0 };
}
