#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** What every editor page offers its frame: the instrument's messages, one at a time, with a tag
    that says where each came from. A page derives from juce::Component, the listener interfaces it
    needs and this. */
class UiSection
{
public:
    /** Source tags every frame and page agree on; senders may use other values for their own. */
    enum Source
    {
        /** Real-time Start and Stop from the instrument. */
        transportSource = 1,
        /** A value the page is to show: channel messages from the instrument, control changes
            regenerated from a received NRPN, and the echoes frames send to their pages. */
        valueSource = 3
    };

    virtual ~UiSection() = default;

    /** Message thread; the message is valid only during the call. */
    virtual void setUiVal (const juce::MidiMessage& message, int source) = 0;

    /** Hands one received NRPN or RPN to a page as the control changes that carry it, in wire
        order, each tagged valueSource: 98/99 (NRPN) or 100/101 (RPN) with the parameter number's
        low and high seven bits, then 38 with the value's low bits (14-bit values only), then 6. */
    static void processMidiBuffer (UiSection& page, const juce::MidiRPNMessage& parameter);
};
