#pragma once

// What every fuzz target shares: how an input chooses a model, how its bytes become the messages a
// MIDI port would deliver, and the quiet process the readers run in. The seed generator writes its
// inputs through the same functions, so a seed means to a target what its generator meant.

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/handle/DeviceUiTab.h"
#include "core/shared/QVT_Sysex_Helpers.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <sanitizer/common_interface_defs.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Fuzz
{
/** The models whose messages the readers take, in model-id order. */
inline constexpr std::array<int, 8> modelIds { 24, 25, 26, 27, 100, 102, 104, 120 };

/** The ranges the targets' promises are made of. */
inline bool isDataByte (int value) { return value >= 0 && value <= 0x7F; }
inline bool isByte (int value) { return value >= 0 && value <= 0xFF; }
inline bool isWithin (int value, int first, int last) { return value >= first && value <= last; }

/** What the first byte of an input chooses: a model, and one of `variants` ways to run it. */
struct Choice
{
    int modelId;
    int variant;
};

inline Choice choose (std::uint8_t selector, int variants)
{
    const auto count = (int) modelIds.size();
    return { modelIds[(size_t) (selector % count)], (selector / count) % variants };
}

/** The first byte that makes `choose` answer this model and variant; 0 for an unknown model. */
inline std::uint8_t selectorFor (int modelId, int variant)
{
    for (size_t i = 0; i < modelIds.size(); ++i)
        if (modelIds[i] == modelId)
            return (std::uint8_t) (i + modelIds.size() * (size_t) variant);

    return 0;
}

/** Hands `handle` the messages a port would deliver for a MIDI byte stream, in order: SysEx up to
    F7 or cut short by the next status byte, channel and system messages only whole (surplus data
    bytes and a stray F7 are dropped). Running status is not expanded: no port of ours delivers it.
    Each message is made once and handed on as it is made. The data bytes up to the next status
    byte are skipped a word at a time, as the readers scan a dump. */
template <typename Handler>
void forEachMessage (const std::uint8_t* data, size_t size, Handler&& handle)
{
    for (size_t i = 0; i < size;)
    {
        const auto start = i++;
        i += (size_t) QVT_Shared::findStatusByte (data + i, (int) (size - i));

        if (data[start] == 0xF0)
        {
            if (i < size && data[i] == 0xF7)
                ++i;

            handle (juce::MidiMessage (data + start, (int) (i - start)));
        }
        else if (data[start] >= 0x80 && data[start] != 0xF7)
        {
            const auto length = (size_t) juce::MidiMessage::getMessageLengthFromFirstByte (data[start]);

            if (i - start >= length)
                handle (juce::MidiMessage (data + start, (int) length));
        }
    }
}

/** How long an input lets pass after a message: 1 ms, and after a song position pointer (F2, low
    and high seven bits), which no reader takes, that many milliseconds more. It is how an input
    pauses, to break off a dump or let a timer fire. */
inline double pauseAfter (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    const auto isPause = message.getRawDataSize() == 3 && bytes[0] == 0xF2;
    return 1.0 + (isPause ? bytes[1] + 128.0 * bytes[2] : 0.0);
}

/** The song position pointer that makes `pauseAfter` pause `milliseconds` (at most 16383) more. */
inline juce::MidiMessage pause (int milliseconds)
{
    return juce::MidiMessage (0xF2, milliseconds & 0x7F, (milliseconds >> 7) & 0x7F);
}

/** The bytes of `messages` one after the other, as a port would carry them. */
inline std::vector<std::uint8_t> joinMessages (const std::vector<juce::MidiMessage>& messages)
{
    std::vector<std::uint8_t> stream;

    for (const auto& message : messages)
        stream.insert (stream.end(), message.getRawData(), message.getRawData() + message.getRawDataSize());

    return stream;
}

/** Ends the run as a crash, so the fuzzer keeps the input: a reader broke `promise`, which is
    reported where the sanitizers report, which stays open when a run closes stderr. Kept out of
    line, so that `require` is a mere test wherever it is checked. */
[[noreturn]] __attribute__ ((noinline, cold)) inline void breakPromise (const char* promise)
{
    __sanitizer_report_error_summary ((std::string ("broken promise: ") + promise).c_str());
    std::abort();
}

/** Ends the run as a crash unless `holds`: see `breakPromise`. The targets check thousands of
    promises per input; with the report in its body, `require` was not inlined and each check
    was a call. */
inline void require (bool holds, const char* promise)
{
    if (!holds)
        breakPromise (promise);
}

/** A whole channel or system message, or a whole SysEx frame, with no data byte above 0x7F: the
    only kind of message a reader may hand on to an editor or an instrument. */
inline bool isWellFormed (const juce::MidiMessage& message)
{
    const auto* bytes = message.getRawData();
    const auto size = message.getRawDataSize();

    if (size < 1 || bytes[0] < 0x80)
        return false;

    const auto sysEx = bytes[0] == 0xF0;

    if (sysEx ? size < 2 || bytes[size - 1] != 0xF7
              : size != juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]))
        return false;

    // A frame's data bytes are looked at a word at a time; a short message's two at most, one by one.
    if (sysEx)
        return QVT_Shared::findStatusByte (bytes + 1, size - 2) == size - 2;

    return (size < 2 || bytes[1] < 0x80) && (size < 3 || bytes[2] < 0x80);
}

