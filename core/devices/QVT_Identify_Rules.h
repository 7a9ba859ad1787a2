#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** How the models classify the replies of the connection handshake. Each rule first appends the
    message to `collected` and answers 0 (no decision yet), 1 (application) or 2 (bootloader). */
namespace QVT_Identify
{
inline constexpr int undecided = 0;
inline constexpr int application = 1;
inline constexpr int bootloader = 2;

/** The Zelka and Dravik models: the 17-byte message of type 0x10 that the application sends after
    the sync request means the application; an identity reply of 10 bytes or more from the
    bootloader (01 7D) means the bootloader. */
int zelkaDravik (const juce::MidiMessage& message, juce::Array<juce::MidiMessage>& collected);

/** True for that 17-byte message of type 0x10 the Zelka and Dravik application sends last after
    the sync request, whenever an editor syncs with it: it has a sequence part's type, and is none. */
bool isZelkaDravikSyncAnswer (int size, int type);

/** The models that are judged against the first reply of the handshake, which must be an identity
    reply from the application (01 02) of one of the given sizes. */
struct FirstReplyRule
{
    std::vector<int> identityReplySizes;

    /** The message that the application sends after the sync request. */
    int applicationSize;
    int applicationType;

    /** An 8-byte MIDI-channel reply as the second collected reply comes from the bootloader. */
    bool channelReplySecondMeansBootloader;
};

int byFirstReply (const FirstReplyRule& rule, const juce::MidiMessage& message,
                  juce::Array<juce::MidiMessage>& collected);
} // namespace QVT_Identify
