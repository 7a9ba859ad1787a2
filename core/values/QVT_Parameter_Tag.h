#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The address of a parameter on the wire, as a version entry's `Tag` writes it:
    "C:74"      control change 74, the value is the controller value;
    "N:34:1:0"  NRPN 34/1: CC 99, CC 98, CC 38 = value, CC 6 = 0;
    "S:16"      SysEx of type 16: F0, manufacturer, model, 16, value, F7.
    Any other text maps to no message. */
struct QVT_Parameter_Tag
{
    enum class Kind
    {
        none,
        controlChange,
        nrpn,
        sysEx
    };

    /** Reads a tag leniently: missing or non-numeric numbers read as 0. */
    static QVT_Parameter_Tag parse (const juce::String& text);

    /** The tags incoming messages produce: decimal numbers without leading zeros. */
    static juce::String forControlChange (int controller);
    static juce::String forNrpn (int parameterMsb, int parameterLsb, int sub);
    static juce::String forSysEx (int messageType);

    Kind kind = Kind::none;
    int numbers[3] {};
};

/** How a node's value travels: everything the messages need besides the tag. */
struct QVT_Wire_Context
{
    int midiChannel; // 1..16; other values are limited to that range
    int modelId;
    int min; // the node's range, from its version entry
    int max;
};

/** The messages that carry a node's value. Control changes and NRPNs send the low seven bits;
    SysEx keeps the value within the node's range and never puts a byte above 0x7F in the frame. */
juce::Array<juce::MidiMessage> buildMessagesForTag (const QVT_Parameter_Tag& tag, int value,
                                                    const QVT_Wire_Context& context);

/** A seven-bit value from the wire as a node value: nodes with a negative `min` read 64 to 127 as
    negative (two's complement), so what a node sends as `value & 0x7F` comes back unchanged. */
int decodeWireValue (int wireValue, int min, int max);
