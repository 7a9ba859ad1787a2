#include "pages/modulation/PageFrameLink.h"

#include "core/handle/MidiDevice.h"
#include "frames/ZelkaDravikFrames.h"

PageFrameLink::PageFrameLink (ZelkaDravikFrame& frameToUse, int sourceCode)
    : frame (frameToUse)
    , source (sourceCode)
{
}

MidiDevice* PageFrameLink::device() const { return frame.getMidiDevice(); }

void PageFrameLink::send (const juce::MidiMessage& message) const { frame.sendMidi (source, message); }

void PageFrameLink::sendNrpn (int parameterMsb, int parameterLsb, int dataMsb, int dataLsb) const
{
    const ZelkaDravikFrame::NrpnBuffer buffer { 0xb1, 99, (juce::uint8) (parameterMsb & 0x7f),
                                                0xb1, 98, (juce::uint8) (parameterLsb & 0x7f),
                                                0xb1, 6,  (juce::uint8) (dataMsb & 0x7f),
                                                0xb1, 38, (juce::uint8) (dataLsb & 0x7f) };
    frame.sendNrpn (buffer.data(), source);
}

std::optional<int> PageFrameLink::channelIndex (bool followMpe) const
{
    const auto* instrument = device();
    if (instrument == nullptr)
        return std::nullopt;

    const auto channel = followMpe && instrument->mpeEnabled ? instrument->mpeMasterChannel : instrument->midiChannel;
    return juce::jlimit (0, 15, channel - 1);
}

QVT_Timer_Source& PageFrameLink::timers() const { return frame.getTimers(); }

PageFrameLink::DataBytes PageFrameLink::dataBytesOf (const juce::MidiRPNMessage& message)
{
    // A 7-bit value leaves the value MSB as it was: 0 here.
    int out[4] {};
    ZelkaDravikFrame::nrpnToDataBytes (message, out);
    return { out[0], out[1], out[2], out[3] };
}
