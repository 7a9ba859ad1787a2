#pragma once

#include "core/handle/MidiDevice.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** What every model's state object does with an instrument's SysEx before it reads a byte: check
    the frame, find the row of its message type and check the length that row reads. Also the two
    plain ways of handing a message to the editor frame. */
namespace StateSysEx
{
inline constexpr int typeOffset = 5;
inline constexpr int headerSize = 7; // F0, identifier, model, type, F7: a type with no data

/** One received SysEx message with its bytes; `at` is only called for offsets the row's minimum
    size covers. */
struct Message
{
    explicit Message (const juce::MidiMessage& m)
        : message (m)
        , bytes (m.getRawData())
        , size (m.getRawDataSize())
    {
    }

    int at (int index) const
    {
        jassert (index >= 0 && index < size);
        return bytes[index];
    }

    int type() const { return at (typeOffset); }

    /** The characters from `from` up to the first F7 (or the end). */
    juce::String textFrom (int from) const;

    const juce::MidiMessage& message;
    const juce::uint8* bytes;
    const int size;
};

/** F0 first, F7 last, the maker's identifier, a type byte and no byte above 0x7F between. */
bool isFramed (const Message& message);

/** One line of a state object's dispatch table: the message types it covers, the smallest whole
    message that holds every byte its handler reads, and the handler. */
template <typename Owner>
struct Row
{
    std::vector<int> types;
    int minSize;
    void (Owner::*handle) (const Message&);
};

/** Runs the row of the message's type on `owner`, or `otherwise` (when given) for a framed message
    of a type without a row. A message that is not framed, has no row and no `otherwise`, or is
    shorter than its row reads is dropped (the last with a diagnostic line under `tag`). Returns
    whether a handler ran. */
template <typename Owner>
bool dispatch (Owner& owner, const std::vector<Row<Owner>>& rows, const juce::MidiMessage& midi, const char* tag,
               void (Owner::*otherwise) (const Message&) = nullptr)
{
    const Message message (midi);

    if (!isFramed (message))
        return false;

    // Read once: the walk compares it with every type of every row.
    const auto messageType = message.type();

    for (const auto& row : rows)
    {
        for (const auto type : row.types)
        {
            if (type != messageType)
                continue;

            if (message.size < row.minSize)
            {
                juce::Logger::writeToLog (juce::String ("[") + tag + "] dropped a message of type " +
                                          juce::String::toHexString (type) + ": " + juce::String (message.size) +
                                          " bytes, " + juce::String (row.minSize) + " needed");
                return false;
            }

            (owner.*row.handle) (message);
            return true;
        }
    }

    if (otherwise == nullptr)
        return false;

    (owner.*otherwise) (message);
    return true;
}

/** A message under the maker's identifier releases the handle's held channel input (what the
    Zelka, Dravik, Tovin synthesizer 2.0 and Wendra state objects do first). */
void releaseChannelInput (MidiDevice& device, const juce::MidiMessage& message);

/** A patch dump answers the editor's patch request: until the instrument has reported its state,
    it sets the handle's `patchAnswered` and stops the handle's request timer. */
void notePatchAnswer (MidiDevice& device);

/** To the editor with kind = the length without F0 and F7, without the lock. */
void forward (MidiDevice& device, const Message& message);

/** To the editor with kind = the whole length, without the lock. */
void forwardWhole (MidiDevice& device, const Message& message);

/** "<major>.<minor>" of a firmware-version message (bytes 6 and 7), in decimal, after writing the
    line "<device number> - <what> Firmware Version: <major>.<minor>". */
juce::String logVersion (const MidiDevice& device, const Message& message, const juce::String& what);

/** A channel message whose byte 6 is the channel less one: writes "<name> MidiChannel = " with the
    handle's channel before, sets the handle's channel and forwards the message. A byte above 15
    is no channel: the message is dropped with a line. Returns whether the channel was taken. */
bool takeChannel (MidiDevice& device, const Message& message, const juce::String& name);
} // namespace StateSysEx
