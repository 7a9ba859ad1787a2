#pragma once

#include "core/time/QVT_Timer_Source.h"

#include <optional>

#include <juce_audio_basics/juce_audio_basics.h>

class ZelkaDravikFrame;
class MidiDevice;

/** What a modulation page asks of its editor frame, in one place: the frame's send routine with the
    page's source code, the NRPN template, the instrument's channels and the timers of the
    instrument's device. The page never holds the device itself. */
class PageFrameLink
{
public:
    /** The source codes the frames know the pages by. */
    enum Source
    {
        matrixSource = 2048,
        depthSource = 0x8000,
        joystickSource = 0x10000
    };

    PageFrameLink (ZelkaDravikFrame& frame, int source);

    /** Through the frame's send routine, which drops it while the instrument is gone. */
    void send (const juce::MidiMessage& message) const;

    /** The four controller messages of an NRPN, on channel 2 (the device writes the instrument's),
        in the instruments' order. */
    void sendNrpn (int parameterMsb, int parameterLsb, int dataMsb, int dataLsb) const;

    /** The status-byte channel (0..15) of a control change the page builds itself: the instrument's
        MIDI channel, or its MPE master channel while MPE is on and `followMpe` is set; none while
        the instrument is gone. */
    std::optional<int> channelIndex (bool followMpe) const;

    /** The timers of the instrument's device, which the frame keeps. */
    QVT_Timer_Source& timers() const;

    /** A received NRPN's data bytes: parameter LSB, parameter MSB, value LSB, value MSB (the value
        LSB of a 7-bit value is the value itself and its MSB 0). */
    struct DataBytes
    {
        int parameterLsb, parameterMsb, valueLsb, valueMsb;
    };
    static DataBytes dataBytesOf (const juce::MidiRPNMessage& message);

private:
    MidiDevice* device() const;

    ZelkaDravikFrame& frame;
    const int source;
};
