#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The numbered, named things the Wendra and Tovin synthesizer 2.0 editors step through and rename
    (the Wendra's patches and sequences, the synthesizer 2.0's patches), and the messages about them
    that the editors send. */
namespace TovinWendraNumbering
{
/** One kind of numbered slot on one model. */
struct Kind
{
    int modelByte;
    int count;                 // slots in all
    int perBank;               // slots per bank
    int digits;                // shown with this many zero-padded digits
    int requestType;           // asks for a bank's names
    int saveType;              // writes a slot's name
    int nameType;              // the instrument's name reply
    bool stepsByProgramChange; // else by control change 0
    const char* initMarker;
    const char* userMarker;

    int bankCount() const { return count / perBank; }
};

const Kind& wendraPatches();
const Kind& wendraSequences();
const Kind& tovinSynth2Patches();

/** The number after `number`, or before it, wrapping within the kind's count. */
int stepped (const Kind& kind, int number, int direction);

/** The zero-padded number text of the kind. */
juce::String numberText (const Kind& kind, int number);

/** The message that selects slot `number` on the instrument, on MIDI channel `channel` (1 to 16,
    limited to that range). */
juce::MidiMessage stepMessage (const Kind& kind, int channel, int number);

/** The request for a bank's names. A bank past the last, or negative (taken as an unsigned byte),
    asks for the last bank. */
juce::MidiMessage nameRequest (const Kind& kind, int bank);

/** The bank a name request for `bank` names: taken as an unsigned byte, past the last bank the last. */
int requestedBank (const Kind& kind, int bank);

/** The name as the instrument can store it: only characters 1 to 127 kept, then at most 16. */
juce::String storableName (const juce::String& text);

/** The message that stores `name` (made storable) under slot `number`. */
juce::MidiMessage nameWrite (const Kind& kind, int number, const juce::String& name);

/** A factory or user name ("Init Patch 000", "User Seq 12") following slot `number`: its part
    after the last space becomes the number text (appended when there is no space). Other names are
    returned unchanged. */
juce::String renumberedName (const Kind& kind, const juce::String& name, int number);

/** A name reply's slot number (byte 6) and name (byte 8 up to F7); false for a reply too short to
    hold them. */
bool readNameReply (const juce::MidiMessage& reply, int& number, juce::String& name);

/** A frame message F0, identifier, model byte, type, the data bytes, F7. */
juce::MidiMessage command (int modelByte, int type, std::initializer_list<int> data);
} // namespace TovinWendraNumbering
