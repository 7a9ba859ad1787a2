#pragma once

#include "support/SimulatedInstrument.h"

#include <vector>

/** What each model's instrument sends during the connection handshake, as the instruments are
    described to behave: the identity reply, the application's answer to the sync request, and the
    three bootloader behaviours. Teach a `SimulatedInstrument` one of them with `teach`. */
namespace SimulatedModels
{
enum class Firmware
{
    application,
    bootloader,
    silent
};

enum class Bootloader
{
    answersIdentity7D,     // the Zelka and Dravik models: an 01 7D reply of 10 bytes
    channelReplyAfterSync, // Tovin synthesizer 2.0 and Wendra: 01 02, then an 8-byte 0x0A reply
    silent                 // the first Tovin synthesizer and the rhythm machine
};

struct Protocol
{
    int modelId;
    const char* portName;

    /** The application's answer to the identity request. */
    juce::MidiMessage identityReply;

    /** The application's answer to the sync request; the message that identifies it comes last. */
    std::vector<juce::MidiMessage> syncAnswers;

    Bootloader bootloader;
};

/** The eight models, in model-id order. */
const std::vector<Protocol>& all();
const Protocol& forModel (int modelId);

/** F0, the maker's identifier, the model byte, `bytes`, F7. */
juce::MidiMessage frame (int modelByte, const std::vector<int>& bytes);

/** A frame of `size` bytes in all: type byte, then `data`, then zeros up to the closing F7. */
juce::MidiMessage sizedFrame (int modelByte, int type, const std::vector<int>& data, int size);

/** The application's firmware version report, `major`.`minor`. */
juce::MidiMessage version (int model, int major, int minor);

bool isIdentityRequest (const juce::MidiMessage& message);
bool isSyncRequest (const juce::MidiMessage& message);

/** Adds the rows with which the instrument answers the handshake running `firmware`. */
void teach (SimulatedInstrument& instrument, const Protocol& protocol, Firmware firmware);

/** Lets the instrument take, without answering, the commands a running device sends it: LED
    animation, factory reset and every channel message. */
void acceptCommands (SimulatedInstrument& instrument, int modelId);
} // namespace SimulatedModels
