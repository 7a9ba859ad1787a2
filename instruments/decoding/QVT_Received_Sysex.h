#pragma once

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/shared/QVT_Sysex_Helpers.h"

/** The checks every decoder runs on a message from an instrument before it reads a fixed offset. */
namespace QVT_Received_Sysex
{
inline constexpr int typeOffset = 5;

// Whole message sizes: the frame alone, and a type followed by no, one or two data bytes.
inline constexpr int framingSize = 2;  // F0 and F7
inline constexpr int bareSize = 7;     // F0, identifier, model, type, F7
inline constexpr int oneValueSize = 8; // ... and byte 6
inline constexpr int twoValueSize = 9; // ... and byte 7

/** True when the message is at least `minSize` bytes, starts with F0, ends with F7, carries the
    maker's identifier and message type `type`, and no byte between F0 and F7 is above 0x7F. */
inline bool isWellFormed (const juce::uint8* message, int size, int minSize, int type)
{
    if (message == nullptr || size < juce::jmax (minSize, typeOffset + 2))
        return false;

    if (message[0] != QVT_Sysex::start || message[size - 1] != QVT_Sysex::end)
        return false;

    if (!QVT_Shared::hasMakerId (message, size) || message[typeOffset] != type)
        return false;

    return QVT_Shared::findStatusByte (message + 1, size - 2) == size - 2;
}
} // namespace QVT_Received_Sysex
