/*
 * Forwards a page's messages to its frame, tagging each with the page's source code, and looks up
 * the instrument anew on each channel request, so no device pointer is kept here. The frame is
 * held by reference and must outlive the link.
 */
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
    frame.sendNrpn ({ ZelkaDravikFrameTables::pageNrpnChannel, { parameterMsb, parameterLsb, dataMsb, dataLsb } },
                    source);
}

std::optional<int> PageFrameLink::channelIndex (bool followMpe) const
{
    const auto* instrument = device();
    if (instrument == nullptr)
        return std::nullopt;

    const auto channel = followMpe && instrument->mpeEnabled ? instrument->mpeMasterChannel : instrument->midiChannel;
    // Stored channels count from 1 and status bytes from 0, so 1 becomes 0 and 16 becomes 15; the
    // clamp turns a stored 0 into 0 as well.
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
