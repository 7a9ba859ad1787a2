#pragma once

#include "support/SimulatedInstrument.h"

#include <cstdint>
#include <string>
#include <vector>

/** What a Wendra and a first Tovin synthesizer send as they are described to: patch dumps, name
    replies and sequence dumps, built here from their layouts (with a 7-in-8 codec of their own, so
    the decoder under test is checked against an independent encoder), and what a Wendra accepts
    when a sequence is written to it. */
namespace SimulatedWendraTovinDumps
{
using Bytes = std::vector<std::uint8_t>;

inline constexpr int wendraModel = 120;
inline constexpr int tovinSynthModel = 100;
inline constexpr int wendraNotesSize = 1540;
inline constexpr int wendraSettingsSize = 271;
inline constexpr int wendraUploadSize = 1806;

/** Seven bytes to eight: the low seven bits of each, then their top bits (the first in bit 6). */
Bytes pack (const Bytes& data);
Bytes unpack (const Bytes& packed);

/** `count` bytes over the whole 0-255 range, different per `seed`. */
Bytes patternBytes (int count, int seed);

/** F0, identifier, 78, 02, bank, slot, the 81 values, F7 (90 bytes). */
juce::MidiMessage wendraPatchDump (int bank, int slot, const std::vector<int>& values);

/** A patch (0x03) or sequence (0x11) name reply: byte 6 bank * 16 + slot, byte 7 unused, the text. */
juce::MidiMessage wendraName (int type, int bank, int slot, const std::string& text);

/** A whole sequence dump: the packed note block, then the packed settings block, each cut into
    type-0x10 messages of at most `packedPerMessage` packed bytes. */
std::vector<juce::MidiMessage> wendraSequenceDump (const Bytes& notes, const Bytes& settings, int packedPerMessage);

/** F0, identifier, 64, 02, patch number, the values, F7. */
juce::MidiMessage tovinPatchDump (int patchNumber, const std::vector<int>& values);

/** F0, identifier, 64, 03, patch number, the text, F7. */
juce::MidiMessage tovinName (int patchNumber, const std::string& text);

/** The name of slot `slot` of bank `bank` that `teachNameRequests` answers with, e.g. "P2-05". */
std::string taughtName (char kind, int bank, int slot);

/** Teaches a Wendra (120) or a Tovin synthesizer 2.0 (104) to answer a bank's name request (78 07 b
    and 78 12 b; 68 07 b) as the instrument does: one name reply per slot of the bank, patch names
    "P<bank>-<slot>", sequence names "S<bank>-<slot>". */
void teachNameRequests (SimulatedInstrument& instrument, int modelId);

/** Value `i` of the patch in slot `slot` of bank `bank` that `teachPresetTransfers` answers with. */
int taughtPatchValue (int bank, int slot, int i);

/** Teaches a Wendra (120) or a Tovin synthesizer 2.0 (104) the preset page's transfers: a patch
    request (17 bank slot) is answered by the slot's name ("P<bank>-<slot>") and its dump of
    `taughtPatchValue`s, a Wendra sequence request (1B 00 number) by its name ("S<bank>-<slot>")
    and a dump of `notes` and `settings`, a name write (08 01, 13 01) by its acknowledgement (08 02, 13 02); patch data
    writes are taken silently. */
void teachPresetTransfers (SimulatedInstrument& instrument, int modelId, const Bytes& notes = {},
                           const Bytes& settings = {});

/** Teaches the Wendra to take sequence-write messages (78 10 02) without answering. */
void acceptSequenceUpload (SimulatedInstrument& instrument);

/** The sequence writes the instrument received, checked and decoded. */
struct ReceivedUpload
{
    int chunks = 0;
    std::vector<int> chunkSizes;
    std::vector<int> slots;
    bool wellFormed = true; // every chunk framed, 7-bit inside, whole groups of eight
    Bytes data;             // the decoded bytes, in order
};

ReceivedUpload receivedUpload (const SimulatedInstrument& instrument);
} // namespace SimulatedWendraTovinDumps
