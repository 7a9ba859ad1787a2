#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** A frame's table of controller numbers, one per position of its model's patch image; one
    controller can stand at several positions. */
struct PatchControllerTable
{
    const juce::uint8* entries = nullptr;
    int size = 0;

    PatchControllerTable() = default;

    template <size_t N>
    PatchControllerTable (const std::array<juce::uint8, N>& table) // NOLINT: a table is its view
        : entries (table.data())
        , size ((int) N)
    {
    }
};

namespace PatchImage
{
/** Writes a control change's value into the image at every position whose table entry is the
    message's controller number, walking the table from its first entry to its last. Anything but
    a control change writes nothing. Positions at or beyond the image's end are skipped: the state
    object owns the image and sizes it from the instrument's dump, and appending would shift every
    later value onto the wrong parameter. Returns how many positions were written. */
template <typename Element>
int storeControlChange (const juce::MidiMessage& message, const PatchControllerTable& table,
                        juce::Array<Element>& image)
{
    if (!message.isController())
        return 0;

    const auto controller = message.getControllerNumber();
    const auto limit = juce::jmin (table.size, image.size());
    int written = 0;

    for (int position = 0; position < limit; ++position)
    {
        if (table.entries[position] == controller)
        {
            image.set (position, (Element) message.getControllerValue());
            ++written;
        }
    }

    return written;
}
} // namespace PatchImage