/** An editor frame that takes what a handle relays and requires each message to be well formed. */
class CheckingTab final : public DeviceUiTab
{
public:
    void receiveMidi (const juce::MidiMessage& message, int) override
    {
        require (isWellFormed (message), "a message relayed to the editor is well formed");
    }

    void setMidiDevice (juce::WeakReference<MidiDevice>) override {}
    void storeInPatchImage (const juce::MidiMessage&) override {}
};

/** For the LLVMFuzzerInitialize of a target whose process keeps what inputs leave behind (devices
    that outlive them, the framework's pool of every identifier it has read): turns libFuzzer's
    leak check after each input off. The heap never balances within such an input, so the check
    would run nearly every input twice and scan the heap each time; leaks still show when the run
    ends. Flags given on the command line win. */
inline int leaveLeakChecksToTheEnd (int* argc, char*** argv)
{
    static std::vector<char*> arguments (*argv, *argv + *argc);
    static char noLeakCheckPerInput[] = "-detect_leaks=0";
    arguments.insert (arguments.begin() + 1, noLeakCheckPerInput);
    arguments.push_back (nullptr);
    *argc = (int) arguments.size() - 1;
    *argv = arguments.data();
    return 0;
}

/** For the LLVMFuzzerTestOneInput of a target whose inputs give the framework names (XML tag and
    attribute names): the framework keeps every name in one sorted pool and sweeps out those no
    longer used only every 30 seconds, by which time a fast target has filled it with hundreds of
    thousands of random names, each new one costing a shift and often a regrowth of the pool, so
    the rate fell by half within minutes. Swept every `interval` inputs, the pool keeps about the
    names the program itself holds. */
inline void sweepNamePool (int interval = 256)
{
    static int inputs = 0;

    if (++inputs % interval == 0)
        juce::StringPool::getGlobalPool().garbageCollect();
}

/** Drops every line: the readers log each message they refuse, and writing millions of lines would
    slow the run and bury the fuzzer's own report. */
class SilentLogger final : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

/** The process around the readers: a message manager (the device code posts to it and takes its
    lock), made first and gone last, the silent logger while it lives, and the whole catalogue, as
    the program has it from its start. */
class Process
{
public:
    Process()
    {
        // Makes the framework's list of shut-down objects now, so that it outlives this process
        // object, whose end empties it: made later (by the first receiver), it would be gone first.
        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::getInstance();
        juce::Logger::setCurrentLogger (&logger);
        QVT_Device_Catalogue::mergeSecondPartAtStart();
    }

    ~Process()
    {
        juce::Logger::setCurrentLogger (nullptr);
        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::deleteInstance();
    }

private:
    SilentLogger logger;

    JUCE_DECLARE_NON_COPYABLE (Process)
};
} // namespace Fuzz

/** Each target's entry point, called by libFuzzer once per input, and its optional set-up. */
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
